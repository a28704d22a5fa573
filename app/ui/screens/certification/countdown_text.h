#pragma once

#include "ui/kit/text.h"

// The exam's time left, bold, in the error colour under five minutes. A tick
// changes digits only, so the text keeps a fixed size, wide enough for its
// widest digits and refitted when its length or font changes: a tick then
// repaints the text alone instead of laying the page out again.
class CountdownText : public ui::Text {
    Q_OBJECT
public:
    explicit CountdownText(QWidget* parent = nullptr);

    void setRemaining(qint64 remainingSeconds);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refit();

    bool _urgent = false;
};
