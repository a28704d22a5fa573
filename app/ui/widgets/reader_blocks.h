#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

namespace ui {

class BottomSheet;
class ReferenceText;
class Text;

// A text button drawn as an underlined link, left-aligned, at least 48 × 48.
class LinkButton : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit LinkButton(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }
};

// A full-width box painted in one of the reader colours, with corners of 14
// and a column of content; `accentBar` draws the teaching block's 3-wide bar
// along its start edge.
class ReaderPanel : public Themed<QWidget> {
    Q_OBJECT
public:
    enum class Fill { HeadingBackground, Surface, TeachingBackground, SourceBackground };
    explicit ReaderPanel(Fill fill, bool accentBar = false, QWidget* parent = nullptr);

protected:
    // A panel whose content is laid out by `column` (padded here).
    ReaderPanel(Fill fill, bool accentBar, QLayout* column, QWidget* parent);

    void paintEvent(QPaintEvent*) override;

private:
    Fill _fill;
    bool _accentBar;
};

// The heading card of a reading page: kicker[ · meta], the number (when
// given) and the title.
class ReaderHeading : public ReaderPanel {
    Q_OBJECT
public:
    ReaderHeading(const QString& title, const QString& kicker, const QString& meta = {},
                  const QString& number = {}, QWidget* parent = nullptr);

    Text* kickerLine() const { return _kicker; }
    // Null when there is no number.
    Text* numberText() const { return _number; }
    Text* titleText() const { return _title; }

protected:
    void themeChanged() override;

private:
    Text* _kicker;
    Text* _number = nullptr;
    Text* _title;
};

// The reference text under its heading ("Texte de référence").
class ReaderBody : public ReaderPanel {
    Q_OBJECT
public:
    ReaderBody(const QString& text, const QString& title, const std::optional<QString>& accountNumber = {},
               QWidget* parent = nullptr);

    Text* titleText() const { return _title; }
    ReferenceText* referenceText() const { return _text; }

private:
    Text* _title;
    ReferenceText* _text;
};

// An explanation, marked as distinct from the reference text.
class TeachingBlock : public ReaderPanel {
    Q_OBJECT
public:
    TeachingBlock(const QString& text, const QString& title, QWidget* parent = nullptr);

    Text* titleText() const { return _title; }
    Text* bodyText() const { return _body; }

protected:
    void themeChanged() override;

private:
    Text* _title;
    Text* _body;
    class IconView* _icon;
};

// The source of a piece of content; "Voir la source" opens the source sheet.
// The block itself never shows the review status.
class SourceBlock : public ReaderPanel {
    Q_OBJECT
public:
    SourceBlock(const QString& source, const QString& reviewStatus, QWidget* parent = nullptr);

    Text* sourceText() const { return _source; }
    // Null when the source is empty.
    LinkButton* sourceLink() const { return _link; }

protected:
    void themeChanged() override;

private:
    Text* _title;
    class IconView* _icon;
    Text* _source;
    LinkButton* _link = nullptr;
};

// The wording of a review status in the source sheet.
QString reviewStatusLabel(const QString& reviewStatus);

// Opens the source sheet over the window of `context`: the source, the
// editorial status when there is one, the disclaimer and "Fermer". The sheet
// emits closed() when it goes.
BottomSheet* showSourceSheet(QWidget* context, const QString& source, const QString& reviewStatus);

} // namespace ui
