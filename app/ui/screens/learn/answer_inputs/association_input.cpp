#include "association_input.h"

#include "core/theme/spacing.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/icon.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double arrowSize = 16;
constexpr int arrowGap = 8;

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
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::sm);
    const QStringList rights = rightTexts(pairs);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString left = pairs[i].left;
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* leftText = new ui::Text(left, TextStyle::BodyLarge);
        leftText->setWordWrap(true);
        leftText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* arrow = new ui::IconView(QStringLiteral("arrow_forward"));
        arrow->setIconSize(arrowSize);
        auto* list = new ui::Dropdown;
        list->setObjectName(QStringLiteral("answerPair%1").arg(i));
        list->setAccessibleName(left);
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        list->addItems(rights);
        list->setPlaceholderText(QStringLiteral("Choisir"));
        list->setCurrentIndex(-1);
        row->addWidget(leftText, 1);
        row->addWidget(arrow);
        row->addSpacing(arrowGap);
        row->addWidget(list, 1);
        rows->addLayout(row);
        connect(list, &QComboBox::activated, this, [this, left, list](int index) {
            if (index < 0)
                return;
            _chosen[left.toStdString()] = list->itemText(index).toStdString();
            emit answerChanged(_chosen);
        });
    }
}
