/*
 * Builds the deletion confirmation dialog with an outlined, three-line reason field capped at
 * maxReasonLength. ask opens it with open(), so the call does not block, and it reports a send
 * through a callback.
 */
#include "deletion_request_dialog.h"

#include "ui/kit/text_field.h"

DeletionRequestDialog::DeletionRequestDialog(QWidget* context)
    : Dialog(context, QStringLiteral("Supprimer votre compte ?"))
    , _reason(new ui::TextField(QStringLiteral("Raison (facultatif)")))
{
    setObjectName(QStringLiteral("deletionRequestDialog"));
    setMessage(QStringLiteral("Votre demande est examinée puis traitée sous 7 jours. Votre compte, votre "
                              "progression et vos favoris seront alors supprimés définitivement.\n\n"
                              "Vous pouvez annuler la demande tant qu'elle n'est pas traitée."));
    _reason->setVariant(ui::TextField::Variant::Outlined);
    _reason->setLines(3);
    _reason->setMaxLength(maxReasonLength);
    setContent(_reason);
    addAction(QStringLiteral("Annuler"), QDialog::Rejected);
    // The send action is drawn with the Error colour role, unlike the cancel action.
    addAction(QStringLiteral("Envoyer la demande"), QDialog::Accepted, ColorRole::Error);
}

DeletionRequestDialog* DeletionRequestDialog::ask(QWidget* context,
                                                  std::function<void(const QString& reason)> onSend)
{
    auto* dialog = new DeletionRequestDialog(context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted for every way of closing, but only an Accepted result passes the field's
    // text on, empty or not. The connection's receiver is context, so the callback is dropped if
    // context is destroyed first.
    QObject::connect(dialog, &QDialog::finished, context, [dialog, onSend = std::move(onSend)](int result) {
        if (result == QDialog::Accepted)
            onSend(dialog->reason()->text());
    });
    dialog->open();
    return dialog;
}
