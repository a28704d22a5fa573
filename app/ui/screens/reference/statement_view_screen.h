#pragma once

#include "core/content/content_graph.h"
#include "reading_history.h"
#include "ui/scaffold/page.h"

#include <memory>

class QStackedWidget;

namespace ui {
class SegmentedControl;
}

// The page of one financial statement, at "/reference/etats/:id": read as
// sections that open and close ("Vue lisible") or as a table of codes and
// labels ("Tableau"). The page records the statement in the history once,
// after its first frame; it starts readable and keeps the chosen view while
// it lives.
class StatementViewScreen : public ui::Page {
    Q_OBJECT
public:
    StatementViewScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    QWidget* buildPage(const FinancialStatement& statement);
    void showTable(bool table);
    void back();

    QString _id;
    bool _table = false;
    FinancialStatement _statement;
    ReadingHistory _history;
    ui::SegmentedControl* _selector = nullptr;
    QStackedWidget* _views = nullptr;
};
