#pragma once

#include "core/content/content_graph.h"
#include "ui/scaffold/page.h"
#include "ui/screens/reference/reading_history.h"

#include <memory>

// The reading page of one guided-reading item, at "/learn/guided/:id": the
// question, the reference passage, the explained answer once the user asks
// for it, and the source. The page records the item in the history once,
// after its first frame. Its app bar stays in every state of the page.
class GuidedReadingDetailScreen : public ui::Page {
    Q_OBJECT
public:
    GuidedReadingDetailScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

    bool isAnswerRevealed() const { return _answerRevealed; }

protected:
    // A new corpus builds the reader again; a revealed answer stays revealed.
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    QWidget* buildReader(const PracticeItem& item);
    QWidget* revealRow();
    static QWidget* answerBlock(const PracticeItem& item);
    void reveal();

    QString _id;
    bool _answerRevealed = false;
    ReadingHistory _history;
    // The item shown (its graph keeps it alive) and the place of its answer,
    // which holds the reveal button until the answer replaces it.
    std::shared_ptr<const ContentGraph> _graph;
    const PracticeItem* _item = nullptr;
    QWidget* _answerSlot = nullptr;
};
