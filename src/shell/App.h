// The application object: the start-up sequence (database, main window with
// its versioned title, the stored options in the hidden preferences window),
// the appearance event, quitting, and the three application menu commands.
#pragma once

#include "platform/Services.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace orvanel::sorting {
class preferencesWindow;
}

namespace orvanel::shell {

class MenuBarMac;
class Window1;

class App : public QObject {
    Q_OBJECT
public:
    explicit App(const platform::Services& services, QObject* parent = nullptr);
    ~App() override;

    // Runs the Open event. A failure is shown as a message and answered with
    // false, so the program can end with an error instead of running windowless.
    bool start();

    void Event_Open();
    void Event_AppearanceChanged();
    bool Event_CancelClose();

    bool _EditAboutOrvanel_Action();
    bool _Loadhelp_Action();
    bool _HelpPreferences_Action();

    // The saved-lists database (AppDocuments.cpp).
    void CreateTable();
    void emptyDatabase();
    QString fx;
    QString dbfile;

    // Quit as the menu asks for it: through closing the main window, so the
    // options are stored as on any close.
    void quit();
    // What ends the program (QCoreApplication::exit by default); tests record it.
    std::function<void(int code)> exitApplication;

    MenuBarMac* menuBar() const { return menuBar_; }
    Window1* mainWindow() const { return window_.get(); }
    sorting::preferencesWindow* preferences(); // made at first use

    // The help document in the resource folder.
    static QString helpFileName() { return QStringLiteral("orvanel.pdf"); }

private:
    void runGuarded(const std::function<void()>& handler);

    platform::Services services_;
    MenuBarMac* menuBar_ = nullptr; // handed to the main window, which owns it then
    std::unique_ptr<Window1> window_;
    std::unique_ptr<sorting::preferencesWindow> preferences_;
};

} // namespace orvanel::shell
