#pragma once

#include "core/content/content_graph.h"
#include "reader_page.h"

#include <memory>

// The French label of a text's kind ("definition" → "Définition"); a kind
// outside the known ones reads as stored.
QString textKindLabel(const QString& kind);

// The reading page of one reference text, at "/reference/textes/:id": the
// text under its kind and section, its source, and the previous and next
// texts of the corpus, which replace the page. The page records the text in
// the history once, after its first frame.
class TextReaderScreen : public ReaderPage {
    Q_OBJECT
public:
    TextReaderScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    void showPage(const TextItem& text, const ContentGraph& graph);

    QString _id;
};
