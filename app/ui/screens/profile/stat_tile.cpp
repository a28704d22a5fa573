#include "stat_tile.h"

#include "ui/kit/text.h"

#include <QVBoxLayout>

#include <algorithm>

StatTile::StatTile(const QString& label, const QString& value, QWidget* parent)
    : Card(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    column()->setSpacing(0);
    column()->addStretch();
    add(new ui::Text(value, TextStyle::HeadlineMedium));
    auto* caption = new ui::Text(label, TextStyle::LabelMedium);
    caption->setColorRole(ColorRole::OnSurfaceVariant);
    add(caption);
    column()->addStretch();
}

int StatTile::heightForWidth(int width) const
{
    // Never shorter than its texts, which grow with the text size.
    return std::max(width / 2, column()->minimumSize().height());
}

QSize StatTile::sizeHint() const
{
    const int width = std::max(160, column()->sizeHint().width());
    return {width, heightForWidth(width)};
}
