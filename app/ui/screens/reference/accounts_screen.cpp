/*
 * Builds the chart-of-accounts page: a three-button view selector above a list view fed by
 * AccountTreeModel. Each corpus load clears the rows and fetches the shared AccountTree. The
 * screen keeps the view key and the expanded set, and rebuild turns them into rows, while a toggle
 * in the full view takes the model's incremental path. Taps reach toggle and open through the
 * delegate's signals.
 */
#include "accounts_screen.h"

#include "account_tree_model.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "ui/kit/elision.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/paint.h"
#include "ui/shell/kestralon_app_bar.h"
#include "ui/widgets/account_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>

namespace {
constexpr int selectorHeight = 48;
// Same order as the button labels in the constructor: the button at index i selects the key at
// index i.
const QStringList viewKeys = {AccountTree::fullView, AccountTree::classView, AccountTree::groupView};
} // namespace

AccountsViewButton::AccountsViewButton(const QString& label, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize AccountsViewButton::sizeHint() const
{
    // The width is nominal: the Ignored horizontal policy and equal stretch split the selector
    // evenly.
    return QSize(96, selectorHeight);
}

void AccountsViewButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a primary container colour in the scheme, a checked button uses primary with
    // on-primary content; unchecked buttons get no fill and on-surface content.
    const QColor background = t.colorScheme.primaryContainer.isValid() ? t.color(ColorRole::PrimaryContainer)
                                                                       : t.color(ColorRole::Primary);
    const QColor content = isChecked() && t.colorScheme.primaryContainer.isValid()
                               ? t.color(ColorRole::OnPrimaryContainer)
                           : isChecked() ? t.color(ColorRole::OnPrimary)
                                         : t.color(ColorRole::OnSurface);
    if (isChecked())
        p.fillRect(rect(), background);
    // Hover and press add a translucent layer of the content colour.
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        p.fillRect(rect(), ui::paint::withAlpha(content, layer));
    p.setFont(t.font(TextStyle::LabelLarge));
    p.setPen(content);
    p.drawText(rect(), Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8));
}

void AccountTreeView::keyPressEvent(QKeyEvent* event)
{
    auto* rows = qobject_cast<ui::AccountRowDelegate*>(itemDelegate());
    // Keys the delegate does not handle, or any key when no row is current, fall back to the
    // list's own handling.
    if (!rows || !currentIndex().isValid() || !rows->keyPressed(*event, currentIndex()))
        RowListView::keyPressEvent(event);
}

AccountsScreen::AccountsScreen(Providers& providers, const std::optional<QString>& view, QWidget* parent)
    : Page(providers, parent)
    , _view(AccountTree::viewFromKey(view))
{
    setObjectName(QStringLiteral("accountsScreen"));

    auto* search = new ui::IconButton(QStringLiteral("search"), QStringLiteral("Rechercher"));
    search->setObjectName(QStringLiteral("accountsSearch"));
    connect(search, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::search()); });
    const QString title = QStringLiteral("Plan comptable");
    auto* appBar = new KestralonAppBar(providers, title, {}, true, {search});

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("accountsViewSelector"));
    selector->setFixedHeight(selectorHeight);
    auto* buttons = new QHBoxLayout(selector);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    const QStringList labels = {QStringLiteral("Complet"), QStringLiteral("Classes"),
                                QStringLiteral("Groupes")};
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new AccountsViewButton(labels[i]);
        const QString key = viewKeys[i];
        // Each button captures its own key, so a click selects that view whatever the label reads.
        connect(button, &QAbstractButton::clicked, this, [this, key] { setView(key); });
        buttons->addWidget(button, 1);
        _viewButtons.append(button);
    }
    column->addWidget(selector);

    _model = new AccountTreeModel(this);
    _list = new AccountTreeView;
    _list->setObjectName(QStringLiteral("accountsList"));
    _list->setAccessibleName(title);
    // Titles keep to two lines.
    ui::setAllowsElision(_list);
    _list->setModel(_model);
    // The list owns the delegate, which reports taps by index; the screen maps them to row
    // numbers.
    auto* delegate = new ui::AccountRowDelegate(_list);
    _list->setItemDelegate(delegate);
    connect(delegate, &ui::AccountRowDelegate::toggleRequested, this,
            [this](const QModelIndex& index) { toggle(index.row()); });
    connect(delegate, &ui::AccountRowDelegate::openRequested, this,
            [this](const QModelIndex& index) { open(index.row()); });
    column->addWidget(_list, 1);

    setAppBar(appBar);
    setContent(content);
    // Called once the model and list exist, because corpusLoaded and rebuild use them.
    followCorpus();
}

void AccountsScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // The rows point into the previous corpus: let them go before it does.
    _model->setRows({});
    _graph = graph;
    _tree = AccountTree::of(graph);
    rebuild();
}

void AccountsScreen::setView(const QString& view)
{
    // Selecting the current view again still rebuilds but keeps the scroll position.
    const bool changed = view != _view;
    _view = view;
    rebuild();
    // Another view is another list: it opens at its top.
    if (changed)
        _list->scrollToTop();
}

void AccountsScreen::rebuild()
{
    for (int i = 0; i < _viewButtons.size(); ++i)
        _viewButtons[i]->setChecked(viewKeys[i] == _view);
    // Before any corpus there is no tree, so only the buttons' checked state changes.
    if (!_tree)
        return;
    // The expanded set survives view changes, so going back to the full view restores the open
    // nodes.
    _model->setRows(_tree->rows(_view, _expanded));
}

void AccountsScreen::toggle(int row)
{
    if (row < 0 || row >= _model->rows().size())
        return;
    const AccountTreeRow& tapped = _model->rows()[row];
    // Copied because `tapped` refers into the model's rows, which change below.
    const QString reference = tapped.account->reference;
    switch (tapped.onToggle) {
    case AccountToggle::none:
        return;
    case AccountToggle::toggle:
        // Closing keeps the descendants' own state for the next opening.
        if (tapped.expanded)
            _expanded.remove(reference);
        else
            _expanded.insert(reference);
        // A full-view toggle splices rows in the model instead of rebuilding the list.
        _model->toggleNode(row, *_tree, _expanded);
        return;
    case AccountToggle::showClass:
        // Tapping class 6, for example, leaves only {"6"} expanded, dropping the default {"1",
        // "2"}.
        _view = AccountTree::fullView;
        _expanded = {reference};
        break;
    }
    rebuild();
}

void AccountsScreen::open(int row)
{
    // Rows marked not openable do nothing: class-view rows, and non-real accounts in the full
    // view.
    if (row < 0 || row >= _model->rows().size() || !_model->rows()[row].canOpen)
        return;
    router().push(RoutePaths::account(_model->rows()[row].account->id));
}
