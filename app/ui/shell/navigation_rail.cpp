#include "navigation_rail.h"

#include "navigation_destination.h"
#include "shell_destinations.h"
#include "symbol_icon.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int headerSide = 12;
constexpr int headerVertical = 24;
constexpr int trailingGap = 24;
} // namespace

NavigationRail::NavigationRail(QWidget* parent) : QWidget(parent), _group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("navigationRail"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("railHeader"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(headerSide, headerVertical, headerSide, headerVertical);
    _title = new QLabel(QStringLiteral("TALVORIN"));
    _title->setObjectName(QStringLiteral("railTitle"));
    _logo = new QLabel;
    _logo->setObjectName(QStringLiteral("railLogo"));
    _logo->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(_title);
    headerLayout->addWidget(_logo);
    layout->addWidget(header);

    _group->setExclusive(true);
    for (std::size_t i = 0; i < shellDestinations.size(); ++i) {
        const ShellDestination& d = shellDestinations[i];
        auto* destination = new NavigationDestination(QString::fromUtf16(d.label), QString::fromUtf16(d.icon));
        _group->addButton(destination, int(i));
        _destinations.append(destination);
        layout->addWidget(destination);
    }
    // Only a click selects: the shell then goes to the route and highlights
    // from the new path.
    connect(_group, &QButtonGroup::idClicked, this, &NavigationRail::destinationSelected);

    layout->addSpacing(trailingGap);
    _profile = new QToolButton;
    _profile->setObjectName(QStringLiteral("railProfileButton"));
    _profile->setToolTip(QStringLiteral("Profil et réglages"));
    _profile->setAccessibleName(QStringLiteral("Profil et réglages"));
    _profile->setAutoRaise(true);
    _profile->setCursor(Qt::PointingHandCursor);
    connect(_profile, &QToolButton::clicked, this, &NavigationRail::profileRequested);
    layout->addWidget(_profile, 0, Qt::AlignHCenter);
    layout->addStretch();

    refresh();
}

void NavigationRail::setExtended(bool extended)
{
    if (_extended == extended)
        return;
    _extended = extended;
    refresh();
}

void NavigationRail::setSelectedIndex(int index)
{
    if (QAbstractButton* button = _group->button(index))
        button->setChecked(true);
}

int NavigationRail::selectedIndex() const { return _group->checkedId(); }

void NavigationRail::setTheme(const AppTheme& theme)
{
    _theme = theme;
    refresh();
}

void NavigationRail::refresh()
{
    const NavigationRailStyle style = _theme.components.navigationRail.value_or(NavigationRailStyle{});
    const double iconSize = _theme.iconSize();
    const qreal ratio = devicePixelRatioF();

    _title->setVisible(_extended);
    _logo->setVisible(!_extended);
    _title->setFont(_theme.font(TextStyle::TitleLarge));
    QPalette titlePalette = _title->palette();
    titlePalette.setColor(QPalette::WindowText, _theme.color(ColorRole::OnSurface));
    _title->setPalette(titlePalette);
    _logo->setPixmap(symbolPixmap(QStringLiteral("auto_stories"), false, _theme.color(ColorRole::OnSurface),
                                  iconSize, ratio));

    int width = _extended ? minExtendedWidth : minWidth;
    for (NavigationDestination* destination : std::as_const(_destinations)) {
        destination->setTheme(_theme);
        destination->setForm(_extended ? NavigationDestination::Form::ExtendedRail
                                       : NavigationDestination::Form::Rail);
        width = std::max(width, destination->sizeHint().width());
    }
    if (_extended)
        width = std::max(width, _title->sizeHint().width() + 2 * headerSide);

    const QPixmap person = symbolPixmap(QStringLiteral("person"), false, _theme.color(style.unselectedIcon), iconSize,
                                        ratio);
    _profile->setIcon(QIcon(person));
    _profile->setIconSize(QSize(int(iconSize), int(iconSize)));
    _profile->setFixedSize(int(iconSize) + 20, int(iconSize) + 20);

    setFixedWidth(width);
    update();
}

void NavigationRail::paintEvent(QPaintEvent*)
{
    const NavigationRailStyle style = _theme.components.navigationRail.value_or(NavigationRailStyle{});
    QPainter(this).fillRect(rect(), _theme.color(style.background));
}
