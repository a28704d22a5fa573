/*
 * Two placeholders for corpus loading. One centres an indeterminate progress ring. The other
 * centres word-wrapped, mouse-selectable error text between two equal stretches. text() reads back
 * the displayed string.
 */
#include "corpus_views.h"

#include "core/theme/spacing.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

namespace ui {

CorpusLoadingView::CorpusLoadingView(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("CorpusLoadingView"));
    auto* layout = new QVBoxLayout(this);
    auto* ring = new CircularProgress;
    // The ring shows no text, so this accessible name is what assistive technologies announce.
    ring->setAccessibleName(QStringLiteral("Chargement"));
    layout->addWidget(ring, 0, Qt::AlignCenter);
}

CorpusErrorView::CorpusErrorView(const QString& error, QWidget* parent)
    : Themed<QWidget>(parent)
    , _text(new Text(QStringLiteral("Erreur : ") + error, TextStyle::BodyMedium))
{
    setObjectName(QStringLiteral("CorpusErrorView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Centred by stretches: an aligned item would be capped at its unwrapped size.
    layout->addStretch(1);
    layout->addWidget(_text);
    layout->addStretch(1);
}

QString CorpusErrorView::text() const
{
    // Returns the whole label, prefix included: for the error "x" it is "Erreur : x".
    return _text->text();
}

} // namespace ui
