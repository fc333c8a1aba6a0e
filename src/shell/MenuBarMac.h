// The program's one menu bar: File, Edit and Help. Items are found by name,
// and handlers are bound to them by name (the main window binds six, the
// application object three). The text-editing items and Quit are served here,
// on the focused text control and through the application's quit request.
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

    // The menu or item of that name, or null.
    QMenu* menu(const QString& name) const;
    QAction* item(const QString& name) const;
    // Every menu and item name, in bar order (menus first, each with its items).
    QStringList names() const;

    // Binds a handler to the item of that name; the handler answers whether it
    // handled the command. Returns false when there is no such item.
    bool bind(const QString& itemName, std::function<bool()> handler);

    // What Quit does (the application closes its main window).
    std::function<void()> quitRequested;

    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Help

private:
    enum class Kind { MenuItem, QuitMenuItem, AppleMenuItem, PrefsMenuItem };
    QMenu* addMenuNamed(const QString& name, const QString& text);
    QAction* addItem(const QString& menuName, const QString& name, Kind kind, const QString& text,
                     const char* shortcut);
    void serveTextEditing();
};

// "Cmd+Shift+A" → the key sequence Ctrl+Shift+A (Command on macOS).
QKeySequence shortcutFromText(const QString& text);

} // namespace orvanel::shell
