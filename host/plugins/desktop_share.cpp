/*
 * Gives the desktop its two ways to share. A PDF's bytes go through a save dialog into a file
 * written whole, which is then handed to the desktop's viewer. A text is shown read-only in a
 * modal dialog whose buttons copy it or hand it to the mail program. Neither coroutine awaits
 * anything, so each runs to its end when called.
 */
#include "desktop_share.h"

#include "platform_error.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace plugins {

QCoro::Task<> DesktopPdfShare::sharePdf(const QByteArray& bytes, const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QStringLiteral("Enregistrer le PDF"), QDir(folder).filePath(fileName),
        QStringLiteral("Documents PDF (*.pdf)"));
    // An empty path means the dialog was cancelled; the share then ends quietly, with no error.
    if (path.isEmpty())
        co_return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary copy and commit() puts it in place, so an open, short write
    // or commit failure leaves any existing file as it was and throws with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::PlatformError(QStringLiteral("write-failed"), file.errorString());
    // The viewer's result is not checked: the file is saved either way.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QCoro::Task<> DesktopShareSheet::shareText(const QString& text)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Partager"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPlainTextEdit(text, &dialog);
    view->setReadOnly(true);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    auto* copy = buttons->addButton(QStringLiteral("Copier"), QDialogButtonBox::ActionRole);
    auto* mail = buttons->addButton(QStringLiteral("Envoyer par e-mail"), QDialogButtonBox::ActionRole);
    // Both lambdas use `text` and the dialog by reference; exec() below keeps this frame alive
    // until the dialog closes, and the connections end with the dialog.
    QObject::connect(copy, &QPushButton::clicked, &dialog,
                     [&] { QGuiApplication::clipboard()->setText(text); });
    QObject::connect(mail, &QPushButton::clicked, &dialog, [&] {
        QUrl url(QStringLiteral("mailto:"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(text)));
        url.setQuery(query);
        QDesktopServices::openUrl(url);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
    co_return;
}

} // namespace plugins
