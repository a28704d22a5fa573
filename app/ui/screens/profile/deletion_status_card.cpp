/*
 * Shows at most one of two cards for the user's deletion request: a pending card with the sent
 * date and a withdraw button, or a refusal row with a note. showRequest picks the card from the
 * request's status and fills only that card's text. It hides the whole widget when neither card
 * applies. setBusy only enables or disables the withdraw button. The widget starts out empty
 * through showRequest(nullopt).
 */
#include "deletion_status_card.h"

#include "build_settings.h"
#include "card_row.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

DeletionStatusCard::DeletionStatusCard(std::function<void()> withdraw, QWidget* parent)
    : QWidget(parent)
    , _sent(new ui::Text({}, TextStyle::TitleSmall))
    , _withdraw(new ui::Button(QStringLiteral("Annuler la demande"), ui::Button::Variant::Text))
    , _refusal(new ui::Text({}, TextStyle::BodyMedium))
{
    setObjectName(QStringLiteral("deletionStatusCard"));
    auto* pending = new ui::Card;
    _sent->setWordWrap(true);
    pending->add(_sent);
    auto* delay = new ui::Text(QStringLiteral("Elle sera traitée sous 7 jours. D'ici là, vous pouvez "
                                              "continuer à utiliser l'application."),
                               TextStyle::BodyMedium);
    delay->setWordWrap(true);
    pending->add(delay);
    pending->column()->addWidget(_withdraw, 0, Qt::AlignRight);
    // The withdraw callback is the button's slot, with this as its context, and it runs on each
    // click unless setBusy has disabled the button.
    connect(_withdraw, &QAbstractButton::clicked, this, std::move(withdraw));
    _pending = pending;
    _rejected = cardRow(
        nullptr, new ui::Text(QStringLiteral("Demande de suppression refusée"), TextStyle::TitleMedium),
        _refusal, nullptr);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_pending);
    column->addWidget(_rejected);
    showRequest(std::nullopt);
}

QString DeletionStatusCard::sentLine(const std::optional<QDateTime>& createdAt)
{
    if (!createdAt)
        return QStringLiteral("Demande de suppression envoyée.");
    return QStringLiteral("Demande de suppression envoyée le ") +
           createdAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) + u'.';
}

QString DeletionStatusCard::refusalDetail(const std::optional<QString>& adminNote)
{
    // An empty note counts as no note, so the contact line appears instead of an empty subtitle.
    if (adminNote && !adminNote->isEmpty())
        return *adminNote;
    return QStringLiteral("Contactez-nous à ") + QString::fromUtf8(build_settings::supportEmail) +
           QStringLiteral(" pour en savoir plus.");
}

void DeletionStatusCard::showRequest(const std::optional<DeletionRequest>& request)
{
    // An empty optional never equals a status, so with no request neither card matches and both
    // are hidden.
    const auto status = request ? std::optional(request->status) : std::nullopt;
    _pending->setVisible(status == DeletionRequestStatus::pending);
    _rejected->setVisible(status == DeletionRequestStatus::rejected);
    // request is dereferenced only after its status matched, which means the request holds a
    // value.
    if (status == DeletionRequestStatus::pending)
        _sent->setText(sentLine(request->createdAt));
    if (status == DeletionRequestStatus::rejected)
        _refusal->setText(refusalDetail(request->adminNote));
    // Nothing to show takes no room either.
    setVisible(_pending->isVisibleTo(this) || _rejected->isVisibleTo(this));
}

void DeletionStatusCard::setBusy(bool busy)
{
    _withdraw->setDisabled(busy);
}
