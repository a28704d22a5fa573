#include "build_error_view.h"

#include <QLabel>

#include <exception>

namespace {
// Fixed colours: the error view must stay readable whatever theme failed.
const QColor surface(0xFD, 0xEC, 0xEA);
const QColor ink(0xB4, 0x23, 0x18);
constexpr int margin = 16;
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
    label->setContentsMargins(margin, margin, margin, margin);
    QFont font = label->font();
    font.setPixelSize(fontPixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    setWidget(label);
}

QWidget* buildOrErrorView(const std::function<QWidget*()>& build, QWidget* parent)
{
    QString description;
    try {
        if (QWidget* view = build()) {
            if (parent)
                view->setParent(parent);
            return view;
        }
        description = QStringLiteral("la vue n’a pas été construite");
    } catch (const std::exception& error) {
        description = QString::fromUtf8(error.what());
    } catch (...) {
        description = QStringLiteral("erreur inconnue");
    }
    return new BuildErrorView(description, parent);
}
