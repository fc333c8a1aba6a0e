// Starts the program on test fakes under the platform given by the
// environment (an X server, for the title test), opens the main window, the
// preferences sheet and the About window, and prints one line per window:
// its object name and its native window id. It then waits for its standard
// input to close, so the windows stay on the server while they are read.
#include "../ShellHarness.h"
#include "shell/App.h"
#include "shell/ApplicationIdentity.h"
#include "shell/Window1.h"
#include "shell/aboutwindow.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

using namespace orvanel;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    shell::setApplicationIdentity();

    testing::StartedApp started;
    if (!started.start())
        return 1;
    shell::App& app = *started.app;
    shell::Window1* window = started.window;
    app.preferences()->showAsSheet(window);
    app._EditAboutOrvanel_Action();
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }

    std::printf("%s %llu\n", "Window1", static_cast<unsigned long long>(window->winId()));
    std::printf("%s %llu\n", "preferencesWindow", static_cast<unsigned long long>(app.preferences()->winId()));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<shell::aboutwindow*>(top); about && about->isVisible())
            std::printf("%s %llu\n", "aboutwindow", static_cast<unsigned long long>(about->winId()));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {}
    return 0;
}
