#include "app.h"

#include "data/local_store/app_state_store.h"
#include "repositories/auth_repository.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/desktop_motion.h"
#include "ui/kit/focus_ring.h"
#include "ui/motion.h"
#include "ui/qt_translations.h"
#include "ui/screens/screen_routes.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_shortcuts.h"
#include "ui/shell/page_stack_view.h"
#include "ui/theme/theme_controller.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStyleHints>
#include <QVBoxLayout>

KestralonApp::KestralonApp(Providers& providers, QWidget* parent, QFuture<bool> desktopAnimations)
    : QWidget(parent)
    , _providers(providers)
    , _platform(platformBrightness())
    , _platformAnimations(motion::animationsEnabled())
{
    setWindowTitle(QStringLiteral("TALVORIN"));
    // Start the corpus load first: it runs while the pages are built.
    _providers.contentGraph();
    // Then the theme, made for the width of the window this view fills, before
    // any widget: they are built and measured once, in their final fonts,
    // instead of being told of a new theme (and new fonts) after.
    if (parent)
        resize(parent->size());
    AppStateNotifier& notifier = _providers.appStateNotifier();
    _settings = notifier.state();
    applyDisplaySettings(notifier.state());
    // Menus Qt makes itself (context menus) speak French like the rest.
    installFrenchQtTranslations();
    registerScreens(_screens);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _pages = new PageStackView(_providers.router(), _screens, _providers);
    _shell = new AppShell(_providers.router(), _pages);
    layout->addWidget(_shell);
    new DesktopShortcuts(this, _pages, _providers.router());

    // The whole state is watched; a change only re-applies the display settings.
    connect(&notifier, &AppStateNotifier::stateChanged, this,
            [this](const AppState& state, const AppState&) { applyDisplaySettings(state); });
    listenToSignInState();
    desktopAnimations.then(this, [this](bool allowed) {
        _platformAnimations = _platformAnimations && allowed;
        applyMotion();
    });
    noticeRefusedSaves();
}

KestralonApp::~KestralonApp()
{
    // The pages hold references to the providers and to the screen table:
    // they go first, before anything this view owns.
    delete _shell;
}

void KestralonApp::listenToSignInState()
{
    if (!_providers.backendReady() || !_providers.platform().auth)
        return;
    _authSubscription =
        _providers.platform().auth->listenAuthState([this](const std::optional<platform::AuthUser>& user) {
            const bool first = !std::exchange(_heardAuthState, true);
            if (!user) {
                // The first state comes once the kept session was tried: a
                // profile without it is a session that could not be restored.
                // Later, a sign-out clears the profile right after the session
                // ends, while a refused token leaves it.
                if (first)
                    endLostSession();
                else
                    QMetaObject::invokeMethod(this, &KestralonApp::endLostSession, Qt::QueuedConnection);
                return;
            }
            if (std::exchange(_sawUser, true))
                return;
            // Not awaited: the reconciliation handles its own failures.
            _providers.appStateNotifier().reconcileWithCloud(user->uid, profileFromFirebaseUser(*user));
        });
}

void KestralonApp::endLostSession()
{
    AppStateNotifier& notifier = _providers.appStateNotifier();
    if (!notifier.state().profile || _providers.platform().auth->currentUser())
        return;
    notifier.endLostSession();
    showNotice(window(), lostSessionNotice);
}

void KestralonApp::noticeRefusedSaves()
{
    // The store may outlive this view: the providers go after it.
    _providers.appStateStore().setSaveRefusedListener([self = QPointer(this)] {
        if (self)
            showNotice(self->window(), saveRefusedNotice);
    });
}

void KestralonApp::showNotice(QWidget* window, const QString& text)
{
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("TALVORIN"), text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

Brightness KestralonApp::resolveBrightness(ThemeMode mode, Brightness platform)
{
    switch (mode) {
    case ThemeMode::light:
        return Brightness::Light;
    case ThemeMode::dark:
        return Brightness::Dark;
    case ThemeMode::system:
        break;
    }
    return platform;
}

AppTheme KestralonApp::themeFor(const AppState& state, Brightness platform, double width)
{
    return ui::rootTheme(resolveBrightness(state.themeMode, platform) == Brightness::Dark, state.highContrast,
                         width, state.textScalePercent);
}

Brightness KestralonApp::platformBrightness()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (QGuiApplication::styleHints()->colorScheme() != Qt::ColorScheme::Unknown)
        return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark ? Brightness::Dark
                                                                                     : Brightness::Light;
#endif
    // No colour-scheme hint: judge the platform's palette. The application
    // palette is ours once a theme is applied, so reset it for a moment to the
    // platform's own.
    const QPalette applied = QGuiApplication::palette();
    QPalette probe(Qt::black); // a palette of its own: a copy of the applied one would be ignored
    probe.setResolveMask(0);
    QGuiApplication::setPalette(probe);
    const QPalette platform = QGuiApplication::palette();
    QGuiApplication::setPalette(applied);
    return platform.color(QPalette::Window).lightness() < platform.color(QPalette::WindowText).lightness()
               ? Brightness::Dark
               : Brightness::Light;
}

void KestralonApp::applyDisplaySettings(const AppState& state)
{
    const bool colorsChanged =
        state.themeMode != _settings.themeMode || state.highContrast != _settings.highContrast;
    _settings = state;
    applyMotion();
    // Switching light, dark or high contrast blends over 200 ms; text size
    // and width changes show at once.
    applyTheme(colorsChanged && motion::animationsEnabled());
}

void KestralonApp::applyMotion()
{
    motion::setAnimationsEnabled(_platformAnimations && !_settings.reduceMotion);
}

void KestralonApp::applyTheme(bool animated)
{
    // One theme for the whole interface; the controller tells every widget.
    ui::ThemeController::instance().setTheme(themeFor(_settings, _platform, width()), animated);
}

void KestralonApp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyTheme(false);
}

void KestralonApp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Over the whole window, sheets and dialogs included.
    ui::FocusRing::install(window());
}

bool KestralonApp::event(QEvent* event)
{
    // The platform switched between light and dark.
    if (event->type() == QEvent::ThemeChange) {
        const Brightness platform = platformBrightness();
        if (platform != _platform) {
            _platform = platform;
            applyTheme(_settings.themeMode == ThemeMode::system && motion::animationsEnabled());
        }
    }
    return QWidget::event(event);
}
