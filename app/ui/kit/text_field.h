#pragma once

#include "themed.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QVariantAnimation;

namespace ui {

// A text field with a floating label: filled (the theme's style: fill colour,
// corners of 10, no border line, insets 16 × 12) or outlined. The label rises
// when the field has focus or content; helper, error and counter lines sit
// below it. The editor inside is named after the label, else the hint.
class TextField : public Themed<QWidget> {
    Q_OBJECT
public:
    enum class Variant { Filled, Outlined };

    explicit TextField(const QString& label = {}, QWidget* parent = nullptr);

    void setVariant(Variant variant);
    void setLabel(const QString& label);
    // Shown while the field is empty and its label has risen (or it has none).
    void setHint(const QString& hint);
    void setHelperText(const QString& text);
    // A non-empty error replaces the helper line and colours the field.
    void setErrorText(const QString& text);
    // Caps the text (typing and pasting beyond it are cut) and shows "n/max".
    void setMaxLength(int maxLength);
    // More than one line turns the field into a multi-line editor this tall.
    void setLines(int lines);
    void setPassword(bool password);
    // What is typed or pasted shows, and is read, in capitals (a code). Input
    // method hints alone do nothing on a physical keyboard.
    void setCapitals();
    // An icon (Material Symbols name) in front of the label and the text.
    void setLeadingIcon(const QString& name);

    QString text() const;
    void setText(const QString& text);
    QString label() const { return _label; }
    QString errorText() const { return _error; }
    // The width the field needs for its helper or error line to show whole.
    int footerWidth() const;
    bool isLabelFloating() const;

    // The editor inside: one of the two is set, by the line count.
    QLineEdit* lineEdit() const { return _line; }
    QPlainTextEdit* textEdit() const { return _multi; }
    QWidget* editor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString& text);
    // Return pressed in a single-line field.
    void submitted();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void themeChanged() override;

private:
    void makeEditor(int lines);
    void nameEditor();
    void applyTheme();
    void layoutEditor();
    void onTextChanged();
    QRectF containerRect() const;
    double containerHeight() const;
    double floatingLabelLine() const;
    bool hasFooter() const;
    bool editorHasFocus() const;
    bool labelFitsResting() const;
    // Moves the label towards its place for the current focus and content.
    void syncLabel();

    Variant _variant = Variant::Filled;
    QString _label;
    QString _hint;
    QString _helper;
    QString _error;
    // Room the leading icon takes before the label and the text.
    double leadingRoom() const;

    QString _leadingIcon;
    int _maxLength = 0;
    int _lines = 1;
    QLineEdit* _line = nullptr;
    QPlainTextEdit* _multi = nullptr;
    QVariantAnimation* _labelMotion;
    bool _risen = false;
    double _float = 0;
};

} // namespace ui
