// The report sheet and the sign-in frame, with fake services.

#include "looks.h"
#include "support/task_runner.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/widgets/ad_slot_placeholder.h"
#include "ui/widgets/auth_layout.h"
#include "ui/widgets/google_sign_in_button.h"
#include "ui/widgets/report_sheet.h"

#include <QCoro/QCoroSignal>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Holds a fake service call open until released.
class Gate : public QObject {
    Q_OBJECT
signals:
    // The fake service calls await this signal; one emit resumes every call currently held on the
    // gate.
    void opened();
};

// Records the report before any waiting, so sent grows as soon as send is pressed even while the
// call is held. With a gate it suspends until opened; with fail it then throws.
QCoro::Task<> sendThrough(Gate* gate, QList<ContentReport>* sent, ContentReport report, bool fail)
{
    sent->append(report);
    if (gate)
        co_await qCoro(gate, &Gate::opened);
    if (fail)
        throw std::runtime_error("PERMISSION_DENIED");
}

// Always waits on the gate, then either throws or returns a fixed profile.
QCoro::Task<UserProfile> signInThrough(Gate* gate, bool fail)
{
    co_await qCoro(gate, &Gate::opened);
    if (fail)
        throw std::runtime_error("cancelled");
    co_return UserProfile{QStringLiteral("Élodie"), QStringLiteral("e@x.fr")};
}

// Fixture: a shown 800 by 760 window in the light theme. sent collects every report the fake
// service receives, and gate holds calls open on demand.
struct Sheets : testing::Test {
    QWidget window;
    QList<ContentReport> sent;
    Gate gate;

    void SetUp() override
    {
        ui::ThemeController::instance().setTheme(AppTheme::light(), false);
        window.resize(800, 760);
        window.show();
        QApplication::processEvents();
    }
    // Opens the report sheet on window for the given id, titled Achats and typed account. The
    // sender lambda picks the gate only when held, and the sheet's content is returned cast to
    // ReportSheetContent.
    ui::ReportSheetContent* open(const QString& id, bool fail, bool held = false)
    {
        ui::showReportSheet(&window, id, QStringLiteral("Achats"), QStringLiteral("account"),
                            [this, fail, held](ContentReport r) {
                                return sendThrough(held ? &gate : nullptr, &sent, r, fail);
                            });
        // processEvents lets the sheet appear before findChild looks for it.
        QApplication::processEvents();
        return qobject_cast<ui::ReportSheetContent*>(window.findChild<ui::BottomSheet*>()->content());
    }
    // Each report choice is found by an object name equal to its type key, for example "display"
    // or "other".
    QAbstractButton* choice(ui::ReportSheetContent* sheet, const char* key)
    {
        return sheet->findChild<QAbstractButton*>(QString::fromLatin1(key));
    }
    // Returns an empty string while no reference Text exists, that is before the receipt is shown.
    QString referenceOf(ui::ReportSheetContent* sheet)
    {
        auto* text = sheet->findChild<ui::Text*>(QStringLiteral("reportReference"));
        return text ? text->text() : QString();
    }
};

TEST_F(Sheets, ReportFormSendsWithoutCommentAndShowsTheReceipt)
{
    ui::ReportSheetContent* sheet = open(QStringLiteral("AB123456"), false);
    QStringList labels;
    for (auto* row : sheet->findChildren<ui::RadioRow*>())
        labels << row->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Texte incorrect"), QStringLiteral("Référence incorrecte"),
                                   QStringLiteral("Réponse ou explication à revoir"),
                                   QStringLiteral("Problème d'affichage"), QStringLiteral("Autre")}));
    // Send stays disabled until a type is chosen, so the click right after sends nothing.
    EXPECT_FALSE(sheet->sendButton()->isEnabled());
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty());

    QTest::mouseClick(choice(sheet, "display"), Qt::LeftButton);
    EXPECT_TRUE(sheet->sendButton()->isEnabled());
    QTest::mouseClick(choice(sheet, "reference_incorrect"), Qt::LeftButton);
    EXPECT_TRUE(sheet->sendButton()->isEnabled()) << "changing the type keeps it enabled";
    looks::grabAll(window, QStringLiteral("report_form"));

    // Sends without typing a comment, so the recorded comment must be an empty QString.
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    test::waitUntil([&] { return sheet->isSent(); });
    ASSERT_EQ(sent.size(), 1);
    const ContentReport& r = sent[0];
    EXPECT_EQ(r.contentType, QStringLiteral("account"));
    EXPECT_EQ(r.contentId, QStringLiteral("AB123456"));
    EXPECT_EQ(r.reportType, QStringLiteral("reference_incorrect"));
    EXPECT_EQ(r.contentTitle, QStringLiteral("Achats"));
    EXPECT_EQ(r.comment, QString());
    EXPECT_EQ(r.status, QStringLiteral("received"));
    EXPECT_NE(r.createdAt, Instant());
    // createdAt must be set and must not be in UTC.
    EXPECT_FALSE(r.createdAt.isUtc());
    // For "AB123456" the receipt shows "123456", while the shorter "ex-12" and "abcdef" below are
    // shown whole.
    EXPECT_EQ(referenceOf(sheet), QStringLiteral("Référence : 123456")) << "the last six of eight characters";
    looks::grabAll(window, QStringLiteral("report_receipt"));

    // QPointer turns null once the sheet is deleted. Sending posted DeferredDelete events runs
    // pending deleteLater deletions now rather than in a later event loop.
    QPointer<ui::BottomSheet> bottom(window.findChild<ui::BottomSheet*>());
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("reportClose")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bottom.isNull());
}

TEST_F(Sheets, NoBusyStateWhileSending)
{
    // held is true: every send waits on the gate, so the sheet cannot be confirmed until
    // gate.opened is emitted.
    ui::ReportSheetContent* sheet = open(QStringLiteral("ex-12"), false, true);
    QTest::mouseClick(choice(sheet, "other"), Qt::LeftButton);
    sheet->commentField()->textEdit()->setFocus();
    QTest::keyClicks(sheet->commentField()->textEdit(), QStringLiteral("Le total est faux"));
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isSent());
    EXPECT_TRUE(sheet->sendButton()->isEnabled()) << "no busy state while sending";
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    // Both presses are recorded because sendThrough appends before awaiting, even though neither
    // call has finished.
    EXPECT_EQ(sent.size(), 2) << "a second press sends a second report";
    EXPECT_EQ(sent[0].comment, QStringLiteral("Le total est faux"));
    // Releases both held sends; the sheet then switches to its receipt.
    emit gate.opened();
    test::waitUntil([&] { return sheet->isSent(); });
    EXPECT_EQ(referenceOf(sheet), QStringLiteral("Référence : ex-12"));
}

TEST_F(Sheets, AFailedSendIsNotConfirmedAndKeepsTheForm)
{
    // fail without held: the send throws at once, with no gate to wait for.
    ui::ReportSheetContent* sheet = open(QStringLiteral("ex-12"), true);
    QTest::mouseClick(choice(sheet, "other"), Qt::LeftButton);
    sheet->commentField()->textEdit()->setFocus();
    QTest::keyClicks(sheet->commentField()->textEdit(), QStringLiteral("Le total est faux"));
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->failureText().isEmpty(); }));
    EXPECT_EQ(
        sheet->failureText(),
        QStringLiteral("Le signalement n’a pas pu être envoyé. Vérifiez votre connexion et réessayez."));
    EXPECT_FALSE(sheet->isSent());
    // After a failure the form stays usable: the button is visible and enabled, and the typed
    // comment is kept.
    EXPECT_TRUE(sheet->sendButton()->isVisible());
    EXPECT_TRUE(sheet->sendButton()->isEnabled());
    EXPECT_EQ(sheet->commentField()->text(), QStringLiteral("Le total est faux"));
    looks::grabAll(window, QStringLiteral("report_failed"));
}

TEST_F(Sheets, TappingOutsideBeforeSendingSendsNothing)
{
    ui::ReportSheetContent* sheet = open(QStringLiteral("abcdef"), false);
    QTest::mouseClick(choice(sheet, "other"), Qt::LeftButton);
    QPointer<ui::BottomSheet> bottom(window.findChild<ui::BottomSheet*>());
    // A click at (10,10) of the BottomSheet itself closes and deletes it before any type has been
    // sent.
    QTest::mouseClick(bottom, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bottom.isNull());
    EXPECT_TRUE(sent.isEmpty());
    // receiptReference is static; a six-character id is kept whole.
    EXPECT_EQ(ui::ReportSheetContent::receiptReference(QStringLiteral("abcdef")),
              QStringLiteral("Référence : abcdef"));
}

TEST_F(Sheets, GoogleButtonIsBusyWhileSigningIn)
{
    QList<UserProfile> profiles;
    int errors = 0;
    // Sheets has no layout of its own, so this test installs one on window.
    auto* layout = new QVBoxLayout(&window);
    // Sign-in waits on the gate and then succeeds. Success appends the profile, and an error only
    // counts.
    auto* button = new ui::GoogleSignInButton([this] { return signInThrough(&gate, false); },
                                              [&](const UserProfile& p) { profiles << p; },
                                              [&](std::exception_ptr) { ++errors; });
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->addWidget(button);
    auto* auth =
        new ui::AuthLayout(QStringLiteral("school"), QStringLiteral("Connexion"), form,
                           new ui::Button(QStringLiteral("Créer un compte"), ui::Button::Variant::Text));
    layout->addWidget(auth);
    QApplication::processEvents();
    EXPECT_EQ(button->text(), QStringLiteral("Continuer avec Google"));
    EXPECT_EQ(auth->column()->width(), ui::AuthLayout::maxWidth);
    // For an even width of 800 this expects 399, and for an odd width of 801 it expects 400.
    EXPECT_EQ(auth->column()->geometry().center().x(), auth->width() / 2 - 1 + auth->width() % 2);
    looks::grabAll(window, QStringLiteral("auth_layout"));

    QTest::mouseClick(button, Qt::LeftButton);
    // Busy starts synchronously on click: the text changes and the button is disabled, so the next
    // click is ignored.
    EXPECT_TRUE(button->isBusy());
    EXPECT_EQ(button->text(), QStringLiteral("Connexion…"));
    EXPECT_FALSE(button->isEnabled());
    test::grabToPng(window, QStringLiteral("google_button_busy"));
    QTest::mouseClick(button, Qt::LeftButton); // disabled: nothing
    emit gate.opened();
    // Polls until busy clears after the gate releases the sign-in.
    test::waitUntil([&] { return !button->isBusy(); });
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].name, QStringLiteral("Élodie"));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(button->isEnabled());
}

// Deleting the button while sign-in is pending must stop both callbacks, whether the call then
// succeeds or fails.
TEST_F(Sheets, GoogleButtonLeftWhileSigningInCallsNothing)
{
    int calls = 0;
    for (bool fail : {false, true}) {
        auto* button = new ui::GoogleSignInButton([this, fail] { return signInThrough(&gate, fail); },
                                                  [&](const UserProfile&) { ++calls; },
                                                  [&](std::exception_ptr) { ++calls; }, &window);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        // The button is deleted before the gate opens; the emit and processEvents then let the
        // pending call finish.
        delete button;
        emit gate.opened();
        QApplication::processEvents();
    }
    EXPECT_EQ(calls, 0);

    // A failure reaches onError, and a throwing onError still clears busy.
    auto* button =
        new ui::GoogleSignInButton([this] { return signInThrough(&gate, true); }, [&](const UserProfile&) {},
                                   [&](std::exception_ptr e) {
                                       ++calls;
                                       std::rethrow_exception(e);
                                   },
                                   &window);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    emit gate.opened();
    test::waitUntil([&] { return !button->isBusy(); });
    EXPECT_EQ(calls, 1);
}

TEST_F(Sheets, AdSlotTakesNoRoom)
{
    ui::AdSlotPlaceholder slot(QStringLiteral("banner"));
    // The placeholder asks for no space at all and only keeps the slot name it was given.
    EXPECT_EQ(slot.sizeHint(), QSize(0, 0));
    EXPECT_EQ(slot.slotName(), QStringLiteral("banner"));
}

} // namespace

#include "sheets_test.moc"
