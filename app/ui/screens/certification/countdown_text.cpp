/*
 * Shows the seconds as text from countdownText and recolours it when isCountdownUrgent flips,
 * touching the colour role only on a change. The fixed size is worked out again only when the
 * text's length or the font changes.
 */
#include "countdown_text.h"

#include "core/certification/countdown.h"

#include <QFontMetrics>

CountdownText::CountdownText(QWidget* parent)
    : Text({}, TextStyle::TitleMedium, parent)
{
    setObjectName(QStringLiteral("examCountdown"));
    setWeight(QFont::Bold);
}

void CountdownText::setRemaining(qint64 remainingSeconds)
{
    const QString shown = countdownText(remainingSeconds);
    // Compares lengths only: a tick from a longer form to a shorter one refits, while same-length
    // ticks keep the size.
    const bool resized = shown.size() != text().size();
    setText(shown);
    if (resized)
        refit();
    const bool urgent = isCountdownUrgent(remainingSeconds);
    if (urgent != _urgent) {
        _urgent = urgent;
        setColorRole(urgent ? ColorRole::Error : ColorRole::OnSurface);
    }
}

void CountdownText::changeEvent(QEvent* event)
{
    Text::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

void CountdownText::refit()
{
    const QFontMetrics metrics(font());
    // Takes the digit with the largest advance in the current font; on a tie the lower digit
    // stays.
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    const QString shown = text();
    QString widest = shown;
    // With widest digit w, "12:05" is measured as "ww:ww".
    for (QChar& c : widest)
        if (c.isDigit())
            c = widestDigit;
    // Measured on the widest form, so no later tick of this length can clip,
    // and unbound: a label's size hint never goes below its minimum size.
    setMinimumSize(0, 0);
    setText(widest);
    const QSize size = sizeHint();
    // The real text is restored before the size is fixed, so only the measurement used the widest
    // form.
    setText(shown);
    setFixedSize(size);
}
