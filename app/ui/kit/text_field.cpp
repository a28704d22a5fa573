/*
 * Draws a themed text field around a child editor, a QLineEdit for one line or a QPlainTextEdit
 * for several, which makeEditor swaps while keeping the text. The widget paints the container, the
 * outline notch, the label, the icon and the footer itself. The editor only takes the input area
 * that layoutEditor computes from the same containerRect geometry the painter uses. Focus changes
 * seen through the event filter, text changes, resizes and enable changes all go through
 * applyTheme. applyTheme first calls syncLabel to move _float between 0 (resting) and 1 (risen),
 * then restyles the editor's font, palette and placeholder, and paintEvent reads _float to blend
 * the label's size and place.
 */
#include "text_field.h"

#include "core/theme/spacing.h"
#include "icon.h"

#include "paint.h"
#include "ui/motion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <QVariantAnimation>

#include <cmath>

namespace ui {

namespace {
constexpr TextStyle inputStyle = TextStyle::BodyLarge;
constexpr TextStyle footerStyle = TextStyle::BodySmall;
// The risen label's size relative to the input font; it also scales the input line height into the
// label line, e.g. a line height of 24 gives a label line of 18.
constexpr double floatingScale = 0.75;
constexpr double footerGap = Spacing::xxs;
constexpr int labelMotionMs = 150;
} // namespace

TextField::TextField(const QString& label, QWidget* parent)
    : Themed<QWidget>(parent)
    , _label(label)
    , _labelMotion(new QVariantAnimation(this))
{
    _labelMotion->setDuration(labelMotionMs);
    _labelMotion->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the blend in _float and repaints; paintEvent reads _float, and
    // nothing else uses the animation value.
    connect(_labelMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _float = v.toDouble();
        update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Builds the single-line editor; _lines starts at 1, so setLines rebuilds only when it moves
    // to several lines.
    makeEditor(1);
}

void TextField::makeEditor(int lines)
{
    // Keeps the text across a rebuild; on the first call both editors are null and text() would
    // dereference _multi, so an empty string is used.
    const QString current = _line || _multi ? text() : QString();
    delete _line;
    delete _multi;
    _line = nullptr;
    _multi = nullptr;
    QWidget* editor = nullptr;
    if (lines > 1) {
        _multi = new QPlainTextEdit(this);
        _multi->setFrameShape(QFrame::NoFrame);
        _multi->document()->setDocumentMargin(0);
        _multi->viewport()->setAutoFillBackground(false);
        // Tab moves focus out of the field instead of inserting a tab character.
        _multi->setTabChangesFocus(true);
        _multi->setPlainText(current);
        connect(_multi, &QPlainTextEdit::textChanged, this, &TextField::onTextChanged);
        editor = _multi;
    } else {
        _line = new QLineEdit(this);
        _line->setFrame(false);
        _line->setTextMargins(0, 0, 0, 0);
        _line->setText(current);
        // Only a positive cap is carried over; otherwise the new line edit keeps Qt's default.
        if (_maxLength > 0)
            _line->setMaxLength(_maxLength);
        connect(_line, &QLineEdit::textChanged, this, &TextField::onTextChanged);
        // Return in a single-line editor is re-emitted as submitted; a multi-line editor keeps
        // Return for new lines.
        connect(_line, &QLineEdit::returnPressed, this, &TextField::submitted);
        editor = _line;
    }
    editor->setAutoFillBackground(false);
    // The filter lets eventFilter see the editor's focus in and focus out, which move the label
    // and recolour the outline.
    editor->installEventFilter(this);
    // Focus given to the field, by Tab or setFocus, goes on to the editor.
    setFocusProxy(editor);
    nameEditor();
    editor->show();
    // applyTheme runs before layoutEditor, so the new editor gets its font, palette, placeholder
    // and label state before its geometry.
    applyTheme();
    layoutEditor();
}

QWidget* TextField::editor() const
{
    // The cast gives both branches of the conditional the type QWidget*.
    return _line ? static_cast<QWidget*>(_line) : _multi;
}

void TextField::setVariant(Variant variant)
{
    _variant = variant;
    updateGeometry();
    layoutEditor();
    update();
}

// Assistive technologies read the editor, which holds the focus: the label
// names it, else the hint, as a browser names a field by its placeholder.
void TextField::nameEditor()
{
    editor()->setAccessibleName(_label.isEmpty() ? _hint : _label);
}

void TextField::setLabel(const QString& label)
{
    _label = label;
    nameEditor();
    // applyTheme re-evaluates whether the label floats (an empty label never does) and which
    // placeholder shows; the label line also changes the height.
    applyTheme();
    updateGeometry();
    layoutEditor();
}

void TextField::setHint(const QString& hint)
{
    _hint = hint;
    nameEditor();
    applyTheme();
}

void TextField::setHelperText(const QString& text)
{
    _helper = text;
    updateGeometry();
    update();
}

void TextField::setErrorText(const QString& text)
{
    _error = text;
    updateGeometry();
    update();
}

namespace {
// Accepts any text, turned to capitals as it is typed.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Every edit is accepted and rewritten in capitals, so the line edit never rejects input.
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void TextField::setCapitals()
{
    // Only the single-line editor takes the validator; a multi-line field is left as it is.
    if (!_line)
        return;
    // The validator is parented to the line edit, so it goes with it when makeEditor deletes the
    // editor.
    _line->setValidator(new CapitalsValidator(_line));
    _line->setInputMethodHints(_line->inputMethodHints() | Qt::ImhUppercaseOnly);
}

void TextField::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    // Zero or less lifts the cap back to 32767, the line edit's default maximum.
    if (_line)
        _line->setMaxLength(maxLength > 0 ? maxLength : 32767);
    // onTextChanged cuts a multi-line text that is already over the new cap, and repaints the
    // counter.
    onTextChanged();
    updateGeometry();
}

void TextField::setLines(int lines)
{
    // At least one line: zero or a negative count becomes 1.
    _lines = std::max(1, lines);
    // The editor is rebuilt only when its kind changes; going from 3 to 5 lines keeps the plain
    // text edit and only resizes it.
    if ((_lines > 1) != (_multi != nullptr))
        makeEditor(_lines);
    updateGeometry();
    layoutEditor();
}

void TextField::setLeadingIcon(const QString& name)
{
    _leadingIcon = name;
    layoutEditor();
    update();
}

double TextField::leadingRoom() const
{
    // The icon plus a gap of 12: with an icon size of 24, the label and the text start 36 further
    // right.
    return _leadingIcon.isEmpty() ? 0 : theme().iconSize() + 12;
}

void TextField::setPassword(bool password)
{
    if (_line)
        _line->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

QString TextField::text() const
{
    return _line ? _line->text() : _multi->toPlainText();
}

void TextField::setText(const QString& text)
{
    if (_line)
        _line->setText(text);
    else
        _multi->setPlainText(text);
}

bool TextField::editorHasFocus() const
{
    return editor() && editor()->hasFocus();
}

bool TextField::isLabelFloating() const
{
    // Without a label nothing floats; otherwise focus, any text, or a label too wide to rest
    // raises it.
    return !_label.isEmpty() && (editorHasFocus() || !text().isEmpty() || !labelFitsResting());
}

// A label too long to rest whole in the field stays risen, where it is smaller.
bool TextField::labelFitsResting() const
{
    // WA_Resized is set by the first resize; before it the width means nothing, so the label
    // counts as fitting and rests.
    if (!testAttribute(Qt::WA_Resized))
        return true; // not laid out yet
    // The label is measured at full input size, as it would rest; e.g. width 240, padding 16 and
    // icon room 36 leave 172.
    const double room = width() - 2 * theme().components.textField.horizontalPadding - leadingRoom();
    return QFontMetricsF(theme().font(inputStyle)).horizontalAdvance(_label) <= room;
}

void TextField::onTextChanged()
{
    // A plain text edit has no length cap of its own, so an over-long text is cut back here after
    // each change.
    if (_multi && _maxLength > 0) {
        const QString current = _multi->toPlainText();
        if (current.size() > _maxLength) {
            // Blocks textChanged while the text is replaced, so this slot does not run again for
            // its own edit.
            const QSignalBlocker block(_multi);
            QTextCursor cursor = _multi->textCursor();
            // The cursor is clamped to the new end: with a cap of 10, pasting up to 15 characters
            // leaves the cursor at 10.
            const int position = std::min(cursor.position(), _maxLength);
            _multi->setPlainText(current.left(_maxLength));
            cursor = _multi->textCursor();
            cursor.setPosition(position);
            _multi->setTextCursor(cursor);
        }
    }
    // Whether there is text decides whether the label floats and whether the hint shows.
    applyTheme();
    update();
    // Emitted with the text after any cut.
    emit textChanged(text());
}

int TextField::footerWidth() const
{
    // The error line takes the place of the helper line when both are set; the counter is not
    // measured.
    const QString footer = _error.isEmpty() ? _helper : _error;
    const double text = QFontMetricsF(theme().font(footerStyle)).horizontalAdvance(footer);
    // Adds padding on both sides and rounds up: a text 100.3 wide with padding 16 needs 133.
    return static_cast<int>(std::ceil(text + 2 * theme().components.textField.horizontalPadding));
}

bool TextField::hasFooter() const
{
    // A cap alone gives a footer, for the counter.
    return !_error.isEmpty() || !_helper.isEmpty() || _maxLength > 0;
}

double TextField::floatingLabelLine() const
{
    return _label.isEmpty() ? 0 : theme().lineHeight(inputStyle) * floatingScale;
}

double TextField::containerHeight() const
{
    const AppTheme& t = theme();
    const TextFieldStyle& style = t.components.textField;
    // Each editor line adds one input line height.
    const double input = t.lineHeight(inputStyle) * _lines;
    // An outlined field's label sits on its border, so it takes no room inside.
    const double label = _variant == Variant::Filled ? floatingLabelLine() : 0;
    // Filled example: padding 12, line height 24 and one line give 24 + 18 + 24 = 66.
    return std::ceil(2 * style.verticalPadding + label + input);
}

QRectF TextField::containerRect() const
{
    // Outlined fields leave room above for the label standing on the border.
    const double top = _variant == Variant::Outlined && !_label.isEmpty() ? floatingLabelLine() / 2 : 0;
    // With a line height of 24, the outlined box starts 9 down, half of the 18 label line, so the
    // risen label is centred on its top edge.
    return QRectF(0, top, width(), containerHeight());
}

QSize TextField::sizeHint() const
{
    const AppTheme& t = theme();
    double height = containerRect().bottom();
    // The footer line sits footerGap below the box; 240 is only a preferred width, as the
    // horizontal policy is Expanding.
    if (hasFooter())
        height += footerGap + t.lineHeight(footerStyle);
    return {240, static_cast<int>(std::ceil(height))};
}

QSize TextField::minimumSizeHint() const
{
    // The height does not shrink, matching the Fixed vertical policy.
    return {120, sizeHint().height()};
}

void TextField::layoutEditor()
{
    QWidget* e = editor();
    if (!e)
        return;
    const AppTheme& t = theme();
    const TextFieldStyle& style = t.components.textField;
    const QRectF box = containerRect();
    // A filled field's editor sits below the label line; an outlined one's starts right under the
    // top padding.
    const double labelRoom = _variant == Variant::Filled ? floatingLabelLine() : 0;
    const double inputHeight = t.lineHeight(inputStyle) * _lines;
    // A line edit keeps 2 pixels of its own at each side; line its text up with the label.
    const double inner = _line ? 2 : 0;
    const double lead = leadingRoom();
    // For a line edit the editor moves 2 left and grows 4 wider, so its text starts at the label's
    // x; the rect is aligned to whole pixels.
    e->setGeometry(QRectF(box.left() + style.horizontalPadding + lead - inner,
                          box.top() + style.verticalPadding + labelRoom,
                          box.width() - 2 * style.horizontalPadding - lead + 2 * inner, inputHeight)
                       .toAlignedRect());
}

void TextField::resizeEvent(QResizeEvent*)
{
    layoutEditor();
    // After a resize the label may newly fit, or no longer fit, at rest, so applyTheme runs
    // syncLabel again.
    applyTheme();
}

void TextField::mousePressEvent(QMouseEvent*)
{
    // A click anywhere in the field, label or footer included, focuses the editor.
    if (QWidget* e = editor())
        e->setFocus(Qt::MouseFocusReason);
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus moves of the current editor restyle the field; the event is still passed on, so
    // the editor handles it as usual.
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        applyTheme();
        update();
    }
    return Themed<QWidget>::eventFilter(watched, event);
}

void TextField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        applyTheme();
    Themed<QWidget>::changeEvent(event);
}

void TextField::themeChanged()
{
    // A theme change can alter fonts, line heights and paddings, so styling, the size hint and the
    // editor geometry are redone in that order.
    applyTheme();
    updateGeometry();
    layoutEditor();
}

void TextField::syncLabel()
{
    const bool risen = isLabelFloating();
    // Goes on only when the floating state flips, so repeated calls in the same state leave a
    // running animation alone.
    if (risen == _risen)
        return;
    _risen = risen;
    // A running motion is stopped and restarted from the current _float, so a reversal halfway
    // turns back smoothly instead of jumping.
    _labelMotion->stop();
    // With motion off, or while the field is hidden, the label jumps straight to its end place.
    if (!motion::animationsEnabled() || !isVisible()) {
        _float = risen ? 1 : 0;
        update();
        return;
    }
    _labelMotion->setStartValue(_float);
    _labelMotion->setEndValue(risen ? 1.0 : 0.0);
    _labelMotion->start();
}

void TextField::applyTheme()
{
    QWidget* e = editor();
    if (!e)
        return;
    syncLabel();
    const AppTheme& t = theme();
    const QFont font = t.font(inputStyle);
    // applyTheme runs on each keystroke and focus change, so the font is set only when it differs.
    if (e->font() != font)
        e->setFont(font);
    QPalette p = e->palette();
    // A transparent base lets the container this widget paints show through the editor.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, t.colorScheme.onSurface);
    p.setColor(QPalette::Disabled, QPalette::Text,
               paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity));
    p.setColor(QPalette::PlaceholderText, t.semanticColors.mutedText);
    p.setColor(QPalette::Highlight, paint::withAlpha(t.colorScheme.primary, 0.3));
    p.setColor(QPalette::HighlightedText, t.colorScheme.onSurface);
    e->setPalette(p);
    // A plain text edit draws on its viewport, which needs the same palette.
    if (_multi)
        _multi->viewport()->setPalette(p);
    // The hint shows only when there is no label or the label has risen, so it never overlaps a
    // resting label.
    const bool showHint = _label.isEmpty() || isLabelFloating();
    const QString placeholder = showHint ? _hint : QString();
    if (_line && _line->placeholderText() != placeholder)
        _line->setPlaceholderText(placeholder);
    if (_multi && _multi->placeholderText() != placeholder)
        _multi->setPlaceholderText(placeholder);
}

// Filled: [12 | floating label | input lines | 12] on the fill colour, 16 at
// the sides. Outlined: a 1-pixel outline (2 in the accent when focused) with
// the risen label standing on its top edge. Below: helper or error, counter.
void TextField::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const TextFieldStyle& style = t.components.textField;
    const bool enabled = isEnabled();
    const bool focused = editorHasFocus();
    const bool error = !_error.isEmpty();
    const QColor accent = error ? t.colorScheme.error : t.colorScheme.primary;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = containerRect();
    // Inset by half a pixel so that a 1-pixel outline falls on whole pixels.
    const QPainterPath shape = paint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), style.radius);

    const QFont inputFont = t.font(inputStyle);
    QFont labelFont = inputFont;
    // 0: the label rests in the field; 1: it has risen (blended while it moves).
    const double f = _float;
    const bool floating = f > 0;
    // The label font shrinks linearly with f: at f = 0.5 and a 16-point input font it is 16 ×
    // 0.875 = 14 points.
    labelFont.setPointSizeF(inputFont.pointSizeF() * (1 - (1 - floatingScale) * f));
    const QFontMetricsF labelMetrics(labelFont);
    // Focus or an error colours the label with the accent; a disabled field overrides both.
    QColor labelColor = focused || error ? accent : t.colorScheme.onSurfaceVariant();
    if (!enabled)
        labelColor = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContentOpacity);

    if (_variant == Variant::Filled) {
        QColor fill = t.color(style.fillColor);
        if (!enabled)
            fill = paint::withAlpha(t.colorScheme.onSurface, 0.04);
        p.fillPath(shape, fill);
        // A filled field draws a border only when the theme asks for one or there is an error.
        if (style.borderLine || error) {
            p.setPen(QPen(error ? accent : t.colorScheme.outline, focused ? 2 : 1));
            p.drawPath(shape);
        }
    } else {
        QColor outline = focused || error ? accent : t.colorScheme.outline;
        if (!enabled)
            outline = paint::withAlpha(t.colorScheme.onSurface, paint::disabledContainerOpacity);
        p.save();
        if (floating) {
            // Notch: the outline stops around the risen label.
            const double textWidth =
                std::min(labelMetrics.horizontalAdvance(_label), box.width() - 2 * style.horizontalPadding);
            QRegion clip(rect());
            // The cut runs from the widget top to 2 below the box top and is 4 wider on each side
            // of the label, so the top border stops around it.
            clip -= QRectF(box.left() + style.horizontalPadding - 4, 0, textWidth + 8, box.top() + 2)
                        .toAlignedRect();
            p.setClipRegion(clip);
        }
        p.setPen(QPen(outline, focused ? 2 : 1));
        p.drawPath(shape);
        // restore drops the clip, so the label and the footer are painted whole.
        p.restore();
    }

    if (!_leadingIcon.isEmpty()) {
        const double size = t.iconSize();
        // The icon is centred vertically on the whole container, whatever the line count.
        Icon::paint(p, QRectF(box.left() + style.horizontalPadding, box.center().y() - size / 2, size, size),
                    _leadingIcon, false, t.colorScheme.onSurfaceVariant());
    }

    if (!_label.isEmpty()) {
        p.setFont(labelFont);
        const double x = box.left() + style.horizontalPadding + leadingRoom();
        const double width = box.width() - 2 * style.horizontalPadding - leadingRoom();
        // An outlined risen label is centred on the top border; a filled one sits in the label
        // line under the top padding.
        const double risenTop = _variant == Variant::Outlined ? box.top() - floatingLabelLine() / 2
                                                              : box.top() + style.verticalPadding;
        const QRectF risen(x, risenTop, width, floatingLabelLine());
        const double labelRoom = _variant == Variant::Filled ? floatingLabelLine() : 0;
        // At rest the label is centred over the label line and the first input line; in the filled
        // example it sits 9 below the padding.
        const QRectF resting(x, box.top() + style.verticalPadding + labelRoom / 2, width,
                             std::min(t.lineHeight(inputStyle), box.height() - 2 * style.verticalPadding));
        // Top and height move linearly from resting to risen as f goes from 0 to 1.
        const QRectF labelRect(x, resting.top() + (risen.top() - resting.top()) * f, width,
                               resting.height() + (risen.height() - resting.height()) * f);
        p.setPen(labelColor);
        p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                   labelMetrics.elidedText(_label, Qt::ElideRight, labelRect.width()));
    }

    if (hasFooter()) {
        const QRectF footer(box.left() + style.horizontalPadding, box.bottom() + footerGap,
                            box.width() - 2 * style.horizontalPadding, t.lineHeight(footerStyle));
        p.setFont(t.font(footerStyle));
        const QColor footerColor = error ? t.colorScheme.error : t.colorScheme.onSurfaceVariant();
        p.setPen(enabled ? footerColor : paint::withAlpha(footerColor, paint::disabledContentOpacity));
        const QString line = error ? _error : _helper;
        if (!line.isEmpty())
            p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, line);
        if (_maxLength > 0) {
            // The counter shows the character count of the current text against the cap.
            p.setPen(enabled ? t.colorScheme.onSurfaceVariant() : footerColor);
            p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1/%2").arg(text().size()).arg(_maxLength));
        }
    }
}

} // namespace ui
