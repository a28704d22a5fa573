#pragma once

#include <QWidget>

namespace ui {

// Stands where an advertisement slot would be; draws nothing and takes no room.
class AdSlotPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit AdSlotPlaceholder(const QString& slot = QStringLiteral("banner"), QWidget* parent = nullptr);

    QString slotName() const { return _slot; }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    QString _slot;
};

} // namespace ui
