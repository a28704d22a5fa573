/*
 * Shows a certificate the user holds, or the sample certificate. CertificateScreen looks up its id
 * in the state's certificate list at construction and again each time that list changes. It shows
 * a new card, or the not-found view when the id is absent. CertificatePreviewScreen shows a fixed
 * sample with preview marks.
 */
#include "certificate_screen.h"

#include "certificate_card.h"
#include "core/router/route_paths.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/shell/plain_app_bar.h"

#include <algorithm>

CertificateScreen::CertificateScreen(Providers& providers, const QString& id, QWidget* parent)
    : Page(providers, parent)
    , _id(id)
{
    setObjectName(QStringLiteral("certificateScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Certificat"), router(), RoutePaths::certification()));
    // This shows the current list at once; the slot below then covers later changes only.
    showCertificate(providers.appStateNotifier().state().certificates);
    onStateChanged([this](const AppState& state, const AppState& previous) {
        // Only a changed certificate list rebuilds the card; other state changes leave it as is.
        if (state.certificates != previous.certificates)
            showCertificate(state.certificates);
    });
}

void CertificateScreen::showCertificate(const QList<Certificate>& certificates)
{
    // A repeated id shows its latest issue.
    const auto found = std::find_if(certificates.rbegin(), certificates.rend(),
                                    [this](const Certificate& certificate) { return certificate.id == _id; });
    // Searching from the end finds the last match: with [A first, B, A second] and id A, the
    // second A is shown.
    if (found == certificates.rend()) {
        // The not-found view replaces the bar and the body. If a later list holds the id,
        // setContent below brings them back.
        showNotFound({.text = QStringLiteral("Certificat introuvable"),
                      .fallback = RoutePaths::certification(),
                      .title = QStringLiteral("Certificat"),
                      .icon = QStringLiteral("workspace_premium")});
        return;
    }
    // Each change builds a new card, and setContent deletes the old one.
    setContent(new CertificateCard(providers().platform(), *found, false));
}

CertificatePreviewScreen::CertificatePreviewScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("certificatePreviewScreen"));
    setAppBar(
        new PlainAppBar(QStringLiteral("Exemple de certificat"), router(), RoutePaths::certification()));
    // true marks the card as a preview: notice above, ribbon on the card.
    setContent(new CertificateCard(providers.platform(), sample(), true));
}

Certificate CertificatePreviewScreen::sample()
{
    // Every field is fixed, so the preview looks the same on each open; the id itself reads as an
    // example.
    Certificate certificate;
    certificate.id = QStringLiteral("EXEMPLE-0001");
    certificate.holderName = QStringLiteral("Esther Yapo");
    certificate.curriculumVersion = QStringLiteral("v1");
    certificate.scorePercent = 82;
    certificate.issuedAt = Instant::local(QDate(2026, 1, 15), 0, 0, 0);
    certificate.status = CertificationStatus::emis;
    return certificate;
}
