#pragma once

#include "core/certification/domain_scores.h"
#include "ui/scaffold/page.h"

#include <QList>

#include <memory>

namespace ui {
class Text;
}
class DomainRow;

// The entry to the final exam at "/learn/certification": how many of the
// eight domains are complete, each domain's score from the mastered
// exercises of its theme (live), the sample certificate and the start button.
class CertificationEligibilityScreen : public ui::Page {
    Q_OBJECT
public:
    explicit CertificationEligibilityScreen(Providers& providers, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    QWidget* buildList();
    void showScores();

    std::shared_ptr<const ContentGraph> _graph;
    ui::Text* _header = nullptr;
    QList<DomainRow*> _rows;
};
