#pragma once

#include "core/content/content_graph.h"
#include "reader_page.h"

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
class StatementViewScreen : public ReaderPage {
    Q_OBJECT
public:
    StatementViewScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    void showPage(const FinancialStatement& statement);
    void showTable(bool table);

    QString _id;
    bool _table = false;
    FinancialStatement _statement;
    ui::SegmentedControl* _selector = nullptr;
    QStackedWidget* _views = nullptr;
};
