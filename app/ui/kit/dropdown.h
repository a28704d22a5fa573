#pragma once

#include "themed.h"

#include <QComboBox>

namespace ui {

// A drop-down list drawn as a filled field (label above the chosen entry,
// wrapped, arrow at the end); its list opens like the theme's menus, rows 48
// high at least.
class Dropdown : public Themed<QComboBox> {
    Q_OBJECT
public:
    explicit Dropdown(const QString& label = {}, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    // The room of the chosen entry's text in a field `width` wide.
    double valueWidth(int width) const;
    void stylePopup();

    QString _label;
};

} // namespace ui
