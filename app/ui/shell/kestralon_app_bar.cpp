/*
 * Holds two widgets. AppBarAvatar is a button painted as a gradient diamond holding the profile's
 * initials, or a person icon without them. KestralonAppBar lays out one row: an optional back
 * arrow, the title with an optional subtitle, the avatar (only when there is no back arrow), then
 * the screen's actions. The bar seeds the avatar from the app state and updates it only when the
 * profile changes. Taps on the back arrow and avatar go to the router. Its height is the larger of
 * the theme's bar height and what its content asks for.
 */
#include "kestralon_app_bar.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "initials.h"
#include "page_chrome.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/elided_text.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int titleInset = Spacing::md;
constexpr int avatarGap = Spacing::xs;
constexpr double initialsSize = 12;
constexpr double personIconSize = 16;
const QColor gradientStart = QColor::fromRgb(0x7C4DFF);
const QColor gradientEnd = QColor::fromRgb(0x2979FF);
} // namespace

AppBarAvatar::AppBarAvatar(QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setObjectName(QStringLiteral("appBarAvatar"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Profil"));
    // Fixed at the hint, 34 + 2·7 = 48 each way, so the turned, rounded square fits inside the
    // widget.
    setFixedSize(sizeHint());
}

QSize AppBarAvatar::sizeHint() const
{
    return QSize(side + 2 * overhang, side + 2 * overhang);
}

void AppBarAvatar::setProfile(const std::optional<UserProfile>& profile)
{
    // Signing out clears the initials, and paintEvent then draws the person icon instead.
    _initials = profile ? KestralonAppBar::_initials(*profile) : QString();
    setText(_initials);
    update();
}

//  A 34 × 34 rounded square turned by 45°, its gradient running from the
//  top-left to the bottom-right corner of the square before the turn; the
//  content is drawn upright at the centre.
void AppBarAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Pressed adds white at alpha 40 and hovered at 25. Otherwise the invalid QColor means no
    // overlay.
    paintDiamond(painter, centre,
                 isDown() || underMouse() ? QColor(255, 255, 255, isDown() ? 40 : 25) : QColor());

    // The upright square inside the diamond: the initials stay within it.
    const double inner = side / std::sqrt(2.0);
    const QRectF box(centre.x() - inner / 2, centre.y() - inner / 2, inner, inner);
    if (_initials.isEmpty()) {
        ui::Icon::paint(painter,
                        QRectF(centre.x() - personIconSize / 2, centre.y() - personIconSize / 2,
                               personIconSize, personIconSize),
                        QStringLiteral("person"), false, Qt::white);
        return;
    }
    QFont font = theme().font(TextStyle::LabelMedium);
    // Maps LabelMedium's size onto 12. A 14 style gets 12/14 of its point size; a style with no
    // size is taken as 12 and left unchanged.
    font.setPointSizeF(font.pointSizeF() * initialsSize /
                       theme().style(TextStyle::LabelMedium).fontSize.value_or(12));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // Large text sizes would spill out of the diamond: shrink the letters to
    // fit it, then centre what they draw.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(_initials);
    // Ink 30 wide in a 24-wide box gives fit 0.8 and shrinks the font by that. fit never enlarges
    // the letters.
    const double fit = std::min(box.width() / ink.width(), box.height() / ink.height());
    if (fit < 1)
        font.setPointSizeF(font.pointSizeF() * fit);
    const QRectF drawn = QFontMetricsF(font).tightBoundingRect(_initials);
    painter.setFont(font);
    // The clip keeps any rounding leftovers of the shrunk text inside the box.
    painter.setClipRect(box);
    painter.setPen(Qt::white);
    // Centres the actual ink, not the advance box: subtracting the tight bounds' centre moves it
    // onto the box's centre.
    painter.drawText(box.center() - drawn.center(), _initials);
}

void AppBarAvatar::paintDiamond(QPainter& painter, const QPointF& centre, const QColor& overlay)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Rotating about the centre turns the square in place. save and restore keep the transform out
    // of the caller's later drawing.
    painter.translate(centre);
    painter.rotate(45);
    const QRectF square(-side / 2.0, -side / 2.0, side, side);
    QLinearGradient gradient(square.topLeft(), square.bottomRight());
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientEnd);
    QPainterPath path;
    path.addRoundedRect(square, radius, radius);
    painter.fillPath(path, gradient);
    if (overlay.isValid())
        painter.fillPath(path, overlay);
    painter.restore();
}

QString KestralonAppBar::_initials(const UserProfile& profile)
{
    return initialsOfName(profile.name);
}

KestralonAppBar::KestralonAppBar(Providers& providers, const QString& title, const QString& subtitle,
                                 bool showBack, const QList<QWidget*>& actions, QWidget* parent)
    : Themed<QWidget>(parent)
    , _providers(providers)
    , _layout(new QHBoxLayout(this))
    // The greeting carries the user's first name, as long as it was typed.
    , _title(new ui::ElidedText(title, TextStyle::HeadlineMedium))
{
    markAsAppBar(this);
    setObjectName(QStringLiteral("kestralonAppBar"));
    // With a back arrow the row starts at xxs, and the spacing after the arrow places the title.
    // Without one, the title starts at titleInset.
    _layout->setContentsMargins(showBack ? Spacing::xxs : titleInset, 0, 0, 0);
    _layout->setSpacing(0);

    if (showBack) {
        _backButton = new ui::IconButton(QStringLiteral("arrow_back"), QStringLiteral("Retour"));
        markAsBackButton(_backButton);
        _backButton->setObjectName(QStringLiteral("appBarBack"));
        _backButton->setColorRole(ColorRole::OnSurface);
        connect(_backButton, &QAbstractButton::clicked, this, &KestralonAppBar::back);
        _layout->addWidget(_backButton);
        _layout->addSpacing(titleInset + Spacing::xxs);
    }

    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    _title->setObjectName(QStringLiteral("appBarTitle"));
    // The stretches above and below centre the title and subtitle vertically in the bar.
    titles->addStretch();
    titles->addWidget(_title);
    if (!subtitle.isEmpty()) {
        _subtitle = new ui::Text(subtitle, TextStyle::BodyMedium);
        _subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
        _subtitle->setColorRole(ColorRole::MutedText);
        titles->addWidget(_subtitle);
    }
    titles->addStretch();
    // Stretch 1 gives the titles all spare width, pushing the avatar and actions to the end.
    _layout->addLayout(titles, 1);

    if (!showBack) {
        _avatar = new AppBarAvatar;
        connect(_avatar, &QAbstractButton::clicked, this,
                [this] { _providers.router().go(RoutePaths::profile()); });
        _layout->addWidget(_avatar);
        // The gap is counted from the square's own box, inside the turned shape's overhang.
        _layout->addSpacing(avatarGap - AppBarAvatar::overhang);
        AppStateNotifier& notifier = _providers.appStateNotifier();
        // Seeded from the current state; the connection below only reacts to later changes.
        _avatar->setProfile(notifier.state().profile);
        connect(&notifier, &AppStateNotifier::stateChanged, this,
                [this](const AppState& state, const AppState& previous) {
                    // Only a profile change touches the avatar; other state changes leave it as it
                    // is.
                    if (state.profile != previous.profile)
                        _avatar->setProfile(state.profile);
                });
    }
    for (QWidget* action : actions)
        _layout->addWidget(action);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Runs the same geometry and repaint step as a theme change, so the first layout sees the
    // bar's height.
    themeChanged();
}

void KestralonAppBar::setTitle(const QString& title)
{
    _title->setFull(title);
}

QString KestralonAppBar::title() const
{
    return _title->full();
}

void KestralonAppBar::back()
{
    Router& router = _providers.router();
    // With nothing to pop, back goes to the home route instead of doing nothing.
    if (router.canPop())
        router.pop();
    else
        router.go(RoutePaths::home());
}

QSize KestralonAppBar::sizeHint() const
{
    // The theme's bar height; large text may ask for more rather than be cut.
    const int content = _layout->sizeHint().height();
    // A theme height of 56.4 gives 57, but content needing 72 gets 72. minimumSizeHint returns the
    // same, so a layout cannot squeeze the bar below it.
    return QSize(_layout->sizeHint().width(), std::max(int(std::ceil(theme().appBarHeight())), content));
}

void KestralonAppBar::themeChanged()
{
    updateGeometry();
    update();
}

void KestralonAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color(theme().components.appBar.background));
}
