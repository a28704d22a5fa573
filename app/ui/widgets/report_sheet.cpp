/*
 * Builds the content of a bottom sheet for reporting a problem with one item: radio rows for the
 * kind of report, an optional comment and a send button that is enabled once a kind is chosen.
 * `submit` packs these into a ContentReport together with the item's id, title and type. It runs
 * the sender through an AsyncAction: on success `showReceipt` swaps the form for a receipt, and on
 * failure an error appears under the form. `showReportSheet` places the content in a BottomSheet
 * and dismisses the sheet when the receipt's close button is pressed.
 */
#include "report_sheet.h"

#include "core/theme/spacing.h"
#include "ui/kit/async_action.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/icon.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace ui {

const QList<std::pair<QString, QString>>& ReportSheetContent::reportTypes()
{
    // Built once on first call; the keys become each row's object name and the report's
    // reportType.
    static const QList<std::pair<QString, QString>> types{
        {QStringLiteral("text_incorrect"), QStringLiteral("Texte incorrect")},
        {QStringLiteral("reference_incorrect"), QStringLiteral("Référence incorrecte")},
        {QStringLiteral("answer_explanation"), QStringLiteral("Réponse ou explication à revoir")},
        {QStringLiteral("display"), QStringLiteral("Problème d'affichage")},
        {QStringLiteral("other"), QStringLiteral("Autre")},
    };
    return types;
}

QString ReportSheetContent::receiptReference(const QString& contentId)
{
    // Example: "abc123456" gives "Référence : 123456"; ids of six characters or fewer are shown
    // whole.
    return QStringLiteral("Référence : ") + (contentId.size() <= 6 ? contentId : contentId.right(6));
}

ReportSheetContent::ReportSheetContent(const QString& contentId, const QString& contentTitle,
                                       const QString& contentType, ContentReportSender send, QWidget* parent)
    : Themed<QWidget>(parent)
    , _contentId(contentId)
    , _contentTitle(contentTitle)
    , _contentType(contentType)
    , _sender(std::move(send))
    , _sending(new AsyncAction(this, AsyncAction::WhileBusy::runAgain))
    , _form(new QWidget)
    , _group(new QButtonGroup(this))
    , _comment(new TextField)
    , _send(new Button(QStringLiteral("Envoyer"), Button::Variant::Filled))
    , _failure(new Text(
          QStringLiteral("Le signalement n’a pas pu être envoyé. Vérifiez votre connexion et réessayez."),
          TextStyle::BodyMedium))
{
    setObjectName(QStringLiteral("ReportSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    outer->addWidget(_form);
    auto* column = new QVBoxLayout(_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xs);
    auto* title = new Text(QStringLiteral("Signaler un problème"), TextStyle::TitleMedium);
    title->setHeading(true);
    column->addWidget(title);
    for (const auto& [key, label] : reportTypes()) {
        auto* row = new RadioRow(label);
        row->setObjectName(key);
        _group->addButton(row);
        column->addWidget(row);
        // In the exclusive group, turning a row on turns the previous one off. Only the "on"
        // signal records a key, so _chosen always holds the current choice, and the send button
        // stays enabled from then on.
        connect(row, &QAbstractButton::toggled, this, [this, key](bool on) {
            if (on) {
                _chosen = key;
                _send->setEnabled(true);
            }
        });
    }
    _group->setExclusive(true);
    _comment->setHint(QStringLiteral("Commentaire (facultatif)"));
    _comment->setLines(3);
    column->addWidget(_comment);
    // Disabled until a kind is chosen; submit also returns early with no choice, as a second
    // guard.
    _send->setEnabled(false);
    column->addWidget(_send, 0, Qt::AlignLeft);
    _failure->setObjectName(QStringLiteral("reportFailure"));
    _failure->setColorRole(ColorRole::Error);
    _failure->setWordWrap(true);
    _failure->hide();
    column->addWidget(_failure);
    connect(_send, &QAbstractButton::clicked, this, [this] { submit(); });
}

void ReportSheetContent::submit()
{
    if (_chosen.isEmpty())
        return;
    // A retry first hides the error left by the previous failure.
    _failure->hide();
    ContentReport report;
    report.contentType = _contentType;
    report.contentId = _contentId;
    report.reportType = _chosen;
    report.contentTitle = _contentTitle;
    report.comment = _comment->text();
    report.status = QStringLiteral("received");
    report.createdAt = Instant::nowLocal();
    // The sheet may close while sending: the sender is kept alive by the action.
    _sending->run<void>([sender = _sender, report] { return sender(report); }, [this] { showReceipt(); },
                        // A report that did not reach the service is not confirmed:
                        // the form stays filled in so the user can send it again.
                        [this](std::exception_ptr) {
                            // Once a receipt is shown, a failure reported later leaves the screen
                            // unchanged.
                            if (!_sent)
                                _failure->show();
                        });
}

QString ReportSheetContent::failureText() const
{
    return _failure->isVisible() ? _failure->text() : QString();
}

void ReportSheetContent::showReceipt()
{
    // Only the first success builds a receipt; later successes change nothing.
    if (_sent)
        return;
    _sent = true;
    // The form is hidden, not deleted. The receipt is added after it to the outer layout created
    // in the constructor.
    _form->hide();
    auto* receipt = new QWidget;
    receipt->setObjectName(QStringLiteral("reportReceipt"));
    auto* column = new QVBoxLayout(receipt);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xs);
    auto* check = new IconView(QStringLiteral("check_circle"));
    check->setIconSize(32);
    check->setColorRole(ColorRole::Success);
    column->addWidget(check, 0, Qt::AlignLeft);
    column->addWidget(new Text(QStringLiteral("Signalement reçu"), TextStyle::TitleMedium));
    auto* reference = new Text(receiptReference(_contentId), TextStyle::BodyMedium);
    reference->setObjectName(QStringLiteral("reportReference"));
    column->addWidget(reference);
    auto* close = new Button(QStringLiteral("Fermer"), Button::Variant::Filled);
    close->setObjectName(QStringLiteral("reportClose"));
    column->addWidget(close, 0, Qt::AlignLeft);
    connect(close, &QAbstractButton::clicked, this, &ReportSheetContent::closeRequested);
    layout()->addWidget(receipt);
    // Announces the new size hint, so the sheet can fit the receipt.
    updateGeometry();
}

BottomSheet* showReportSheet(QWidget* context, const QString& contentId, const QString& contentTitle,
                             const QString& contentType, ContentReportSender send)
{
    auto* content = new ReportSheetContent(contentId, contentTitle, contentType, std::move(send));
    BottomSheet::Options options;
    options.scrollControlled = true;
    BottomSheet* sheet = BottomSheet::show(context, content, options);
    // The connection lives only as long as both the content and the sheet do.
    QObject::connect(content, &ReportSheetContent::closeRequested, sheet, &BottomSheet::dismiss);
    return sheet;
}

} // namespace ui
