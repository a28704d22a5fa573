#pragma once

#include "data/models/app_state.h"
#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <optional>

class Providers;
class QPainter;
class QHBoxLayout;

namespace ui {
class IconButton;
class ElidedText;
class Text;
} // namespace ui

// The signed-in user's initials (or a person icon when signed out) in a small
// diamond with a violet-to-blue gradient; a tap leads to the profile.
class AppBarAvatar : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit AppBarAvatar(QWidget* parent = nullptr);

    void setProfile(const std::optional<UserProfile>& profile);
    // Empty when signed out.
    QString initials() const { return _initials; }
    QSize sizeHint() const override;

    // The turned, gradient-filled square centred on `centre` (the profile
    // page's avatar is the same diamond).
    static void paintDiamond(QPainter& painter, const QPointF& centre, const QColor& overlay = {});

    static constexpr int side = 34;
    static constexpr int radius = 9;
    // The turned square reaches this far beyond its 34 × 34 box on each side.
    static constexpr int overhang = 7;

protected:
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override { updateGeometry(); }

private:
    QString _initials;
};

// The app bar of the top-level screens: a title and an optional subtitle at
// the start, then either a back arrow (back mode) or the user's avatar, and
// the screen's actions at the end.
class KestralonAppBar : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    KestralonAppBar(Providers& providers, const QString& title, const QString& subtitle = {},
                    bool showBack = false, const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

    static QString _initials(const UserProfile& profile);

    // The greeting of the home screen follows the signed-in user.
    void setTitle(const QString& title);
    QString title() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override;

private:
    void back();

    Providers& _providers;
    QHBoxLayout* _layout;
    ui::IconButton* _backButton = nullptr;
    AppBarAvatar* _avatar = nullptr;
    ui::ElidedText* _title;
    ui::Text* _subtitle = nullptr;
};
