/*
 * Builds the help page as one scrolling column: expandable questions from a fixed table, a support
 * contact row, a row that opens the landing page, an about section and a notice. The version row
 * starts as "…" and is filled by an asynchronous read of the package information, started at the
 * end of the constructor. Every expansion goes through toggleQuestion, which keeps at most one
 * question open by way of _open.
 */
#include "help_screen.h"

#include "build_settings.h"
#include "core/platform/package_info.h"
#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "settings_list.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"
#include "ui/kit/expansion_row.h"
#include "ui/kit/list_row.h"
#include "ui/kit/text.h"
#include "ui/shell/landing_page.h"
#include "ui/shell/plain_app_bar.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace {

// One entry of the fixed table: the question is shown as the header of an ExpansionRow and the
// answer as its body.
struct Question {
    QString question;
    QString answer;
};

const Question questions[] = {
    {QStringLiteral("Le contenu est-il officiel ?"),
     QStringLiteral("Non. Cette application propose un support pédagogique basé sur le texte KESTRALON, non "
                    "validé par VARENDA.")},
    {QStringLiteral("Puis-je utiliser l'application sans compte ?"),
     QStringLiteral("Oui, le référentiel complet est accessible sans compte.")},
    {QStringLiteral("Comment signaler une erreur ?"),
     QStringLiteral("Utilisez le menu « Signaler une erreur » sur chaque contenu.")},
    {QStringLiteral("Le certificat est-il un diplôme ?"),
     QStringLiteral("Non, c'est un certificat de réussite interne à l'application, non officiel VARENDA.")},
};

// An about row shows its value beside the title and does not react to taps.
ui::ListRow* aboutRow(const QString& title, const QString& value)
{
    auto* row = new ui::ListRow(title);
    row->setValue(value);
    row->setTappable(false);
    return row;
}

} // namespace

HelpScreen::HelpScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _version(aboutRow(QStringLiteral("Version"), QStringLiteral("…")))
    , _versionRead(new ui::AsyncAction(this))
    , _siteOpening(new ui::AsyncAction(this, ui::AsyncAction::WhileBusy::runAgain))
{
    setObjectName(QStringLiteral("helpScreen"));
    const SettingsList body;
    QVBoxLayout* list = body.column;

    for (const Question& q : questions) {
        auto* row = new ui::ExpansionRow(q.question, q.answer);
        // The index is the row's position in _questions, read before the append, so the first
        // question is 0. toggleQuestion relies on the same numbering.
        const int index = int(_questions.size());
        connect(row, &ui::ExpansionRow::headerActivated, this, [this, index] { toggleQuestion(index); });
        _questions.append(row);
        list->addWidget(row);
    }
    list->addSpacing(Spacing::md);

    auto* contact = new ui::ListRow(QString::fromUtf8(build_settings::supportEmail));
    contact->setLeadingIcon(QStringLiteral("mail"));
    contact->setTappable(false);
    list->addWidget(contact);
    // The row's second line shows only the host of the landing page URL.
    auto* site = new ui::ListRow(QStringLiteral("Site web"), landingPageUrl().host());
    site->setLeadingIcon(QStringLiteral("language"));
    site->setTrailingIcon(QStringLiteral("open_in_new"), 18);
    // The empty second and third arguments give the opening no result or error callback, so a
    // failed opening shows nothing on this page.
    connect(site, &QAbstractButton::clicked, this, [this] {
        _siteOpening->run<void>([this] { return openLandingPage(this->providers()); }, {}, {});
    });
    list->addWidget(site);
    list->addSpacing(Spacing::md);

    auto* about = new ui::Text(QStringLiteral("À propos"), TextStyle::TitleMedium);
    about->setHeading(true);
    list->addWidget(about);
    list->addWidget(_version);
    list->addWidget(aboutRow(QStringLiteral("Source"), QStringLiteral("KESTRALON 2017")));
    list->addWidget(aboutRow(QStringLiteral("Statut"), QStringLiteral("Non officiel")));
    list->addSpacing(Spacing::md);

    auto* notice = new ui::Text(
        QStringLiteral(
            "Cette application fournit un support documentaire et pédagogique. Elle ne remplace pas "
            "l'analyse d'un professionnel qualifié ni les textes officiels applicables à votre "
            "situation."),
        TextStyle::LabelMedium);
    notice->setWordWrap(true);
    list->addWidget(notice);
    list->addStretch();

    setAppBar(new PlainAppBar(QStringLiteral("Aide et informations"), router(), RoutePaths::profile()));
    setContent(body.scroll);

    // Read once for this opening; an unreadable label leaves "…" in place.
    _versionRead->run<QString>([info = providers.platform().packageInfo] { return _appVersionLabel(info); },
                               [this](const QString& label) { _version->setValue(label); }, {});
}

QCoro::Task<QString> HelpScreen::_appVersionLabel(std::shared_ptr<platform::PackageInfo> info)
{
    // A null pointer throws, which sends the AsyncAction to its empty error path, and the row
    // keeps "…".
    if (!info)
        throw std::runtime_error("no package information");
    co_return info->version() + QStringLiteral(" (") + info->buildNumber() + u')';
}

void HelpScreen::toggleQuestion(int index)
{
    // Tapping the open question closes it by setting _open to -1, while tapping another question
    // opens that one and collapses the rest. With question 1 open, tapping 2 expands only row 2,
    // and tapping 2 again collapses all of them.
    _open = _open == index ? -1 : index;
    for (int i = 0; i < _questions.size(); ++i)
        _questions[i]->setExpanded(i == _open);
}
