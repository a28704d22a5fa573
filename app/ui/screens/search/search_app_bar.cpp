/*
 * Builds the search page's bar as one row: the back button, the field taking all spare width, and
 * a clear button. followText keeps the clear button and the keyboard hint in step with the field's
 * text. themeChanged applies font and colours to the field, and paintEvent fills the bar's own
 * background. The constructor runs both once so the bar starts empty and themed.
 */
#include "search_app_bar.h"

#include "core/theme/spacing.h"
#include "search_groups.h"
#include "ui/kit/elision.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/paint.h"
#include "ui/shell/page_chrome.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

SearchAppBar::SearchAppBar(QWidget* parent)
    : Themed<QWidget>(parent)
    , _back(new ui::IconButton(u"arrow_back"_s, u"Retour"_s))
    , _field(new QLineEdit)
    , _clear(new ui::IconButton(u"close"_s, u"Effacer"_s))
{
    markAsAppBar(this);
    setObjectName(u"searchAppBar"_s);
    markAsBackButton(_back);
    _back->setObjectName(u"searchBack"_s);
    _back->setColorRole(ColorRole::OnSurface);
    // The bar only relays the tap as backRequested; the page that holds the bar decides where back
    // goes.
    connect(_back, &QAbstractButton::clicked, this, &SearchAppBar::backRequested);
    _field->setObjectName(u"searchField"_s);
    _field->setFrame(false);
    const QString hint = u"Compte, article, mot…"_s;
    _field->setPlaceholderText(hint);
    // The hint ends with its own ellipsis; on a narrow window it may also be cut.
    ui::setElidableTexts(_field, {hint});
    _field->setAccessibleName(u"Rechercher"_s);
    _clear->setObjectName(u"searchClear"_s);
    _clear->setColorRole(ColorRole::OnSurface);
    // The field is the context object, so the slot is dropped with the field. Clearing fires
    // textChanged, which hides this button; focus goes back so typing goes on.
    connect(_clear, &QAbstractButton::clicked, _field, [this] {
        _field->clear();
        _field->setFocus();
    });
    connect(_field, &QLineEdit::textChanged, this, &SearchAppBar::followText);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::xxs, 0, Spacing::xxs, 0);
    layout->setSpacing(Spacing::xxs);
    layout->addWidget(_back);
    // Stretch 1 gives the field all the width the two buttons leave.
    layout->addWidget(_field, 1);
    layout->addWidget(_clear);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts as if the text were empty: no clear button, no digit hint.
    followText({});
    themeChanged();
}

void SearchAppBar::followText(const QString& text)
{
    // One space counts: the button shows for any text at all.
    _clear->setVisible(!text.isEmpty());
    // "12 rue" asks for digits, " 12" does not, since its first character is a space.
    _field->setInputMethodHints(queryStartsWithDigit(text) ? Qt::ImhPreferNumbers : Qt::ImhNone);
}

QSize SearchAppBar::sizeHint() const
{
    const int content = layout()->sizeHint().height();
    // At least the theme's bar height rounded up, e.g. 56.5 gives 57; a taller layout (a larger
    // font) wins.
    return QSize(layout()->sizeHint().width(), std::max(int(std::ceil(theme().appBarHeight())), content));
}

void SearchAppBar::themeChanged()
{
    const AppTheme& t = theme();
    _field->setFont(t.font(TextStyle::BodyLarge));
    QPalette p = _field->palette();
    // A transparent base lets the bar colour that paintEvent fills show through the borderless
    // field.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, t.color(t.components.appBar.foreground));
    p.setColor(QPalette::PlaceholderText, t.semanticColors.mutedText);
    p.setColor(QPalette::Highlight, ui::paint::withAlpha(t.colorScheme.primary, 0.3));
    p.setColor(QPalette::HighlightedText, t.colorScheme.onSurface);
    _field->setPalette(p);
    // A new font can change the layout's height, so the size hint is asked for again.
    updateGeometry();
    update();
}

void SearchAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color(theme().components.appBar.background));
}
