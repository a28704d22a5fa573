/*
 * Builds the privacy page in a SettingsList column: an advertising notice, two rows that open the
 * privacy policy and the terms in the browser, and a note on data. Each row's click passes the URL
 * built by webPage to openInBrowser. The page keeps no state of its own.
 */
#include "privacy_screen.h"

#include "build_settings.h"
#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "settings_list.h"
#include "ui/kit/list_row.h"
#include "ui/kit/text.h"
#include "ui/shell/landing_page.h"
#include "ui/shell/plain_app_bar.h"

#include <QUrl>
#include <QVBoxLayout>

PrivacyScreen::PrivacyScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("privacyScreen"));
    const SettingsList body;
    QVBoxLayout* list = body.column;

    auto* intro = new ui::Text(
        QStringLiteral(
            "Nous utilisons des publicités discrètes pour financer l'accès gratuit au référentiel. Le "
            "choix de personnalisation vous est proposé automatiquement selon votre région, et reste "
            "modifiable ci-dessous à tout moment."),
        TextStyle::BodyMedium);
    intro->setWordWrap(true);
    list->addWidget(intro);
    list->addSpacing(Spacing::xl);

    // Each entry pairs a row title with a path on the web host; adding an entry here adds both the
    // row and its click handler.
    const struct {
        QString title;
        QString path;
    } links[] = {{QStringLiteral("Politique de confidentialité"), QStringLiteral("/privacy")},
                 {QStringLiteral("Conditions d'utilisation"), QStringLiteral("/terms")}};
    for (const auto& link : links) {
        auto* row = new ui::ListRow(link.title);
        row->setTrailingIcon(QStringLiteral("open_in_new"), 18);
        connect(row, &QAbstractButton::clicked, this,
                [this, path = link.path] { openInBrowser(this->providers(), webPage(path)); });
        list->addWidget(row);
    }
    list->addSpacing(Spacing::md);

    auto* data = new ui::Text(
        QStringLiteral("Aucune donnée sensible (réponses, notes) n'est collectée à des fins publicitaires."),
        TextStyle::LabelMedium);
    data->setWordWrap(true);
    list->addWidget(data);
    list->addStretch();

    setAppBar(new PlainAppBar(QStringLiteral("Confidentialité"), router(), RoutePaths::profile()));
    setContent(body.scroll);
}

QUrl PrivacyScreen::webPage(const QString& path)
{
    // Plain string concatenation: the separator comes only from the path's leading slash, and
    // nothing is encoded beyond what QUrl's parsing does.
    return QUrl(QString::fromUtf8(build_settings::webBaseUrl) + path);
}
