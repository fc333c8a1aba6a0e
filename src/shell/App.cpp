/*
 * Ties the application together: the constructor binds three menu items to guarded command
 * handlers, and start runs Event_Open under a guard that shows a start-up message on failure.
 * Event_Open prepares the database, builds the main window with hooks that call back into the App,
 * then loads the stored options into the preferences window and hides it. That window is made on
 * first use by preferences(), with the main window passed to it, so it is first asked for after
 * window_ exists. Quitting goes through closing the main window when it is shown, so its usual
 * close path runs.
 */
#include "shell/App.h"

#include "platform/Appearance.h"
#include "platform/CommandGuard.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/PreferencesStore.h"
#include "platform/SpellChecker.h"
#include "platform/qt/WindowEffects.h"
#include "shell/AppImages.h"
#include "shell/MenuBarMac.h"
#include "shell/ShellMessages.h"
#include "shell/Version.h"
#include "shell/Window1.h"
#include "shell/aboutwindow.h"
#include "sorting/OptionsStorage.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace orvanel::shell {

namespace {

// Turns a picture name asked for by the main window into its cached image; any other name,
// including orvanel and share, gives a null pixmap.
QPixmap pictureNamed(const QString& name)
{
    if (name == QLatin1String("loadlist"))
        return images::loadlist();
    if (name == QLatin1String("saveunsortedlist"))
        return images::saveunsortedlist();
    if (name == QLatin1String("ascendingsort"))
        return images::ascendingsort();
    if (name == QLatin1String("nosort"))
        return images::nosort();
    if (name == QLatin1String("descendingsort"))
        return images::descendingsort();
    if (name == QLatin1String("savesortedlist"))
        return images::savesortedlist();
    if (name == QLatin1String("clearbothlists"))
        return images::clearbothlists();
    if (name == QLatin1String("preferences"))
        return images::preferences();
    if (name == QLatin1String("quit"))
        return images::quit();
    if (name == QLatin1String("ukraine"))
        return images::ukraine();
    return QPixmap();
}

} // namespace

App::App(const platform::Services& services, QObject* parent)
    : QObject(parent)
    , services_(services)
{
    exitApplication = [](int code) { QCoreApplication::exit(code); };

    // The menu bar, then the three application commands bound to their items.
    menuBar_ = new MenuBarMac;
    menuBar_->bind(menuBar_->items().EditAboutOrvanel, [this] {
        // handled starts as true, so if the action does not finish inside runGuarded, the item
        // still counts as handled.
        bool handled = true;
        runGuarded([&] { handled = _EditAboutOrvanel_Action(); });
        return handled;
    });
    menuBar_->bind(menuBar_->items().Loadhelp, [this] {
        bool handled = true;
        runGuarded([&] { handled = _Loadhelp_Action(); });
        return handled;
    });
    menuBar_->bind(menuBar_->items().HelpPreferences, [this] {
        bool handled = true;
        runGuarded([&] { handled = _HelpPreferences_Action(); });
        return handled;
    });
    // Quitting from the menu goes through quit(), so Event_CancelClose and the window's close are
    // consulted.
    menuBar_->quitRequested = [this] { quit(); };
}

App::~App()
{
    // The preferences window is reset first, while the main window it was made with still exists.
    preferences_.reset();
    if (!window_)
        delete menuBar_; // never handed over
    window_.reset();
}

bool App::start()
{
    // The result is runGuarded's answer; a failure inside Event_Open is reported with the
    // startFailed message.
    return platform::runGuarded([this] { Event_Open(); }, services_.dialogs, messages::startFailed());
}

void App::Event_Open()
{
    // The program ends when its last window closes.
    QApplication::setQuitOnLastWindowClosed(true);
    platform::installAccessibilityPatch();
    // The database exists before the main window first looks at it.
    CreateTable();
    // Learned words live beside the saved lists.
    if (services_.spellChecker)
        services_.spellChecker->usePersonalWordList(QDir(fx).filePath(QStringLiteral("LearnedWords.txt")));

    // The main window, under its versioned title.
    Window1::Hooks hooks;
    // Hooks are only called later, once window_ is set, so preferences() made through them
    // receives the main window.
    hooks.options = [this] { return preferences()->options(); };
    hooks.sort = [this](const QString& source, const QString& title, const sorting::SortOptions& options,
                        sorting::SortMode mode) {
        platform::Result<sorting::SortResult> result = sorting::sortList(source, title, options, mode);
        // Only a sort that succeeded and looked up prefixes tells the preferences window.
        if (result && result->prefixesLookedUp)
            preferences()->prefixesLookedUp();
        return result;
    };
    hooks.showPreferences = [this] { preferences()->showAsSheet(window_.get()); };
    hooks.picture = [](const QString& name) { return pictureNamed(name); };
    // Closing the main window ends the program with code 0 through exitApplication, which tests
    // may replace.
    hooks.closed = [this] {
        if (exitApplication)
            exitApplication(0);
    };
    MenuBarMac* bar = menuBar_;
    // From here the window owns the menu bar, so the destructor no longer deletes it.
    window_ = std::make_unique<Window1>(services_, hooks, bar);
    window_->setWindowTitle(version::windowTitle());
    window_->show();

    // The stored options into the preferences window; a key that is
    // missing, of the wrong kind or names no row keeps the control's value.
    if (services_.preferences)
        preferences()->setOptions(sorting::loadOptions(*services_.preferences));
    else
        preferences();

    // The preferences window stays hidden until asked for.
    preferences()->hide();

    if (services_.appearance) {
        // The appearance callback may outlive the App; the QPointer turns it into a no-op once the
        // App is gone.
        QPointer<App> self(this);
        services_.appearance->onChange([self] {
            if (self)
                self->runGuarded([&] { self->Event_AppearanceChanged(); });
        });
    }
}

sorting::preferencesWindow* App::preferences()
{
    if (!preferences_) {
        preferences_ = std::make_unique<sorting::preferencesWindow>(services_, window_.get());
        // Savesettings and emptyDatabase are forwarded to the App, which checks for the main
        // window before acting.
        preferences_->Savesettings = [this] {
            if (window_)
                window_->Savesettings();
        };
        preferences_->emptyDatabase = [this] { emptyDatabase(); };
    }
    return preferences_.get();
}

void App::Event_AppearanceChanged() { preferences()->colortheme(); }

bool App::Event_CancelClose() { return false; }

bool App::_EditAboutOrvanel_Action()
{
    aboutwindow::showWindow(services_);
    return true;
}

bool App::_Loadhelp_Action()
{
    // Without the folder or desktop services the command does nothing but still counts as handled.
    if (!services_.folders || !services_.desktop)
        return true;
    // A missing help document is no error: nothing happens.
    const QFileInfo help(services_.folders->resources() + QLatin1Char('/') + helpFileName());
    if (!help.isFile())
        return true;
    QPointer<App> self(this);
    // The callback reports that the help could not be opened; it checks the App still exists
    // first.
    services_.desktop->openDocument(help.absoluteFilePath(), [self] {
        if (self && self->services_.dialogs)
            self->services_.dialogs->showMessage(messages::helpNotOpened(helpFileName()));
    });
    return true;
}

bool App::_HelpPreferences_Action()
{
    // Needs Event_Open to have made the main window; the current settings are saved before the
    // sheet is shown.
    window_->Savesettings();
    preferences()->showAsSheet(window_.get());
    return true;
}

void App::quit()
{
    // Event_CancelClose always answers false here, so quitting always goes on.
    if (Event_CancelClose())
        return;
    // With no main window, or a hidden one, the program ends directly with code 0.
    if (window_ && !window_->isHidden())
        window_->close(); // stores the options, then ends the program
    else if (exitApplication)
        exitApplication(0);
}

// Failures in a menu command or the appearance handler are shown through the dialogs service, with
// no particular message.
void App::runGuarded(const std::function<void()>& handler) { platform::runGuarded(handler, services_.dialogs); }

} // namespace orvanel::shell
