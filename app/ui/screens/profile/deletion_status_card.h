#pragma once

#include "repositories/deletion_request.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {
class Button;
class Text;
} // namespace ui

// The state of the user's deletion request: a pending request with its date
// and "Annuler la demande", a refused one with the administrator's note or
// how to reach us; nothing at all for any other state or no request.
class DeletionStatusCard : public QWidget {
    Q_OBJECT
public:
    explicit DeletionStatusCard(std::function<void()> withdraw, QWidget* parent = nullptr);

    void showRequest(const std::optional<DeletionRequest>& request);
    // While a deletion action runs, "Annuler la demande" does not react.
    void setBusy(bool busy);

    static QString sentLine(const std::optional<QDateTime>& createdAt);
    static QString refusalDetail(const std::optional<QString>& adminNote);

private:
    QWidget* _pending;
    ui::Text* _sent;
    ui::Button* _withdraw;
    QWidget* _rejected;
    ui::Text* _refusal;
};
