/*
 * Tests the certificate PDF builder and its text helpers. Each generated PDF is written into a
 * temporary folder and read back with command-line tools: pdfinfo counts pages, pdffonts lists
 * embedded fonts, pdftotext extracts the printed text, pdftoppm renders pages and zbarimg decodes
 * the QR code. TimeZoneGuard changes the process time zone so that date formatting can be checked
 * where a UTC instant falls on another calendar day. The rendering tests also leave a
 * low-resolution picture of the page in the screenshot folder. run() only records failures, so a
 * missing tool shows up as failed expectations on empty output rather than as a crash.
 */
#include "core/certificate/certificate_pdf.h"
#include "support/task_runner.h"

#include "build_settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// The id mixes a space, a slash, a non-ASCII letter and the URL characters ?, &, # and %, so the
// URL and QR checks show it passes through unescaped. A score of 74.5 is the rounding half case,
// and 23:30 UTC is already the next day in zones east of UTC.
Certificate sampleCertificate()
{
    Certificate c;
    c.id = QStringLiteral("CERT 2026/é?x=1&y#z%20");
    c.holderName = QStringLiteral("Élodie Lefèvre");
    c.curriculumVersion = QStringLiteral("2025.1");
    c.scorePercent = 74.5;
    c.issuedAt = Instant::utc(QDate(2026, 1, 15), 23, 30, 0);
    return c;
}

// Sets the machine's time zone for the life of the guard.
class TimeZoneGuard {
public:
    // qgetenv gives a null array when TZ is unset, which lets the destructor tell "unset" apart
    // from "set to an empty value".
    explicit TimeZoneGuard(const char* zone)
        : _saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ; without it, local-time conversions could keep using
        // the previous zone.
        tzset();
    }
    ~TimeZoneGuard()
    {
        // Restores the earlier state exactly, unset or the saved value, then calls tzset again so
        // that later tests see the machine's own zone.
        if (_saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", _saved);
        tzset();
    }

private:
    QByteArray _saved;
};

// Runs a command-line tool and gives its standard output.
QByteArray run(const QString& program, const QStringList& arguments)
{
    // Waits up to 30 seconds. On a timeout or a non-zero exit it records a failure with the tool's
    // standard error, but still returns whatever standard output was read, so the caller's later
    // checks fail instead of crashing.
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class CertificatePdf : public ::testing::Test {
protected:
    // The file lives in the fixture's temporary directory and goes away with the fixture. The path
    // is returned even if opening failed, because that failure is already recorded by the
    // expectation.
    QString save(const QByteArray& pdf, const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        return path;
    }

    QString pageText(const QString& pdfPath)
    {
        // -raw keeps content-stream order, -enc UTF-8 keeps accented letters, and "-" sends the
        // text to standard output. pdftotext ends each page with a form feed, which is why the
        // expected strings end in "\f".
        return QString::fromUtf8(run(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", pdfPath, "-"}));
    }

    QTemporaryDir dir;
};

TEST_F(CertificatePdf, PrintsEveryTextAndALinkTheQrCodeGivesBack)
{
    // 23:30 UTC is already the next day in this zone.
    const TimeZoneGuard zone("Pacific/Kiritimati");
    const Certificate certificate = sampleCertificate();
    const QString url = certificate.verificationUrl();
    // The verification URL is the web base URL, then "/verify/", then the id verbatim, with no
    // percent-encoding of its space, ?, & or #.
    ASSERT_EQ(url, QString::fromUtf8(build_settings::webBaseUrl) +
                       QStringLiteral("/verify/CERT 2026/é?x=1&y#z%20"));

    const QString pdf = save(test::runTask(buildCertificatePdf(certificate)), "certificate.pdf");
    // pdfinfo pads the label with spaces. Matching the whole line, newline included, checks for
    // exactly one page and not for a count such as 10 that only starts with 1.
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains("Pages:           1\n"));
    // Helvetica is served by its metric twin, regular and bold, embedded.
    const QByteArray fonts = run("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("NimbusSans-Regular") && fonts.contains("NimbusSans-Bold"))
        << fonts.toStdString();
    // The score 74.5 prints as 75 %, and the issue date is the UTC day rather than the following
    // day of the guard's zone.
    EXPECT_EQ(pageText(pdf), QStringLiteral("Certificat de réussite\n"
                                            "TALVORIN\n"
                                            "Élodie Lefèvre\n"
                                            "Score final 75 %\n"
                                            "Version du parcours 2025.1\n"
                                            "Délivré le 15/01/2026\n"
                                            "Identifiant CERT 2026/é?x=1&y#z%20\n"
                                            "Vérifiez ce certificat en ligne :\n") +
                                 url +
                                 QStringLiteral("\nCertificat de réussite délivré par l'application — non "
                                                "officiel VARENDA, non diplômant.\n\f"));

    // The QR code holds the link unescaped, byte for byte.
    const QString image = dir.filePath("page");
    // Renders at 300 dpi so the QR modules are large enough to decode. -singlefile writes image +
    // ".png" without a page-number suffix.
    run("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, image});
    // --raw drops the symbology prefix, -q drops the summary line, and -Sbinary hands over the
    // decoded bytes without charset conversion. trimmed() removes the trailing newline, so the
    // result compares byte for byte with the URL in UTF-8.
    EXPECT_EQ(run("zbarimg", {"-q", "--raw", "-Sbinary", image + ".png"}).trimmed().toStdString(),
              url.toUtf8().toStdString());

    // A picture of the page to look at.
    QDir().mkpath(TALVORIN_SCREENSHOT_DIR);
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, TALVORIN_SCREENSHOT_DIR "/certificate_pdf"});
}

// Builds the same certificate twice and compares the two renderings at 50 dpi. The isEmpty check
// keeps two failed renderings, both empty, from passing as equal.
TEST_F(CertificatePdf, TheSameCertificateGivesTheSamePage)
{
    const Certificate certificate = sampleCertificate();
    QByteArray pages[2];
    for (int i = 0; i < 2; ++i) {
        const QString pdf =
            save(test::runTask(buildCertificatePdf(certificate)), QStringLiteral("same%1.pdf").arg(i));
        const QString image = dir.filePath(QStringLiteral("same%1").arg(i));
        run("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, image});
        QFile png(image + ".png");
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        pages[i] = png.readAll();
    }
    EXPECT_FALSE(pages[0].isEmpty());
    EXPECT_EQ(pages[0], pages[1]);
}

TEST_F(CertificatePdf, ALongHolderNameWrapsOnTheOnePage)
{
    // A holder name far wider than its box, and a 90-character id, must still fit on a single
    // page.
    Certificate certificate = sampleCertificate();
    certificate.holderName =
        QStringLiteral("Marie-Christine Anne-Sophie Éléonore de La Rochefoucauld-Montmorency "
                       "d’Harcourt-Beauvau-Craon");
    certificate.id = QStringLiteral("X").repeated(90);
    const QString pdf = save(test::runTask(buildCertificatePdf(certificate)), "long.pdf");
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains("Pages:           1\n"));
    const QString text = pageText(pdf);
    // Wrapped at word boundaries inside the box, the rest of the page below it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Certificat de réussite\nTALVORIN\n"
                                               "Marie-Christine Anne-Sophie Éléonore de La\n"
                                               "Rochefoucauld-Montmorency d’Harcourt-\n"
                                               "Beauvau-Craon\n"
                                               "Score final 75 %\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("non officiel VARENDA, non diplômant.\n\f")))
        << text.toStdString();
    QDir().mkpath(TALVORIN_SCREENSHOT_DIR);
    run("pdftoppm",
        {"-r", "72", "-png", "-singlefile", pdf, TALVORIN_SCREENSHOT_DIR "/certificate_pdf_long"});
}

// The cases pin down rounding: 74.5 gives 75 and 99.5 gives 100, while 57.49999999999999 stays 57,
// so the double itself is rounded and not a value rounded twice. -0.4 prints "0 %", not "-0 %".
TEST(CertificateTexts, ScoresRoundHalvesAwayFromZero)
{
    const struct {
        double score;
        const char* text;
    } cases[] = {{82, "82 %"}, {74.5, "75 %"}, {99.5, "100 %"}, {57.49999999999999, "57 %"},
                 {0.4, "0 %"}, {-0.4, "0 %"},  {100, "100 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(certificateScoreText(c.score).toStdString(), c.text) << c.score;
}

// The date is read where the instant is held: a UTC time keeps its UTC date in
// a zone where it is already the next day, or still the day before.
TEST(CertificateTexts, DatesKeepTheZoneTheInstantIsHeldIn)
{
    // The zones are the farthest ahead of UTC, far behind it, a European zone and UTC itself, and
    // every case must print the same text in each. The +02:00 instant, 01:30 local, is 23:30 UTC
    // the day before and prints that UTC day. Local instants keep their own local date. Year 987
    // checks that the year is padded to four digits.
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "Europe/Paris", "UTC"}) {
        const TimeZoneGuard guard(zone);
        const struct {
            Instant instant;
            const char* text;
        } cases[] = {
            {Instant::utc(QDate(2026, 1, 15), 23, 30, 0), "15/01/2026"},
            {*Instant::parse(QStringLiteral("2026-01-15T23:30:00.000Z")), "15/01/2026"},
            {*Instant::parse(QStringLiteral("2026-01-16T01:30:00+02:00")), "15/01/2026"},
            {Instant::utc(QDate(2026, 1, 1), 0, 30, 0), "01/01/2026"},
            {Instant::local(QDate(2026, 1, 15), 23, 30, 0), "15/01/2026"},
            {Instant::local(QDate(987, 3, 4), 0, 0, 0), "04/03/0987"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(certificateDateText(c.instant).toStdString(), c.text) << zone;
    }
}

} // namespace
