#pragma once

#include "themed.h"

#include <QComboBox>

namespace ui {

// A drop-down list drawn as a filled field (label above the chosen entry,
// arrow at the end); its list is the stock pop-up in the theme's palette.
class Dropdown : public Themed<QComboBox> {
    Q_OBJECT
public:
    explicit Dropdown(const QString& label = {}, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    QString _label;
};

} // namespace ui
