#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

// The "EXEMPLE" strip across the top-right corner of a sample certificate:
// turned 0.5 radian clockwise about its centre, 16 below the top, its right
// end 32 beyond the right edge, where its parent cuts it off (distances at
// 100 % text, growing with the text size). It covers its
// parent and lets every click through.
class ExampleRibbon : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit ExampleRibbon(QWidget* parent);

    static constexpr double angle = 0.5;
    static constexpr int top = 16;
    static constexpr int overhang = 32;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
};
