/*
 * Reading page for one reference text. When the corpus loads, the page looks up the text by id and
 * shows a missing message when there is none. Otherwise it stacks a heading, the body and the
 * source, separated by equal gaps, with previous and next buttons leading to the neighbouring
 * items of graph.textItems. textKindLabel turns a stored kind into its French heading label.
 */
#include "text_reader_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "reader_nav_bar.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"

namespace {

constexpr int blockGap = Spacing::xl;

} // namespace

QString textKindLabel(const QString& kind)
{
    // Built once on first call. value(kind, kind) falls back to the stored kind, so "annexe" reads
    // "annexe".
    static const QHash<QString, QString> labels = {
        {QStringLiteral("article"), QStringLiteral("Article")},
        {QStringLiteral("definition"), QStringLiteral("Définition")},
        {QStringLiteral("section"), QStringLiteral("Section")},
        {QStringLiteral("chapitre"), QStringLiteral("Chapitre")},
        {QStringLiteral("titre"), QStringLiteral("Titre")},
        {QStringLiteral("sous-section"), QStringLiteral("Sous-section")},
    };
    return labels.value(kind, kind);
}

TextReaderScreen::TextReaderScreen(Providers& providers, const QString& id, QWidget* parent)
    : ReaderPage(providers, RoutePaths::reference(QStringLiteral("textes")), parent)
    , _id(id)
{
    setObjectName(QStringLiteral("textReaderScreen"));
    followCorpus();
}

void TextReaderScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // textItemById gives null for an unknown id.
    const TextItem* found = graph->textItemById(_id);
    if (!found) {
        showMissing(QStringLiteral("Contenu introuvable"));
        return;
    }
    showPage(*found, *graph);
}

void TextReaderScreen::showPage(const TextItem& text, const ContentGraph& graph)
{
    auto* reader = new ui::ReaderList;
    reader->addBlock(
        new ui::ReaderHeading(text.title, textKindLabel(text.kind), text.sectionTitle, QString()));
    reader->addGap(blockGap);
    reader->addBlock(new ui::ReaderBody(text.body.toString(), QStringLiteral("Texte de référence")));
    reader->addGap(blockGap);
    reader->addBlock(new ui::SourceBlock(text.reference, text.reviewStatus));

    // Corpus order across the whole list: kinds and sections do not matter.
    const QList<TextItem>& texts = graph.textItems;
    // The text's position in the whole corpus list, found by id.
    const auto at =
        std::find_if(texts.begin(), texts.end(), [&](const TextItem& t) { return t.id == text.id; });
    const qsizetype index = at - texts.begin();
    // Returns null for a target outside the list, so the first text gets no "Précédent" and the
    // last no "Suivant".
    const auto navButton = [this, &texts](qsizetype target, bool isNext) -> ReaderNavButton* {
        if (target < 0 || target >= texts.size())
            return nullptr;
        auto* button = new ReaderNavButton(isNext ? QStringLiteral("Suivant") : QStringLiteral("Précédent"),
                                           isNext, ReaderNavButton::Chevron::Before);
        button->setObjectName(isNext ? QStringLiteral("textNext") : QStringLiteral("textPrevious"));
        // The id is copied out so that the click handler does not hold a reference into the list.
        const QString targetId = texts[target].id;
        connect(button, &QAbstractButton::clicked, this,
                [this, targetId] { router().replace(RoutePaths::text(targetId)); });
        return button;
    };
    ReaderNavButton* previous = navButton(index - 1, false);
    ReaderNavButton* next = navButton(index + 1, true);
    ReaderNavBar* bar = nullptr;
    // The bar exists only when at least one neighbour does; with a single text, none is shown.
    if (previous || next) {
        bar = new ReaderNavBar(previous, next);
        bar->setObjectName(QStringLiteral("textNavigation"));
    }
    // Unlike the statement page, this one shows the favourite control.
    showReader({QStringLiteral("text"), text.id, text.title, {}}, text.title, Favorite::Shown, reader, bar);
}
