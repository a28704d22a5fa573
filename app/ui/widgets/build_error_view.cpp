/*
 * Turns a failed view construction into a visible message. buildOrErrorView runs a builder and
 * returns its widget, reparented when a parent is given, or else a BuildErrorView holding a
 * description of why there is none. describe rethrows a captured exception to read its text, so
 * any thrown type becomes a string. The error view is a frameless, resizable scroll area around
 * one selectable, word-wrapped label painted in fixed colours.
 */
#include "build_error_view.h"

#include "core/theme/spacing.h"

#include <QLabel>

namespace {
// Fixed colours: the error view must stay readable whatever theme failed.
const QColor surface(0xFD, 0xEC, 0xEA);
const QColor ink(0xB4, 0x23, 0x18);
constexpr int fontPixelSize = 12;
} // namespace

BuildErrorView::BuildErrorView(const QString& description, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("buildErrorView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);

    auto* label = new QLabel(QStringLiteral("Erreur d'affichage :\n\n") + description);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    QFont font = label->font();
    font.setPixelSize(fontPixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    // Without autoFillBackground the label would not paint the palette's Window colour behind its
    // text, and the pale surface would not show.
    label->setAutoFillBackground(true);
    setWidget(label);
}

QString BuildErrorView::describe(std::exception_ptr error)
{
    try {
        // Rethrowing is the only way to inspect an exception_ptr, so `error` must hold an
        // exception. std::exception subclasses give their what() text, decoded as UTF-8; any other
        // thrown type gets the generic wording.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("erreur inconnue");
    }
}

QWidget* buildOrErrorView(const std::function<QWidget*()>& build, QWidget* parent)
{
    QString description;
    try {
        // A null result counts as a failure too and falls through to the fallback text. A built
        // widget is reparented only when a parent was given; otherwise it keeps whatever parent
        // the builder set.
        if (QWidget* view = build()) {
            if (parent)
                view->setParent(parent);
            return view;
        }
        description = QStringLiteral("la vue n’a pas été construite");
    } catch (...) {
        // current_exception captures whatever was thrown, including non-std types, for describe to
        // turn into text.
        description = BuildErrorView::describe(std::current_exception());
    }
    return new BuildErrorView(description, parent);
}
