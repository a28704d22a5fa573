#pragma once

#include "core/theme/color_role.h"
#include "themed.h"

#include <QAbstractButton>
#include <optional>

namespace ui {

// A labelled button, painted from the theme's button styles.
class Button : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    enum class Variant { Filled, Outlined, Text, Raised };

    explicit Button(const QString& text = {}, Variant variant = Variant::Filled, QWidget* parent = nullptr);

    Variant variant() const { return _variant; }
    void setVariant(Variant variant);
    // A leading icon (Material Symbols name), 18 wide.
    void setIconName(const QString& name);
    QString iconName() const { return _iconName; }
    // A full-colour image (an SVG resource) as the leading icon, fitted in the
    // same 18 × 18 box and not tinted.
    void setIconImage(const QString& svgPath);
    QString iconImage() const { return _iconImage; }
    // Label colour in place of the variant's (a destructive action in Error).
    void setContentColorRole(ColorRole role);
    // Busy: a small progress ring (16 × 16, stroke 2) in place of the icon.
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    // Background in place of the variant's (the chosen half of a pair).
    void setContainerColorRole(std::optional<ColorRole> role);
    // Overrides the style's full-width rule: true fills the available width.
    void setExpanding(bool expanding);

    ButtonStyle buttonStyle() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    void applySizePolicy();

    Variant _variant;
    QString _iconName;
    QString _iconImage;
    std::optional<ColorRole> _contentRole;
    std::optional<ColorRole> _containerRole;
    std::optional<bool> _expanding;
    bool _busy = false;
};

} // namespace ui
