#pragma once

#include <QWidget>

#include <functional>

class ItemLink;

namespace ui {
class Card;
} // namespace ui

// A heading in the label-large style above a card of rows, 16 above the whole.
class ProfileSection : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSection(const QString& heading, QWidget* parent = nullptr);

    // A row that runs `action` when tapped.
    ItemLink* addLink(const QString& title, std::function<void()> action);

private:
    ui::Card* _card;
};
