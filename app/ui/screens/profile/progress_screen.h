#pragma once

#include "ui/scaffold/page.h"
#include "ui/screens/profile/progress_summary.h"

#include <memory>

// The summary of the user's practice at "/profile/progress": the success
// rate, the counts of mastery states and the mastery theme by theme, all
// following the user state live. It changes nothing.
class ProgressScreen : public ui::Page {
    Q_OBJECT
public:
    explicit ProgressScreen(Providers& providers, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    void showSummary();
    QWidget* buildSummary(const ProgressSummary& summary);

    std::shared_ptr<const ContentGraph> _graph;
};
