/*
 * A star button bound to the app state's favourites list. It sets its look from the current state
 * at construction and re-checks membership whenever the notifier reports a new state. On a click
 * it asks the notifier to toggle the item. The shown state lives in _starred and changes only
 * through showStarred, which updates the fill, colour, tooltip and accessible name together.
 */
#include "favorite_button.h"

#include "state/app_state_notifier.h"

namespace ui {

namespace {
// A linear scan that needs both type and id to match; the same id under another content type does
// not count.
bool holds(const QList<Favorite>& favorites, const QString& type, const QString& id)
{
    for (const Favorite& f : favorites)
        if (f.contentType == type && f.contentId == id)
            return true;
    return false;
}
} // namespace

FavoriteButton::FavoriteButton(AppStateNotifier& notifier, const QString& contentType,
                               const QString& contentId, const QString& contentTitle,
                               const QString& contentNumber, QWidget* parent)
    : IconButton(QStringLiteral("star"), QString(), parent)
    , _notifier(notifier)
    , _contentType(contentType)
    , _contentId(contentId)
    , _contentTitle(contentTitle)
    , _contentNumber(contentNumber)
{
    setObjectName(QStringLiteral("FavoriteButton"));
    showStarred(holds(notifier.state().favorites, contentType, contentId));
    connect(&notifier, &AppStateNotifier::stateChanged, this,
            [this](const AppState& state, const AppState& previous) {
                // When both lists share the same data, the favourites are unchanged, so state
                // changes elsewhere skip the scan.
                if (state.favorites.isSharedWith(previous.favorites))
                    return;
                const bool starred = holds(state.favorites, _contentType, _contentId);
                // The button restyles only when its own item's membership actually flips.
                if (starred != _starred)
                    showStarred(starred);
            });
    connect(this, &QAbstractButton::clicked, this,
            [this] { _notifier.toggleFavorite(_contentType, _contentId, _contentTitle, _contentNumber); });
}

void FavoriteButton::showStarred(bool starred)
{
    // Set first, so the lambda's comparison sees the state now shown.
    _starred = starred;
    setFilled(starred);
    if (starred)
        setIconColor(starColor());
    else
        setColorRole(ColorRole::OnSurfaceVariant);
    // The item is named "compte" whatever its type.
    const QString tip =
        starred ? QStringLiteral("Retirer le compte ") + _contentNumber + QStringLiteral(" des favoris")
                : QStringLiteral("Ajouter le compte ") + _contentNumber + QStringLiteral(" aux favoris");
    setToolTip(tip);
    setAccessibleName(tip);
}

} // namespace ui
