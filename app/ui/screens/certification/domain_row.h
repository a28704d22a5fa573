#pragma once

#include "core/certification/domain_scores.h"
#include "ui/kit/themed.h"

#include <QWidget>

namespace ui {
class IconView;
class Text;
} // namespace ui

// One domain of the eligibility list: a check (complete) or an empty circle,
// the label, and "À terminer" or the rounded score.
class DomainRow : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit DomainRow(Domain domain, QWidget* parent = nullptr);
    void setScore(const DomainScore& score);

private:
    ui::IconView* _mark;
    ui::Text* _trailing;
};
