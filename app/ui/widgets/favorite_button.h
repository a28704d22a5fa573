#pragma once

#include "ui/kit/icon_button.h"

class AppStateNotifier;

namespace ui {

// The star that adds an item to the favourites or removes it. It follows the
// favourites live, so every star of the same item changes together.
class FavoriteButton : public IconButton {
    Q_OBJECT
public:
    FavoriteButton(AppStateNotifier& notifier, const QString& contentType, const QString& contentId,
                   const QString& contentTitle, const QString& contentNumber, QWidget* parent = nullptr);

    bool isStarred() const { return _starred; }

    // Amber 700, the same in every theme.
    static QColor starColor() { return QColor::fromRgb(0xFF, 0xA0, 0x00); }

private:
    void showStarred(bool starred);

    AppStateNotifier& _notifier;
    QString _contentType;
    QString _contentId;
    QString _contentTitle;
    QString _contentNumber;
    bool _starred = false;
};

} // namespace ui
