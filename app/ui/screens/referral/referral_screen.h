#pragma once

#include "ui/scaffold/page.h"

#include <QList>

#include <optional>

class QBoxLayout;
class QStackedWidget;
class ReaderAppBar;
struct AppState;

namespace ui {
class AsyncAction;
class Button;
class CircularProgress;
class ListRow;
class Text;
class TextField;
} // namespace ui

// The page at "/referral": signed in, the user's code with copy and share,
// the progress of up to three referred friends, and a friend's code entered
// once through the back-end; signed out, an invitation to sign in. The flags
// and the field live as long as the page, across sign-out and sign-in.
class ReferralScreen : public ui::Page {
    Q_OBJECT
public:
    explicit ReferralScreen(Providers& providers, QWidget* parent = nullptr);

    static constexpr int copiedMilliseconds = 1500;

    void _submitFriendCode();

private:
    QWidget* buildSignedOut();
    QWidget* buildSignedIn();
    QWidget* buildCodeCard();
    QWidget* buildFriendCodeCard();
    void showState(const AppState& state);
    void copyCode();
    void shareCode();
    void setCopied(bool copied);
    void showBusy(bool busy);
    void showResult();
    // The button beside the field, or under it when the field beside it would
    // be too narrow for its error line.
    void fitEntryRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void themeChanged() override;

private:
    ReaderAppBar* _appBar;
    QStackedWidget* _views;
    QWidget* _signedOutView;
    QWidget* _signedInView;
    QList<ui::ListRow*> _friends;
    ui::Text* _pendingNote;
    ui::Text* _code;
    ui::Button* _copy;
    ui::ListRow* _referred;
    QWidget* _entry;
    QBoxLayout* _entryRow;
    ui::TextField* _friendCode;
    ui::Button* _submit;
    ui::CircularProgress* _submitting;
    ui::Text* _applied;
    ui::AsyncAction* _redemption;
    ui::AsyncAction* _sharing;

    std::optional<QString> _error;
    bool _appliedFlag = false;
};
