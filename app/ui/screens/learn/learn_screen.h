#pragma once

#include "ui/scaffold/page.h"

#include <QWidget>

namespace learn {
class PracticeRow;
}

// The page at "/learn": the day's card and one row per kind of practice, then
// the progress row. It changes nothing: every entry pushes its page above it.
class LearnScreen : public ui::Page {
    Q_OBJECT
public:
    explicit LearnScreen(Providers& providers, QWidget* parent = nullptr);

    // "Erreurs à revoir", with " (N)" when N exercises are to review.
    static QString errorsTitle(int toReview);

private:
    void showState(const AppState& state);

    learn::PracticeRow* _errors;
    QString _startPath;
};
