#pragma once

#include "core/theme/color_role.h"
#include "themed.h"

#include <QAbstractButton>

class QHBoxLayout;

namespace ui {

class IconView;
class Text;

// One row of a short settings list: an optional leading icon, a title, an
// optional second line, and at its end an optional value text and/or icon.
// Texts wrap rather than being cut. A tappable row takes clicks, Space and
// Return; a row that is not stays out of the keyboard order.
//
//  |16| icon 24 |16| title / subtitle |16| value | trailing icon |16|   8 above and below, at least 56 tall
class ListRow : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit ListRow(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    // A leading icon (Material Symbols name) in a colour of the theme.
    void setLeadingIcon(const QString& name, ColorRole role = ColorRole::OnSurfaceVariant,
                        bool filled = false);
    IconView* leadingIcon() const { return _leading; }
    // A text at the end of the row (a setting's value).
    void setValue(const QString& value);
    QString value() const;
    // An icon at the end of the row; 0: the theme's icon size.
    void setTrailingIcon(const QString& name, double size = 0);
    IconView* trailingIcon() const { return _trailing; }
    void setTappable(bool tappable);
    bool isTappable() const { return _tappable; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool hitButton(const QPoint& pos) const override { return _tappable && rect().contains(pos); }

private:
    QHBoxLayout* _row;
    IconView* _leading;
    Text* _title;
    Text* _subtitle;
    Text* _value;
    IconView* _trailing;
    bool _tappable = true;
};

} // namespace ui
