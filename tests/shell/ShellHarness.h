// A main window on fakes in a temporary home, for driving it as a user would.
#pragma once

#include "../support/ShellFakes.h"
#include "shell/App.h"
#include "shell/NSToolbarMain.h"
#include "shell/Window1.h"

#include "platform/pane/ListPane.h"
#include <QApplication>
#include <QClipboard>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace orvanel::testing {

// The whole program started on the fakes: the application object, its main
// window and its preferences window, with exits recorded instead of taken.
struct StartedApp : ShellFakes {
    std::unique_ptr<shell::App> app;
    shell::Window1* window = nullptr;
    QList<int> exitCodes;

    bool start()
    {
        app = std::make_unique<shell::App>(services());
        app->exitApplication = [this](int code) { exitCodes << code; };
        const bool started = app->start();
        window = app->mainWindow();
        return started && window;
    }
};

struct WindowHarness : ShellFakes {
    sorting::SortOptions options;
    int preferencesShown = 0;
    int closedCalls = 0;
    std::function<void()> duringPreferences;
    // The named application pictures the toolbar asks for; none when unset.
    std::function<QPixmap(const QString&)> picture;
    // Stands in for the sort engine when set.
    std::function<platform::Result<sorting::SortResult>(const QString&, const QString&, const sorting::SortOptions&,
                                                        sorting::SortMode)>
        engine;
    std::unique_ptr<shell::Window1> window;

    WindowHarness()
    {
        shell::Window1::Hooks hooks;
        hooks.options = [this] { return options; };
        hooks.showPreferences = [this] {
            ++preferencesShown;
            if (duringPreferences)
                duringPreferences();
        };
        hooks.closed = [this] { ++closedCalls; };
        hooks.picture = [this](const QString& name) { return picture ? picture(name) : QPixmap(); };
        hooks.sort = [this](const QString& source, const QString& title, const sorting::SortOptions& o,
                            sorting::SortMode mode) {
            return engine ? engine(source, title, o, mode) : sorting::sortList(source, title, o, mode);
        };
        window = std::make_unique<shell::Window1>(services(), hooks);
        window->show();
        window->Event_Activate();
        QApplication::processEvents();
    }

    QToolButton* toolbarButton(const QString& label) const
    {
        for (QToolButton* button : window->MainToolbar()->toolBar()->findChildren<QToolButton*>()) {
            if (button->text() == label)
                return button;
        }
        return nullptr;
    }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        window->TextArea1->setFocus();
        window->TextArea1->paste();
    }
};

} // namespace orvanel::testing
