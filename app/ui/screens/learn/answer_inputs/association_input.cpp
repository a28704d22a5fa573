#include "association_input.h"

#include "core/theme/spacing.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/icon.h"
#include "ui/kit/text.h"

#include <QGridLayout>

#include <algorithm>

namespace {

constexpr double arrowSize = 16;
constexpr int arrowGap = 8;
// The left text and the list share the row equally.
constexpr int textColumn = 0;
constexpr int arrowColumn = 1;
constexpr int gapColumn = 2;
constexpr int listColumn = 3;

// Every right text, compared by UTF-16 code units: capitals, then small
// letters, then accented letters.
QStringList rightTexts(const QList<AssociationPair>& pairs)
{
    QStringList rights;
    for (const AssociationPair& pair : pairs)
        rights << pair.right;
    std::sort(rights.begin(), rights.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return rights;
}

} // namespace

AssociationInput::AssociationInput(const QList<AssociationPair>& pairs, QWidget* parent)
    : AnswerInput(parent)
{
    // A grid rather than a column of rows: the row's height then follows the
    // left text's height at the width the text really gets.
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(Spacing::sm);
    rows->setColumnStretch(textColumn, 1);
    rows->setColumnMinimumWidth(gapColumn, arrowGap);
    rows->setColumnStretch(listColumn, 1);
    const QStringList rights = rightTexts(pairs);
    for (int i = 0; i < int(pairs.size()); ++i) {
        const QString left = pairs[i].left;
        auto* leftText = new ui::Text(left, TextStyle::BodyLarge);
        leftText->setWordWrap(true);
        auto* arrow = new ui::IconView(QStringLiteral("arrow_forward"));
        arrow->setIconSize(arrowSize);
        auto* list = new ui::Dropdown;
        list->setObjectName(QStringLiteral("answerPair%1").arg(i));
        list->setAccessibleName(left);
        QSizePolicy equalShare = list->sizePolicy();
        equalShare.setHorizontalPolicy(QSizePolicy::Ignored);
        list->setSizePolicy(equalShare);
        list->addItems(rights);
        list->setPlaceholderText(QStringLiteral("Choisir"));
        list->setCurrentIndex(-1);
        rows->addWidget(leftText, i, textColumn);
        rows->addWidget(arrow, i, arrowColumn);
        rows->addWidget(list, i, listColumn);
        connect(list, &QComboBox::activated, this, [this, left, list](int index) {
            if (index < 0)
                return;
            _chosen[left.toStdString()] = list->itemText(index).toStdString();
            emit answerChanged(_chosen);
        });
    }
}
