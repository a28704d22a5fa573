/*
 * Lays out a submitted exam's outcome in a centred column, picking the icon, its colour and the
 * verdict from result.passed. It does no navigation of its own. The certificate button emits
 * certificateRequested with the certificate's id, and "Retour" emits backRequested; the exam
 * screen turns both into routes.
 */
#include "exam_result_view.h"

#include "core/certificate/certificate_pdf.h"
#include "core/theme/spacing.h"
#include "ui/kit/button.h"
#include "ui/kit/icon.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

ExamResultView::ExamResultView(const ExamResult& result, QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("examResultView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    column->setSpacing(Spacing::md);
    column->addStretch();

    auto* icon = new ui::IconView(result.passed ? QStringLiteral("workspace_premium")
                                                : QStringLiteral("sentiment_dissatisfied"));
    icon->setIconSize(56);
    icon->setColorRole(result.passed ? ColorRole::Primary : ColorRole::OnSurfaceVariant);
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* verdict =
        new ui::Text(result.passed ? QStringLiteral("Examen réussi !") : QStringLiteral("Examen non réussi"),
                     TextStyle::HeadlineSmall);
    verdict->setAlignment(Qt::AlignCenter);
    verdict->setWordWrap(true);
    column->addWidget(verdict);

    // The threshold is fixed text; the verdict comes from result.passed, not from comparing the
    // score with it.
    auto* score = new ui::Text(QStringLiteral("Score : ") + certificateScoreText(result.scorePercent) +
                               QStringLiteral(" (75 % requis)"));
    score->setAlignment(Qt::AlignCenter);
    score->setWordWrap(true);
    column->addWidget(score);

    // Needs both a pass and a certificate; a pass with no certificate gets the retry terms, as a
    // failure does.
    if (result.passed && result.certificate) {
        auto* open = new ui::Button(QStringLiteral("Voir mon certificat"), ui::Button::Variant::Filled);
        // The id is copied out so the lambda does not hold the referenced result after the
        // constructor returns.
        const QString id = result.certificate->id;
        connect(open, &QAbstractButton::clicked, this, [this, id] { emit certificateRequested(id); });
        column->addWidget(open, 0, Qt::AlignHCenter);
    } else {
        auto* retry = new ui::Text(QStringLiteral("Vous pourrez retenter cet examen après un délai de 24h "
                                                  "(maximum 3 tentatives par période de 30 jours)."));
        retry->setAlignment(Qt::AlignCenter);
        retry->setWordWrap(true);
        column->addWidget(retry);
    }

    // Shown in every case, below either branch.
    auto* back = new ui::Button(QStringLiteral("Retour"), ui::Button::Variant::Text);
    connect(back, &QAbstractButton::clicked, this, &ExamResultView::backRequested);
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch();
}
