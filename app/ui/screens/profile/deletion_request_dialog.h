#pragma once

#include "ui/kit/dialog.h"

#include <functional>

namespace ui {
class TextField;
} // namespace ui

// "Supprimer votre compte ?": what a deletion request does, and an optional
// reason of at most 1000 characters. "Envoyer la demande" hands the reason
// over (empty included); "Annuler", Escape or a tap outside hand nothing.
class DeletionRequestDialog : public ui::Dialog {
    Q_OBJECT
public:
    explicit DeletionRequestDialog(QWidget* context);

    // Opens a dialog that calls `onSend` with the reason when sent, then
    // deletes itself (the reason's field goes with it).
    static DeletionRequestDialog* ask(QWidget* context, std::function<void(const QString& reason)> onSend);

    ui::TextField* reason() const { return _reason; }

    static constexpr int maxReasonLength = 1000;

private:
    ui::TextField* _reason;
};
