/*
 * Builds the correction shown after an answer is checked. It starts with a framed verdict panel
 * whose border, icon and heading take the success or error colour from result.correct, with the
 * expected answer below. An explanation follows when the exercise has one, then the exercise's
 * source and a report button. Gaps between blocks are added explicitly because the column's own
 * spacing is zero.
 */
#include "correction_block.h"

#include "core/theme/spacing.h"
#include "ui/kit/button.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text.h"
#include "ui/widgets/reader_blocks.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int blockGap = 24;
constexpr int verdictGap = 12;
constexpr int iconGap = 8;
constexpr double panelRadius = 12;

// The framed verdict: a border of the accent colour on the surface.
class VerdictPanel : public ui::Themed<QWidget> {
public:
    explicit VerdictPanel(ColorRole accent)
        : _accent(accent)
    {
    }

protected:
    // The half-pixel inset puts the 1-pixel border on pixel centres inside the widget, so
    // antialiasing keeps it sharp and unclipped at the edges.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape =
            ui::paint::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), panelRadius);
        p.fillPath(shape, color(ColorRole::Surface));
        p.setPen(QPen(color(_accent), 1));
        p.drawPath(shape);
    }

private:
    ColorRole _accent;
};

} // namespace

CorrectionBlock::CorrectionBlock(const Exercise& exercise, const EvalResult& result,
                                 std::function<void()> report, QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("correctionBlock"));
    // One accent drives the border, the icon and the heading, so all three agree on the verdict.
    const ColorRole accent = result.correct ? ColorRole::Success : ColorRole::Error;

    auto* panel = new VerdictPanel(accent);
    panel->setObjectName(QStringLiteral("verdictPanel"));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    inside->setSpacing(verdictGap);
    auto* verdict = new QHBoxLayout;
    verdict->setSpacing(iconGap);
    auto* icon = new ui::IconView(result.correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"));
    icon->setColorRole(accent);
    auto* heading = new ui::Text(result.correct ? QStringLiteral("Réponse correcte")
                                                : QStringLiteral("Réponse incorrecte"),
                                 TextStyle::TitleMedium);
    heading->setObjectName(QStringLiteral("verdict"));
    heading->setColorRole(accent);
    heading->setHeading(true);
    heading->setWordWrap(true);
    // The icon stays at the top while the heading takes the remaining width and wraps beside it.
    verdict->addWidget(icon, 0, Qt::AlignTop);
    verdict->addWidget(heading, 1);
    inside->addLayout(verdict);
    auto* expected =
        new ui::Text(QStringLiteral("Réponse attendue : ") + result.expectedText, TextStyle::BodyLarge);
    expected->setObjectName(QStringLiteral("expectedAnswer"));
    expected->setWordWrap(true);
    // Selectable by mouse and keyboard so the expected answer can be copied.
    expected->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    inside->addWidget(expected);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    // The explanation and its gap appear only when the exercise has an explanation; without one,
    // the source follows the panel directly.
    if (!exercise.explanation.isEmpty()) {
        column->addSpacing(blockGap);
        column->addWidget(
            new ui::TeachingBlock(exercise.explanation, QStringLiteral("Comprendre la réponse")));
    }
    column->addSpacing(blockGap);
    column->addWidget(new ui::SourceBlock(exercise.sourceRef, QString()));
    auto* reportButton = new ui::Button(QStringLiteral("Signaler un problème"), ui::Button::Variant::Text);
    reportButton->setObjectName(QStringLiteral("reportProblem"));
    // report is copied into the lambda, so it outlives the constructor argument; each press calls
    // it once.
    connect(reportButton, &QAbstractButton::clicked, this, [report] { report(); });
    column->addWidget(reportButton, 0, Qt::AlignRight);
}
