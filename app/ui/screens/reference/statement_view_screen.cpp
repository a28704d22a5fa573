#include "statement_view_screen.h"

#include "content_report_sender.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "report_menu_button.h"
#include "state/providers.h"
#include "statement_section_tile.h"
#include "statement_table.h"
#include "ui/kit/card.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/reading_mode.h"
#include "ui/widgets/report_sheet.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int viewMargin = Spacing::md;

//  [doc]  Source
//         sourceRef
QWidget* sourceCard(const QString& sourceRef)
{
    auto* card = new ui::Card;
    card->setObjectName(QStringLiteral("statementSource"));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::md);
    layout->addWidget(new ui::IconView(QStringLiteral("description")), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    texts->addWidget(new ui::Text(QStringLiteral("Source"), TextStyle::BodyLarge));
    auto* source = new ui::Text(sourceRef, TextStyle::BodyMedium);
    source->setColorRole(ColorRole::MutedText);
    source->setWordWrap(true);
    source->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(source);
    layout->addLayout(texts, 1);
    card->add(row);
    return card;
}

// A scrolling view with the outer margin of both statement views.
ui::ScrollArea* scrolling(QWidget* column, const QString& name)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(viewMargin, viewMargin, viewMargin, viewMargin);
    layout->setSpacing(0);
    layout->addWidget(column);
    layout->addStretch(1);
    auto* scroll = new ui::ScrollArea(content);
    scroll->setObjectName(name);
    return scroll;
}

QWidget* readableView(const FinancialStatement& statement)
{
    auto* column = new QWidget;
    auto* sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    for (const StatementSection& section : statement.sections)
        sections->addWidget(new StatementSectionTile(section));
    if (!statement.sourceRef.isEmpty()) {
        sections->addSpacing(Spacing::md);
        sections->addWidget(sourceCard(statement.sourceRef));
    }
    return scrolling(column, QStringLiteral("statementReadable"));
}

} // namespace

StatementViewScreen::StatementViewScreen(Providers& providers, const QString& id, QWidget* parent)
    : Page(providers, parent)
    , _id(id)
{
    setObjectName(QStringLiteral("statementViewScreen"));
    followCorpus();
}

void StatementViewScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    const FinancialStatement* found = graph->statementById(_id);
    if (!found) {
        auto* missing = new ui::Text(QStringLiteral("État introuvable"), TextStyle::BodyLarge);
        missing->setAlignment(Qt::AlignCenter);
        setContent(missing);
        return;
    }
    setContent(buildPage(*found));
    _history.recordOnce(this, providers().appStateNotifier(), QStringLiteral("statement"), found->id,
                        found->title);
}

QWidget* StatementViewScreen::buildPage(const FinancialStatement& statement)
{
    AppStateNotifier& notifier = providers().appStateNotifier();
    const QString id = statement.id;
    const QString title = statement.title;
    auto* more = reportMenuButton(this, [this, id, title] {
        ui::showReportSheet(this, id, title, QStringLiteral("statement"), contentReportSender(providers()));
    });
    more->setObjectName(QStringLiteral("statementMenu"));
    auto* appBar = new ReaderAppBar(title, {new ui::ReadingModeButton(notifier), more});
    connect(appBar, &ReaderAppBar::backRequested, this, &StatementViewScreen::back);

    _selector = new ui::SegmentedControl({QStringLiteral("Vue lisible"), QStringLiteral("Tableau")});
    _selector->setObjectName(QStringLiteral("statementViewSelector"));
    connect(_selector, &ui::SegmentedControl::segmentChosen, this,
            [this](int index) { showTable(index == 1); });
    auto* selectorRow = new QWidget;
    auto* selectorLayout = new QHBoxLayout(selectorRow);
    selectorLayout->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::xs, Spacing::xs);
    selectorLayout->addWidget(_selector);

    _views = new QStackedWidget;
    _views->addWidget(readableView(statement));
    _statement = statement;

    auto* reader = new QWidget;
    auto* readerLayout = new QVBoxLayout(reader);
    readerLayout->setContentsMargins(0, 0, 0, 0);
    readerLayout->setSpacing(0);
    readerLayout->addWidget(selectorRow);
    readerLayout->addWidget(_views, 1);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(appBar);
    pageLayout->addWidget(new ui::SepiaReaderScope(notifier, reader), 1);
    showTable(_table);
    return page;
}

void StatementViewScreen::showTable(bool table)
{
    _table = table;
    // The table is built when first asked for: most readers never open it.
    if (table && _views->count() == 1)
        _views->addWidget(scrolling(new StatementTable(_statement), QStringLiteral("statementTableView")));
    _selector->setSelectedIndex(table ? 1 : 0);
    _views->setCurrentIndex(table ? 1 : 0);
}

void StatementViewScreen::back()
{
    if (router().canPop())
        router().pop();
    else
        router().go(RoutePaths::reference(QStringLiteral("etats")));
}
