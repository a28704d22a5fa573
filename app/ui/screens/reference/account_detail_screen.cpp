#include "account_detail_screen.h"

#include "account_neighbours.h"
#include "content_report_sender.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "reader_nav_bar.h"
#include "report_menu_button.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/report_sheet.h"

#include <QVBoxLayout>

namespace {

// A section title of the page; it wraps like the blocks around it.
ui::Text* sectionTitle(const QString& text)
{
    auto* title = new ui::Text(text, TextStyle::TitleMedium);
    title->setWordWrap(true);
    return title;
}

constexpr int blockGap = Spacing::xl;
constexpr int subAccountsGap = Spacing::md;

ui::ListTileView* accountLinks(QList<ui::ListTile> tiles, const QString& name)
{
    auto* list = new ui::ListTileView;
    list->setObjectName(name);
    list->setFitContent(true);
    list->setTiles(std::move(tiles));
    return list;
}

} // namespace

AccountDetailScreen::AccountDetailScreen(Providers& providers, const QString& id, QWidget* parent)
    : Page(providers, parent)
    , _id(id)
{
    setObjectName(QStringLiteral("accountDetailScreen"));
    followCorpus();
}

void AccountDetailScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    _graph = graph;
    const Account* found = _graph->accountById(_id);
    if (!found) {
        auto* missing = new ui::Text(QStringLiteral("Compte introuvable"), TextStyle::BodyLarge);
        missing->setAlignment(Qt::AlignCenter);
        setContent(missing);
        return;
    }
    setContent(buildPage(*found));
    // Once per page, after the frame that first shows the account.
    _history.recordOnce(this, providers().appStateNotifier(), QStringLiteral("account"), found->id,
                        found->title, found->reference);
}

QWidget* AccountDetailScreen::buildPage(const Account& account)
{
    AppStateNotifier& notifier = providers().appStateNotifier();

    auto* favorite = new ui::FavoriteButton(notifier, QStringLiteral("account"), account.id, account.title,
                                            account.reference);
    favorite->setObjectName(QStringLiteral("accountFavorite"));
    auto* more = reportMenuButton(this, [this, account] { report(account); });
    more->setObjectName(QStringLiteral("accountMenu"));
    auto* appBar = new ReaderAppBar(QStringLiteral("Compte ") + account.reference,
                                    {new ui::ReadingModeButton(notifier), favorite, more});
    connect(appBar, &ReaderAppBar::backRequested, this, &AccountDetailScreen::back);

    const AccountNeighbours links = AccountNeighbours::of(_graph->accounts, account);
    auto* reader = new ui::ReaderList;
    reader->addBlock(new ui::ReaderHeading(
        account.title, QStringLiteral("Compte"),
        QStringLiteral("Classe %1 · %2").arg(account.classNumber).arg(account.classTitle),
        account.reference));
    reader->addGap(blockGap);
    const QString body = account.body.isEmpty()
                             ? QStringLiteral("Compte de regroupement — voir les sous-comptes.")
                             : account.body;
    reader->addBlock(new ui::ReaderBody(body, QStringLiteral("Texte de référence"), account.reference));
    reader->addGap(blockGap);
    reader->addBlock(new ui::SourceBlock(account.sourceLabel, account.reviewStatus));

    if (!links.otherPassages.isEmpty()) {
        reader->addGap(blockGap);
        reader->addBlock(sectionTitle(QStringLiteral("Autres passages pour ce compte")));
        QList<ui::ListTile> tiles;
        for (const Account* other : links.otherPassages)
            tiles.append({other->title, other->sourceLabel, {}});
        auto* list = accountLinks(tiles, QStringLiteral("accountOtherPassages"));
        const QList<const Account*> targets = links.otherPassages;
        connect(list, &ui::ListTileView::tileActivated, this,
                [this, targets](int row) { openAccount(targets[row]->id); });
        reader->addBlock(list);
    }
    if (!links.subAccounts.isEmpty()) {
        reader->addGap(subAccountsGap);
        reader->addBlock(sectionTitle(QStringLiteral("Sous-comptes")));
        QList<ui::ListTile> tiles;
        for (const Account* sub : links.subAccounts)
            tiles.append({sub->title, {}, sub->reference});
        auto* list = accountLinks(tiles, QStringLiteral("accountSubAccounts"));
        const QList<const Account*> targets = links.subAccounts;
        connect(list, &ui::ListTileView::tileActivated, this,
                [this, targets](int row) { openAccount(targets[row]->id); });
        reader->addBlock(list);
    }

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(appBar);
    // Sepia is for the reader alone: the previous/next bar keeps the page's theme.
    pageLayout->addWidget(new ui::SepiaReaderScope(notifier, reader), 1);
    if (links.previous || links.next) {
        const auto navButton = [this](const Account* target, bool isNext) -> ReaderNavButton* {
            if (!target)
                return nullptr;
            auto* button = new ReaderNavButton(target->reference, isNext,
                                               isNext ? ReaderNavButton::Chevron::After
                                                      : ReaderNavButton::Chevron::Before);
            button->setObjectName(isNext ? QStringLiteral("accountNext") : QStringLiteral("accountPrevious"));
            button->setAccessibleName(
                (isNext ? QStringLiteral("Compte suivant ") : QStringLiteral("Compte précédent ")) +
                target->reference);
            const QString targetId = target->id;
            connect(button, &QAbstractButton::clicked, this, [this, targetId] { openAccount(targetId); });
            return button;
        };
        auto* bar = new ReaderNavBar(navButton(links.previous, false), navButton(links.next, true));
        bar->setObjectName(QStringLiteral("accountNavigation"));
        pageLayout->addWidget(bar);
    }
    return page;
}

void AccountDetailScreen::back()
{
    goBack(RoutePaths::accounts());
}

void AccountDetailScreen::openAccount(const QString& id)
{
    router().replace(RoutePaths::account(id));
}

void AccountDetailScreen::report(const Account& account)
{
    ui::showReportSheet(this, account.id, account.title, QStringLiteral("account"),
                        contentReportSender(providers()));
}
