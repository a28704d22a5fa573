/*
 * Builds one domain row: a status mark, the label stretching in the middle and a trailing text.
 * setScore updates the mark and the text from a DomainScore, and can be called again whenever
 * scores change.
 */
#include "domain_row.h"

#include "core/certificate/certificate_pdf.h"
#include "core/theme/spacing.h"
#include "ui/kit/icon.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>

DomainRow::DomainRow(Domain domain, QWidget* parent)
    : Themed<QWidget>(parent)
    , _mark(new ui::IconView(QStringLiteral("radio_button_unchecked")))
    , _trailing(new ui::Text({}, TextStyle::BodyMedium))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
    row->setSpacing(Spacing::md);
    auto* label = new ui::Text(domainLabel(domain), TextStyle::BodyLarge);
    label->setWordWrap(true);
    row->addWidget(_mark, 0, Qt::AlignVCenter);
    // The label takes the stretch so it wraps, while the mark and trailing text keep their width.
    row->addWidget(label, 1);
    row->addWidget(_trailing, 0, Qt::AlignVCenter);
}

void DomainRow::setScore(const DomainScore& score)
{
    const bool complete = isDomainComplete(score);
    _mark->setName(complete ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"));
    _mark->setFilled(complete);
    _mark->setColorRole(complete ? ColorRole::Success : ColorRole::OnSurfaceVariant);
    // Completeness and the presence of a score are checked separately: the text follows only
    // whether a score exists.
    _trailing->setText(score.score ? certificateScoreText(*score.score) : QStringLiteral("À terminer"));
}
