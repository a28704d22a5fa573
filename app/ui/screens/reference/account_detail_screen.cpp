/*
 * Shows one account of the corpus as a reader page. When the corpus arrives, corpusLoaded looks
 * the account up by the id given at construction. It then shows either a missing-account message
 * or the page: heading, body, source, links to other passages and sub-accounts, and previous and
 * next buttons, all taken from AccountNeighbours. Every link and button leads to openAccount,
 * which replaces the current route with the target account's route.
 */
#include "account_detail_screen.h"

#include "account_neighbours.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "reader_nav_bar.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/text.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"

namespace {

// A section title of the page; it wraps like the blocks around it.
ui::Text* sectionTitle(const QString& text)
{
    auto* title = new ui::Text(text, TextStyle::TitleMedium);
    title->setWordWrap(true);
    return title;
}

// xl separates the main blocks; the sub-accounts list sits closer, with md.
constexpr int blockGap = Spacing::xl;
constexpr int subAccountsGap = Spacing::md;

// A list of links under its section title, which names it for assistive technologies.
ui::ListTileView* accountLinks(QList<ui::ListTile> tiles, const QString& name, const QString& title)
{
    auto* list = new ui::ListTileView;
    // The object name is for lookup; the accessible name repeats the visible section title.
    list->setObjectName(name);
    list->setAccessibleName(title);
    list->setFitContent(true);
    list->setTiles(std::move(tiles));
    return list;
}

} // namespace

AccountDetailScreen::AccountDetailScreen(Providers& providers, const QString& id, QWidget* parent)
    : ReaderPage(providers, RoutePaths::accounts(), parent)
    , _id(id)
{
    setObjectName(QStringLiteral("accountDetailScreen"));
    followCorpus();
}

void AccountDetailScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    _graph = graph;
    // Stored first: showPage reads the account list from it, and the row handlers keep pointers
    // into that list.
    const Account* found = _graph->accountById(_id);
    if (!found) {
        showMissing(QStringLiteral("Compte introuvable"));
        return;
    }
    showPage(*found);
}

void AccountDetailScreen::showPage(const Account& account)
{
    const AccountNeighbours links = AccountNeighbours::of(_graph->accounts, account);
    auto* reader = new ui::ReaderList;
    // e.g. class 6 titled "Charges" gives the subtitle "Classe 6 · Charges".
    reader->addBlock(new ui::ReaderHeading(
        account.title, QStringLiteral("Compte"),
        QStringLiteral("Classe %1 · %2").arg(account.classNumber).arg(account.classTitle),
        account.reference));
    reader->addGap(blockGap);
    // An account with no body of its own gets a placeholder that points to its sub-accounts.
    const QString body = account.body.isEmpty()
                             ? QStringLiteral("Compte de regroupement — voir les sous-comptes.")
                             : account.body.toString();
    reader->addBlock(new ui::ReaderBody(body, QStringLiteral("Texte de référence"), account.reference));
    reader->addGap(blockGap);
    reader->addBlock(new ui::SourceBlock(account.sourceLabel, account.reviewStatus));

    // Each list section appears only when it has at least one entry.
    if (!links.otherPassages.isEmpty()) {
        reader->addGap(blockGap);
        const QString title = QStringLiteral("Autres passages pour ce compte");
        reader->addBlock(sectionTitle(title));
        QList<ui::ListTile> tiles;
        for (const Account* other : links.otherPassages)
            tiles.append({other->title, other->sourceLabel, {}});
        auto* list = accountLinks(tiles, QStringLiteral("accountOtherPassages"), title);
        // targets lists the accounts in the same order as tiles, so the activated row index picks
        // the matching account; it is copied into the lambda so it outlives this call.
        const QList<const Account*> targets = links.otherPassages;
        connect(list, &ui::ListTileView::tileActivated, this,
                [this, targets](int row) { openAccount(targets[row]->id); });
        reader->addBlock(list);
    }
    if (!links.subAccounts.isEmpty()) {
        reader->addGap(subAccountsGap);
        const QString title = QStringLiteral("Sous-comptes");
        reader->addBlock(sectionTitle(title));
        QList<ui::ListTile> tiles;
        for (const Account* sub : links.subAccounts)
            tiles.append({sub->title, {}, sub->reference});
        auto* list = accountLinks(tiles, QStringLiteral("accountSubAccounts"), title);
        // Numbers and titles in line with the heading above, no chevron.
        list->setFlush(true);
        const QList<const Account*> targets = links.subAccounts;
        connect(list, &ui::ListTileView::tileActivated, this,
                [this, targets](int row) { openAccount(targets[row]->id); });
        reader->addBlock(list);
    }

    ReaderNavBar* bar = nullptr;
    // The bar is built only when at least one neighbour exists; otherwise showReader gets a null
    // bar.
    if (links.previous || links.next) {
        const auto navButton = [this](const Account* target, bool isNext) -> ReaderNavButton* {
            // A missing neighbour gives a null button for that side of the bar.
            if (!target)
                return nullptr;
            auto* button = new ReaderNavButton(target->reference, isNext,
                                               isNext ? ReaderNavButton::Chevron::After
                                                      : ReaderNavButton::Chevron::Before);
            button->setObjectName(isNext ? QStringLiteral("accountNext") : QStringLiteral("accountPrevious"));
            // e.g. a next account with reference "601" gets the accessible name "Compte suivant
            // 601".
            button->setAccessibleName(
                (isNext ? QStringLiteral("Compte suivant ") : QStringLiteral("Compte précédent ")) +
                target->reference);
            // The id is copied, so the handler keeps no pointer to the account.
            const QString targetId = target->id;
            connect(button, &QAbstractButton::clicked, this, [this, targetId] { openAccount(targetId); });
            return button;
        };
        bar = new ReaderNavBar(navButton(links.previous, false), navButton(links.next, true));
        bar->setObjectName(QStringLiteral("accountNavigation"));
    }
    // The title reads "Compte " followed by the reference, and the favourite control is shown.
    showReader({QStringLiteral("account"), account.id, account.title, account.reference},
               QStringLiteral("Compte ") + account.reference, Favorite::Shown, reader, bar);
}

void AccountDetailScreen::openAccount(const QString& id)
{
    // Uses replace rather than push, so moving between accounts swaps the current route instead of
    // stacking a new one.
    router().replace(RoutePaths::account(id));
}
