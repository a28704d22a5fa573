/*
 * Builds the shared layout of a reference reading page and its two outcomes: a not-found view, or
 * a column with the app bar, an optional widget above, the reader inside the sepia scope, and an
 * optional widget below. Both outcomes go back through the same fallback route. A found item is
 * also handed to the page's one ReadingHistory.
 */
#include "reader_page.h"

#include "content_report_sender.h"
#include "report_menu_button.h"
#include "state/providers.h"
#include "ui/kit/icon_button.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/report_sheet.h"

#include <QVBoxLayout>

ReaderPage::ReaderPage(Providers& providers, const QString& backFallback, QWidget* parent)
    : Page(providers, parent)
    , _backFallback(backFallback)
{
}

void ReaderPage::showMissing(const QString& text)
{
    // The not-found view gets the same fallback as the back arrow, so leaving it lands on the same
    // page.
    showNotFound({.text = text, .fallback = _backFallback});
}

void ReaderPage::showReader(const ReaderItem& item, const QString& title, Favorite favorite, QWidget* reader,
                            QWidget* below, QWidget* above)
{
    AppStateNotifier& notifier = providers().appStateNotifier();
    // The app bar's actions keep a fixed order: reading mode first, then the star when `favorite`
    // is Shown, then the menu last.
    QList<QWidget*> actions{new ui::ReadingModeButton(notifier)};
    if (favorite == Favorite::Shown) {
        auto* star = new ui::FavoriteButton(notifier, item.contentType, item.id, item.title, item.number);
        // The object name joins the content type and a suffix, for example "account" gives
        // "accountFavorite".
        star->setObjectName(item.contentType + QStringLiteral("Favorite"));
        actions << star;
    }
    // `item` is captured by value, so the report sheet names the item this call showed even if
    // `item` was a temporary.
    auto* more = reportMenuButton(this, [this, item] {
        ui::showReportSheet(this, item.id, item.title, item.contentType, contentReportSender(providers()));
    });
    more->setObjectName(item.contentType + QStringLiteral("Menu"));
    actions << more;
    auto* appBar = new ReaderAppBar(title, actions);
    connect(appBar, &ReaderAppBar::backRequested, this, [this] { goBack(_backFallback); });

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    if (above)
        layout->addWidget(above);
    // Sepia is for the reader alone: what stays under it keeps the page's theme.
    layout->addWidget(new ui::SepiaReaderScope(notifier, reader), 1);
    if (below)
        layout->addWidget(below);
    setContent(page);
    // showReader may run again when the page is rebuilt; recordOnce ignores every call after the
    // first.
    _history.recordOnce(this, notifier, item.contentType, item.id, item.title, item.number);
}
