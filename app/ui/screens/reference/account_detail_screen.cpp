#include "account_detail_screen.h"

#include "account_neighbours.h"
#include "content_report_sender.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "reader_app_bar.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/menu.h"
#include "ui/kit/paint.h"
#include "ui/kit/text.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/report_sheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// A section title of the page; it wraps like the blocks around it.
ui::Text* sectionTitle(const QString& text)
{
    auto* title = new ui::Text(text, TextStyle::TitleMedium);
    title->setWordWrap(true);
    return title;
}

constexpr double navChevron = 18;
constexpr double navPadding = Spacing::md;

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

AccountNavButton::AccountNavButton(const QString& number, bool isNext, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _isNext(isNext)
{
    setText(number);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName((isNext ? QStringLiteral("Compte suivant ") : QStringLiteral("Compte précédent ")) +
                      number);
}

QSize AccountNavButton::sizeHint() const
{
    const ButtonStyle style = theme().outlinedButtonStyle();
    const double label = theme().lineHeight(style.label);
    return QSize(120, int(std::ceil(std::max(style.minHeight, label + 16))));
}

QSize AccountNavButton::minimumSizeHint() const
{
    return QSize(64, sizeHint().height());
}

//  ( ‹ 6011 )  or  ( 6012 › ): an outlined pill, the number cut with "…" when too long.
void AccountNavButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const ButtonStyle style = t.outlinedButtonStyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ui::paint::roundedRect(box, style.radius.value_or(-1));
    const QColor content = t.color(ColorRole::Primary);
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        p.fillPath(shape, ui::paint::withAlpha(content, layer));
    p.setPen(QPen(t.color(ColorRole::Outline), 1));
    p.drawPath(shape);

    p.setFont(t.font(style.label));
    const QFontMetricsF metrics(p.font());
    const double room = width() - 2 * navPadding - navChevron - 4;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, room);
    const double contentWidth = metrics.horizontalAdvance(label) + 4 + navChevron;
    double x = (width() - contentWidth) / 2;
    const double cy = height() / 2.0;
    if (!_isNext) {
        ui::Icon::paint(p, QRectF(x, cy - navChevron / 2, navChevron, navChevron),
                        QStringLiteral("chevron_left"), false, content);
        x += navChevron + 4;
    }
    p.setPen(content);
    p.drawText(QRectF(x, 0, metrics.horizontalAdvance(label) + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               label);
    if (_isNext)
        ui::Icon::paint(
            p, QRectF(x + metrics.horizontalAdvance(label) + 4, cy - navChevron / 2, navChevron, navChevron),
            QStringLiteral("chevron_right"), false, content);
}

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
    if (!_historyRecorded) {
        // Once per page, after the frame that first shows the account.
        _historyRecorded = true;
        const Account account = *found;
        QTimer::singleShot(0, this, [this, account] {
            providers().appStateNotifier().addHistory(QStringLiteral("account"), account.id, account.title,
                                                      account.reference);
        });
    }
}

QWidget* AccountDetailScreen::buildPage(const Account& account)
{
    AppStateNotifier& notifier = providers().appStateNotifier();

    auto* favorite = new ui::FavoriteButton(notifier, QStringLiteral("account"), account.id, account.title,
                                            account.reference);
    favorite->setObjectName(QStringLiteral("accountFavorite"));
    auto* more = new ui::IconButton(QStringLiteral("more_vert"), QStringLiteral("Plus d’options"));
    more->setObjectName(QStringLiteral("accountMenu"));
    connect(more, &QAbstractButton::clicked, this, [this, more, account] {
        auto* menu = new ui::Menu(more);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* entry = menu->addItem(QStringLiteral("Signaler une erreur"));
        entry->setData(QStringLiteral("report"));
        connect(entry, &QAction::triggered, this, [this, account] { report(account); });
        menu->popupBelow(more);
    });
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
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("accountNavigation"));
        auto* halves = new QHBoxLayout(bar);
        halves->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
        halves->setSpacing(Spacing::xs);
        for (const bool isNext : {false, true}) {
            const Account* target = isNext ? links.next : links.previous;
            if (!target) {
                auto* empty = new QWidget;
                empty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                halves->addWidget(empty, 1);
                continue;
            }
            auto* button = new AccountNavButton(target->reference, isNext);
            button->setObjectName(isNext ? QStringLiteral("accountNext") : QStringLiteral("accountPrevious"));
            const QString targetId = target->id;
            connect(button, &QAbstractButton::clicked, this, [this, targetId] { openAccount(targetId); });
            halves->addWidget(button, 1);
        }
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
