#pragma once

#include "core/theme/app_theme.h"
#include "data/models/app_state.h"
#include "ui/desktop_motion.h"
#include "ui/shell/screen_table.h"

#include <QWidget>

#include <memory>

namespace platform {
class Subscription;
}

class AppShell;
class PageStackView;
class Providers;

// The root view: it fills the main window, applies the user's display
// settings (theme mode, high contrast, text scale, reduced motion, and the
// width scaling of the type) to the whole interface and hosts the routed pages
// inside the shell.
class KestralonApp : public QWidget {
    Q_OBJECT
public:
    // `desktopAnimations` is the desktop's animation setting being read: the
    // view is built at once and turns animations off if it says so on arrival.
    explicit KestralonApp(Providers& providers, QWidget* parent = nullptr,
                          QFuture<bool> desktopAnimations = motion::readDesktopAnimations());
    ~KestralonApp() override;

    AppShell* shell() const { return _shell; }
    PageStackView* pages() const { return _pages; }
    // The application's screens; a screen registered here shows from the next
    // page built for its route.
    ScreenTable& screens() { return _screens; }

    // system follows the platform.
    static Brightness resolveBrightness(ThemeMode mode, Brightness platform);
    // The theme of the interface: light or dark by the mode, high contrast as
    // set, the type scaled for the window width, and the user's text factor
    // (percent ÷ 100, in place of the platform's own).
    static AppTheme themeFor(const AppState& state, Brightness platform, double width);
    // The platform's light or dark preference, read from its own palette.
    static Brightness platformBrightness();
    // A notice about the saved state (an unreadable file set aside, saves the
    // disk refuses, a session that could not be restored), in a box over
    // `window` that does not stop the program.
    static void showNotice(QWidget* window, const QString& text);
    static inline const QString saveRefusedNotice =
        QStringLiteral("Vos changements ne peuvent pas être enregistrés : le disque est plein ou protégé "
                       "en écriture. Ils sont gardés tant que TALVORIN reste ouvert, et enregistrés dès "
                       "que le disque le permet.");
    static inline const QString lostSessionNotice =
        QStringLiteral("Votre session n’a pas pu être rétablie : reconnectez-vous depuis le profil. Vos "
                       "données restent sur cet ordinateur et rejoindront votre compte à la connexion.");

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Applies the display settings of a state; the open page keeps its state.
    void applyDisplaySettings(const AppState& state);
    void applyMotion();
    void applyTheme(bool animated);
    // Reconciles the user state once, at the first signed-in user of the run,
    // and shows nobody signed in when a session is lost rather than ended.
    void listenToSignInState();
    void endLostSession();
    // Tells the user, once, that the disk refuses the saves.
    void noticeRefusedSaves();

    Providers& _providers;
    ScreenTable _screens;
    PageStackView* _pages;
    AppShell* _shell;
    AppState _settings;
    Brightness _platform;
    // The desktop's animation setting (off when the tests turned animations
    // off; on until the desktop's answer arrives), which reduced motion can
    // only turn off.
    bool _platformAnimations;
    // The sign-in listener; none without the back-end.
    std::unique_ptr<platform::Subscription> _authSubscription;
    bool _heardAuthState = false;
    bool _sawUser = false;
};
