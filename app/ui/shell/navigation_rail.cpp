/*
 * Builds the side rail as one vertical column: a header holding both a title and a logo, of which
 * only one is visible, then one NavigationDestination per entry of shellDestinations, a fixed gap,
 * the profile button, and a final stretch. refresh() is where the extended state and theme changes
 * take effect: it swaps title and logo, sets each destination's form and tells the shell the size
 * hint moved. Clicks are only forwarded as signals, and the highlight comes back through
 * setSelectedIndex.
 */
#include "navigation_rail.h"

#include "core/theme/spacing.h"
#include "navigation_destination.h"
#include "shell_destinations.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int headerSide = Spacing::sm;
constexpr int headerVertical = Spacing::xl;
constexpr int trailingGap = Spacing::xl;
} // namespace

NavigationRail::NavigationRail(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("navigationRail"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Not a link: a click on it does nothing.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("railHeader"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(headerSide, headerVertical, headerSide, headerVertical);
    _title = new ui::Text(QStringLiteral("TALVORIN"), TextStyle::TitleLarge);
    _title->setObjectName(QStringLiteral("railTitle"));
    _logo = new ui::IconView(QStringLiteral("auto_stories"));
    _logo->setObjectName(QStringLiteral("railLogo"));
    _logo->setColorRole(ColorRole::OnSurface);
    headerLayout->addWidget(_title);
    headerLayout->addWidget(_logo, 0, Qt::AlignHCenter);
    layout->addWidget(header);

    // The index emitted is the entry's position in shellDestinations, which is also its position
    // in _destinations, so setSelectedIndex can take the same number back.
    for (std::size_t i = 0; i < shellDestinations.size(); ++i) {
        const ShellDestination& d = shellDestinations[i];
        auto* destination =
            new NavigationDestination(QString::fromUtf16(d.label), QString::fromUtf16(d.icon));
        // Only a click selects: the shell then goes to the route and highlights
        // from the new path. No button group: Tab would stop on one destination only.
        connect(destination, &QAbstractButton::clicked, this,
                [this, i] { emit destinationSelected(int(i)); });
        _destinations.append(destination);
        layout->addWidget(destination);
    }
    layout->addSpacing(trailingGap);
    _profile = new ui::IconButton(QStringLiteral("person"), QStringLiteral("Profil et réglages"));
    _profile->setObjectName(QStringLiteral("railProfileButton"));
    _profile->setAccessibleName(QStringLiteral("Profil et réglages"));
    _profile->setColorRole(ColorRole::OnSurface);
    connect(_profile, &QAbstractButton::clicked, this, &NavigationRail::profileRequested);
    layout->addWidget(_profile, 0, Qt::AlignHCenter);
    // The stretch takes any extra height, so the header, destinations and profile button stay
    // packed at the top.
    layout->addStretch();

    // Applies the initial collapsed state, hiding the title and giving every destination the Rail
    // form, before the first layout.
    refresh();
}

void NavigationRail::setExtended(bool extended)
{
    // An unchanged value returns early and causes no relayout of the shell.
    if (_extended == extended)
        return;
    _extended = extended;
    refresh();
}

void NavigationRail::setSelectedIndex(int index)
{
    NavigationDestination::select(_destinations, index);
}

int NavigationRail::selectedIndex() const
{
    return NavigationDestination::selected(_destinations);
}

void NavigationRail::refresh()
{
    _title->setVisible(_extended);
    _logo->setVisible(!_extended);
    for (NavigationDestination* destination : std::as_const(_destinations))
        destination->setForm(_extended ? NavigationDestination::Form::ExtendedRail
                                       : NavigationDestination::Form::Rail);
    // The shell places the rail from its size hint; tell it the hint moved.
    updateGeometry();
    update();
}

int NavigationRail::contentWidth() const
{
    // Measured from the theme on every call: after a text-size change the
    // children may not have taken the new fonts yet.
    int width = _extended ? minExtendedWidth : minWidth;
    for (NavigationDestination* destination : std::as_const(_destinations))
        width = std::max(width, destination->sizeHint().width());
    if (_extended) {
        const QFontMetricsF metrics(theme().font(TextStyle::TitleLarge));
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(_title->text()))) + 2 * headerSide);
    }
    return width;
}

QSize NavigationRail::sizeHint() const
{
    // The width comes from contentWidth, and the height still comes from the layout.
    return QSize(contentWidth(), QWidget::sizeHint().height());
}

QSize NavigationRail::minimumSizeHint() const
{
    // The minimum width equals the preferred width, so the shell cannot squeeze the rail below its
    // widest label.
    return QSize(contentWidth(), QWidget::minimumSizeHint().height());
}

void NavigationRail::paintEvent(QPaintEvent*)
{
    // A theme without a rail style paints with a default-constructed NavigationRailStyle.
    const NavigationRailStyle style = theme().components.navigationRail.value_or(NavigationRailStyle{});
    QPainter(this).fillRect(rect(), color(style.background));
}
