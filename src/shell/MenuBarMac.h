// The program's one menu bar: File, Edit and Help. Handlers are bound to its
// items (the main window binds six, the application object three). The
// text-editing items and Quit are served here, on the focused text control
// and through the application's quit request.
#pragma once

#include <QMenuBar>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace orvanel::shell {

class MenuBarMac : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBarMac(QWidget* parent = nullptr);

    // The items that run commands, by their names in the layout (each
    // item's object name is the same).
    struct Items {
        QAction* FileLoadList = nullptr;
        QAction* FileSaveUnsortedList = nullptr;
        QAction* FileSaveSortedList = nullptr;
        QAction* FileQuit = nullptr;
        QAction* EditUndo = nullptr;
        QAction* EditClearList = nullptr;
        QAction* EditCut = nullptr;
        QAction* EditCopy = nullptr;
        QAction* EditPaste = nullptr;
        QAction* EditClear = nullptr;
        QAction* EditAscendingSort = nullptr;
        QAction* EditDescendingSort = nullptr;
        QAction* EditSelectAll = nullptr;
        QAction* Loadhelp = nullptr;
        QAction* EditAboutOrvanel = nullptr;
        QAction* HelpPreferences = nullptr;
    };
    const Items& items() const { return items_; }

    // The menu or item of that name, or null (for finding them from outside, as tests do).
    QMenu* menu(const QString& name) const;
    QAction* item(const QString& name) const;
    // Every menu and item name, in bar order (menus first, each with its items).
    QStringList names() const;

    // Binds a handler to one of items(); the handler answers whether it
    // handled the command.
    void bind(QAction* item, std::function<bool()> handler);

    // What Quit does (the application closes its main window).
    std::function<void()> quitRequested;

    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Help

private:
    enum class Kind { MenuItem, QuitMenuItem, AppleMenuItem, PrefsMenuItem };
    QMenu* addMenuNamed(const QString& name, const QString& text);
    QAction* addItem(QMenu* owner, const QString& name, Kind kind, const QString& text, const char* shortcut);
    void serveTextEditing();

    Items items_;
};

// "Cmd+Shift+A" → the key sequence Ctrl+Shift+A (Command on macOS).
QKeySequence shortcutFromText(const QString& text);

} // namespace orvanel::shell
