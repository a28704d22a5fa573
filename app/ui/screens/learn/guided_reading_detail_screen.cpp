/*
 * Shows one guided-reading item as a reader page: the question, an optional reference text, a slot
 * holding either the reveal button or the explained answer, then the source. corpusLoaded looks
 * the item up by id and shows a not-found state when it is missing. Otherwise it rebuilds the
 * reader and records the visit. reveal swaps the slot's button for the answer in place.
 * `_answerRevealed` outlives rebuilds, so a later corpus shows the answer directly.
 */
#include "guided_reading_detail_screen.h"

#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "guided_reading_texts.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reading_mode.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int blockGap = Spacing::xl;
const QString answerTitle = QStringLiteral("Réponse expliquée");

} // namespace

GuidedReadingDetailScreen::GuidedReadingDetailScreen(Providers& providers, const QString& id, QWidget* parent)
    : Page(providers, parent)
    , _id(id)
{
    setObjectName(QStringLiteral("guidedReadingDetailScreen"));
    auto* bar = new ReaderAppBar(QStringLiteral("Lecture guidée"),
                                 {new ui::ReadingModeButton(providers.appStateNotifier())});
    connect(bar, &ReaderAppBar::backRequested, this, [this] { goBack(RoutePaths::guidedReadings()); });
    setAppBar(bar);
    // Escape leaves the page like its back arrow (a sheet open over it takes Escape first).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Signal-to-signal connection: Escape fires the same backRequested as the arrow, and the
    // widget-with-children context limits it to when focus is inside this page.
    connect(escape, &QShortcut::activated, bar, &ReaderAppBar::backRequested);
    followCorpus();
}

void GuidedReadingDetailScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // Held because _item points into this graph; releasing the graph would leave _item dangling.
    _graph = graph;
    _item = graph->practiceItemById(_id);
    // Cleared first so that on the not-found path it never refers to the previous reader's slot;
    // buildReader sets it again.
    _answerSlot = nullptr;
    if (!_item) {
        showNotFound({.text = QStringLiteral("Contenu introuvable"),
                      .fallback = RoutePaths::guidedReadings(),
                      .title = QStringLiteral("Lecture guidée")});
        return;
    }
    setContent(new ui::SepiaReaderScope(providers().appStateNotifier(), buildReader(*_item)));
    _history.recordOnce(this, providers().appStateNotifier(), QStringLiteral("guided"), _item->id,
                        _item->question);
}

QWidget* GuidedReadingDetailScreen::buildReader(const PracticeItem& item)
{
    auto* reader = new ui::ReaderList;
    reader->addBlock(new ui::ReaderHeading(item.question, QStringLiteral("Lecture guidée")));
    if (!item.context.isEmpty()) {
        reader->addGap(blockGap);
        reader->addBlock(new ui::ReaderBody(item.context.toString(), QStringLiteral("Texte de référence")));
    }
    reader->addGap(blockGap);
    _answerSlot = new QWidget;
    _answerSlot->setObjectName(QStringLiteral("guidedAnswer"));
    auto* slot = new QVBoxLayout(_answerSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    // A reader built after a reveal, for example on a new corpus, shows the answer at once instead
    // of the button.
    slot->addWidget(_answerRevealed ? answerBlock(item) : revealRow());
    reader->addBlock(_answerSlot);
    reader->addGap(blockGap);
    reader->addBlock(new ui::SourceBlock(guided::sourceText(item), item.reviewStatus));
    return reader;
}

QWidget* GuidedReadingDetailScreen::revealRow()
{
    auto* show = new ui::Button(QStringLiteral("Voir la réponse"), ui::Button::Variant::Filled);
    show->setObjectName(QStringLiteral("guidedReveal"));
    connect(show, &QAbstractButton::clicked, this, &GuidedReadingDetailScreen::reveal);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(show);
    // The stretch keeps the button at its natural width on the left.
    layout->addStretch(1);
    return row;
}

QWidget* GuidedReadingDetailScreen::answerBlock(const PracticeItem& item)
{
    return new ui::TeachingBlock(guided::explainedAnswer(item), answerTitle);
}

void GuidedReadingDetailScreen::reveal()
{
    // Makes a repeated call a no-op, so the slot never receives a second answer block.
    if (_answerRevealed)
        return;
    _answerRevealed = true;
    QLayoutItem* row = _answerSlot->layout()->takeAt(0);
    // Checked before hiding, since hiding the focused button moves focus away.
    const bool hadFocus = row->widget()->isAncestorOf(QApplication::focusWidget());
    // The button is the sender of this call: it goes once control is back in
    // the event loop.
    row->widget()->hide();
    row->widget()->deleteLater();
    delete row;
    QWidget* answer = answerBlock(*_item);
    _answerSlot->layout()->addWidget(answer);
    // The keyboard stays where the user was reading: on the answer, brought
    // into view, not on the next control further down.
    if (hadFocus) {
        // ClickFocus lets the answer hold focus without joining the tab chain, and the accessible
        // name gives assistive tools the block's title when focus lands there.
        answer->setFocusPolicy(Qt::ClickFocus);
        answer->setAccessibleName(answerTitle);
        answer->setFocus(Qt::OtherFocusReason);
    }
}
