#pragma once

#include "themed.h"

#include <QWidget>

namespace ui {

// A thin determinate bar: the filled part in the primary colour over the
// highest container colour.
class ProgressBar : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit ProgressBar(double value = 0, int thickness = 3, QWidget* parent = nullptr);

    // Between 0 and 1.
    double value() const { return _value; }
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double _value;
};

} // namespace ui
