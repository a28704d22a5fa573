/*
 * Builds the certificate screen body: in preview, an optional notice, then the certificate card
 * and the share button, all in one scroll area. buildCard lays out the title, the holder's name,
 * four label/value rows, the QR code of the verification link and a notice line; a preview also
 * gets a ribbon. shareAsPdf builds the PDF in an AsyncAction and hands it to the PDF-sharing
 * plug-in when one is registered. setBusy turns the button into a disabled progress state while
 * that runs.
 */
#include "certificate_card.h"

#include "core/certificate/certificate_pdf.h"
#include "core/theme/spacing.h"
#include "example_ribbon.h"
#include "plugin_registry.h"
#include "qr_code_view.h"
#include "ui/kit/async_action.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget* previewNotice()
{
    // This card stands above the certificate only in preview, to mark the name and score as
    // samples.
    auto* notice = new ui::Card;
    notice->setFillRole(ColorRole::PrimaryContainer);
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::sm);
    auto* icon = new ui::IconView(QStringLiteral("info"));
    icon->setColorRole(ColorRole::OnPrimaryContainer);
    auto* text = new ui::Text(
        QStringLiteral("Aperçu — voici à quoi ressemblera votre certificat une fois l'examen final réussi. "
                       "Ce nom et ce score sont des exemples."));
    text->setColorRole(ColorRole::OnPrimaryContainer);
    text->setWordWrap(true);
    // Top-aligned so the icon stays level with the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    notice->column()->addLayout(row);
    return notice;
}

QWidget* certificateRow(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both sides wrap: at large text in a small window a long label and value
    // share the card's width rather than push the card past the window.
    auto* name = new ui::Text(label);
    name->setColorRole(ColorRole::OnSurfaceVariant);
    name->setWordWrap(true);
    auto* shown = new ui::Text(value, TextStyle::BodyLarge);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setWordWrap(true);
    layout->addWidget(name);
    // Only the value stretches, so it takes the spare width and its right alignment sets it at the
    // card's edge.
    layout->addWidget(shown, 1);
    return row;
}

} // namespace

CertificateCard::CertificateCard(platform::PluginRegistry& registry, const Certificate& certificate,
                                 bool preview, QWidget* parent)
    : Themed<QWidget>(parent)
    , _registry(registry)
    , _certificate(certificate)
    , _share(new ui::Button(QStringLiteral("Télécharger / partager le PDF"), ui::Button::Variant::Filled))
    , _sharing(new ui::AsyncAction(this))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The larger bottom margin leaves room under the share button at the end of the scroll.
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    column->setSpacing(Spacing::md);
    if (preview)
        column->addWidget(previewNotice());
    // A preview also gets the ribbon, inside buildCard.
    column->addWidget(buildCard(preview));

    _share->setObjectName(QStringLiteral("certificateShareButton"));
    _share->setIconName(QStringLiteral("share"));
    connect(_share, &QAbstractButton::clicked, this, &CertificateCard::shareAsPdf);
    // The button's look follows the action's busy state in both directions, through setBusy.
    connect(_sharing, &ui::AsyncAction::busyChanged, this, &CertificateCard::setBusy);
    column->addWidget(_share, 0, Qt::AlignLeft);
    // The stretch keeps the content at the top when it is shorter than the scroll area.
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::ScrollArea(content));
}

QString CertificateCard::pdfFileName(const Certificate& certificate)
{
    // The id goes into the name as it stands: an id "X" gives "certificat_X.pdf".
    return QStringLiteral("certificat_") + certificate.id + QStringLiteral(".pdf");
}

QWidget* CertificateCard::buildCard(bool preview)
{
    auto* card = new ui::Card;
    card->setObjectName(QStringLiteral("certificateCard"));
    // The title and the holder's name share one loop, so both get the same long-word breaking.
    for (auto [text, style] : {std::pair(QStringLiteral("Certificat de réussite"), TextStyle::HeadlineMedium),
                               std::pair(_certificate.holderName, TextStyle::TitleLarge)}) {
        auto* line = new ui::Text(text, style);
        // The holder's name is as the user typed it.
        line->setBreaksLongWords(true);
        card->add(line);
    }
    card->add(certificateRow(QStringLiteral("Score final"), certificateScoreText(_certificate.scorePercent)));
    card->add(certificateRow(QStringLiteral("Version du parcours"), _certificate.curriculumVersion));
    card->add(certificateRow(QStringLiteral("Délivré le"), certificateDateText(_certificate.issuedAt)));
    card->add(certificateRow(QStringLiteral("Identifiant"), _certificate.id));
    // The QR code encodes the certificate's verification link, centred under the rows.
    card->column()->addWidget(new QrCodeView(_certificate.verificationUrl()), 0, Qt::AlignHCenter);
    auto* scan = new ui::Text(QStringLiteral("Scannez pour vérifier en ligne"), TextStyle::LabelSmall);
    card->column()->addWidget(scan, 0, Qt::AlignHCenter);
    auto* notice = new ui::Text(
        QStringLiteral(
            "Certificat de réussite délivré par l'application — non officiel VARENDA, non diplômant."),
        TextStyle::LabelMedium);
    notice->setWordWrap(true);
    card->add(notice);
    if (preview)
        new ExampleRibbon(card);
    return card;
}

void CertificateCard::shareAsPdf()
{
    // The certificate and the plug-in pointer are copied into the task, so the coroutine holds no
    // reference into this card.
    const Certificate certificate = _certificate;
    const std::shared_ptr<platform::PdfShare> share = _registry.pdfShare;
    _sharing->run<void>(
        [certificate, share]() -> QCoro::Task<> {
            const QByteArray pdf = co_await buildCertificatePdf(certificate);
            // With no pdfShare plug-in registered, the PDF is built and then dropped.
            if (share)
                co_await share->sharePdf(pdf, pdfFileName(certificate));
        },
        {}, {});
}

void CertificateCard::setBusy(bool busy)
{
    // While busy, the button is disabled, loses its icon and shows a progress label. When the
    // action settles, busy is false, so all of it returns.
    _share->setBusy(busy);
    _share->setEnabled(!busy);
    _share->setIconName(busy ? QString() : QStringLiteral("share"));
    _share->setText(busy ? QStringLiteral("Génération du PDF…")
                         : QStringLiteral("Télécharger / partager le PDF"));
}
