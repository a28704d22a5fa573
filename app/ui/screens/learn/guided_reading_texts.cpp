/*
 * Builds the guided-reading texts from an item's fields by plain concatenation; the source line
 * joins the PDF page numbers with commas and stays empty when there are no pages.
 */
#include "guided_reading_texts.h"

#include <QStringList>

namespace guided {

QString difficultyLine(const PracticeItem& item)
{
    return QStringLiteral("Difficulté : ") + item.difficulty;
}

QString explainedAnswer(const PracticeItem& item)
{
    // An empty feedback falls back to the answer, whatever that holds.
    return item.feedback.isEmpty() ? item.answer : item.feedback;
}

QString sourceText(const PracticeItem& item)
{
    if (item.pdfPages.isEmpty())
        return {};
    QStringList pages;
    for (const qint64 page : item.pdfPages)
        pages << QString::number(page);
    return QStringLiteral("Pages PDF : ") + pages.join(QStringLiteral(", "));
}

} // namespace guided
