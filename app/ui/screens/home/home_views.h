#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QWidget>

namespace home {

// A full-width tinted bar with rounded corners that reads like a search
// field; a tap leads to the search page.
class SearchBarButton : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit SearchBarButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static inline const QString placeholder = QStringLiteral("Compte, article, mot…");

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }
};

// One shortcut: an icon over its label in a card with corners of 14; the
// whole card is the tap target.
class ShortcutCard : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    ShortcutCard(const QString& iconName, const QString& label, QWidget* parent = nullptr);
    // The height the content needs at a width.
    int contentHeight(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _iconName;
};

// The four shortcut cards, in a grid or a wrapping flow. It is as tall as its
// rows and does not scroll by itself.
class Shortcuts : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit Shortcuts(QWidget* parent = nullptr);

    void setArrangement(bool grid, int columns);
    bool isGrid() const { return _grid; }
    int columns() const { return _grid ? 2 : _columns; }
    const QList<ShortcutCard*>& cards() const { return _cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void themeChanged() override;

private:
    // The cards' rectangles for a width.
    QList<QRect> place(int width) const;

    QList<ShortcutCard*> _cards;
    bool _grid = false;
    int _columns = 2;
};

// A card with a leading icon, a title and a subtitle, and an optional widget
// at its end. The title wraps; the subtitle wraps or keeps to one line (cut
// with "…").
class TileCard : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    TileCard(const QString& iconName, const QString& title, QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString subtitle() const { return _subtitle; }
    void setSubtitleWraps(bool wraps);
    void setTrailing(QWidget* trailing);
    // Taps on the card itself do nothing (the trailing button acts).
    void setCardTappable(bool tappable);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void themeChanged() override;
    // The trailing widget asked for another size.
    bool event(QEvent* event) override;

private:
    struct Geometry {
        QRectF icon;
        QRectF title;
        QRectF subtitle;
        QRect trailing;
        int height = 0;
    };
    Geometry geometryFor(int width) const;
    Geometry measure(int width) const;
    // Drops the geometries measured (the texts, the trailing widget or the
    // theme changed) and places the trailing widget anew.
    void remeasure();
    void allowSubtitleElision();

    QString _iconName;
    QString _subtitle;
    bool _wraps = false;
    bool _tappable = true;
    QWidget* _trailing = nullptr;
    // By width, for the title they were measured with: a layout pass asks for
    // the same few widths again and again (size hint, height for width,
    // resize, paint), and each measure wraps the texts.
    mutable QHash<int, Geometry> _measured;
    mutable QString _measuredTitle;
};

} // namespace home
