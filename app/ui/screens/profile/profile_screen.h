#pragma once

#include "data/models/app_state.h"
#include "ui/scaffold/page.h"

class ItemLink;
class ProfileAvatar;
class SignOutButton;
class QVBoxLayout;

namespace ui {
class Text;
} // namespace ui

// "/profile": who is signed in, the counts of favourites and history, the
// links to the user's other pages, and signing out. It keeps nothing: every
// change of the user state redraws what it shows.
class ProfileScreen : public ui::Page {
    Q_OBJECT
public:
    explicit ProfileScreen(Providers& providers, QWidget* parent = nullptr);

private:
    void show(const AppState& state);

    QWidget* _signedOutCard;
    QWidget* _signedInCard;
    ProfileAvatar* _avatar;
    ui::Text* _name;
    ui::Text* _email;
    ItemLink* _favorites;
    ItemLink* _history;
    ItemLink* _account;
    SignOutButton* _signOut;
};
