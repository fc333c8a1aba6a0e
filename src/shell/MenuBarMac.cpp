/*
 * Builds a menu bar of File, Edit and Help menus in which every menu and item carries an object
 * name, and keeps pointers to the command items in items_. Callers find items by name or bind
 * handlers to them. The constructor builds the menus first, then wires the text-editing items and
 * Quit; those act on whatever has focus when they fire, or on the quitRequested callback. Menu
 * roles on Quit, About and Preferences let Qt on macOS move those items into the application menu.
 */
#include "shell/MenuBarMac.h"

#include "platform/pane/ListPane.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace orvanel::shell {

QKeySequence shortcutFromText(const QString& text)
{
    // Separators and items without a shortcut pass an empty text, which gives an empty sequence
    // and sets no shortcut.
    if (text.isEmpty())
        return QKeySequence();
    // Every "Cmd" in the text becomes "Ctrl": "Cmd+Shift+A" reads "Ctrl+Shift+A", which
    // PortableText parses into a sequence Qt shows as Command+Shift+A on macOS.
    QString portable = text;
    // Qt's "Ctrl" is the Command key on macOS.
    portable.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

MenuBarMac::MenuBarMac(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBarMac"));
    // The three menus must be built before serveTextEditing, which connects the pointers they
    // store in items_. Run earlier, it would connect null actions.
    Untitled0();
    Untitled1();
    Untitled2();
    serveTextEditing();
}

QMenu* MenuBarMac::addMenuNamed(const QString& name, const QString& text)
{
    QMenu* menu = new QMenu(text, this);
    menu->setObjectName(name);
    // The menu's action in the bar gets the same name, because item() and names() walk the bar's
    // actions, not its child menus.
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(true);
    addMenu(menu);
    return menu;
}

QAction* MenuBarMac::addItem(QMenu* owner, const QString& name, Kind kind, const QString& text, const char* shortcut)
{
    QAction* action = nullptr;
    // A text of "-" makes a separator and ignores the shortcut, but the separator still gets a
    // name and a role.
    if (text == QLatin1String("-")) {
        action = owner->addSeparator();
    } else {
        action = owner->addAction(text);
        action->setShortcut(shortcutFromText(QString::fromLatin1(shortcut)));
    }
    action->setObjectName(name);
    action->setVisible(true);
    // With QAction's default role, Qt on macOS may move an item because of its text. NoRole keeps
    // plain items in their menu, while the other three kinds are placed by Qt in the application
    // menu.
    switch (kind) {
    case Kind::QuitMenuItem: action->setMenuRole(QAction::QuitRole); break;
    case Kind::AppleMenuItem: action->setMenuRole(QAction::AboutRole); break;
    case Kind::PrefsMenuItem: action->setMenuRole(QAction::PreferencesRole); break;
    case Kind::MenuItem: action->setMenuRole(QAction::NoRole); break;
    }
    return action;
}

void MenuBarMac::Untitled0()
{
    QMenu* m = addMenuNamed(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    Items& i = items_;
    i.FileLoadList = addItem(m, QStringLiteral("FileLoadList"), Kind::MenuItem, QStringLiteral("Load List"), "Cmd+O");
    i.FileSaveUnsortedList = addItem(m, QStringLiteral("FileSaveUnsortedList"), Kind::MenuItem,
                                     QStringLiteral("Save Unsorted List"), "Cmd+U");
    i.FileSaveSortedList =
        addItem(m, QStringLiteral("FileSaveSortedList"), Kind::MenuItem, QStringLiteral("Save Sorted List"), "Cmd+S");
    // Separators are named so that names() and item() list them, but no pointer to them is kept.
    addItem(m, QStringLiteral("UntitledSeparator"), Kind::MenuItem, QStringLiteral("-"), "");
    i.FileQuit = addItem(m, QStringLiteral("FileQuit"), Kind::QuitMenuItem, QStringLiteral("&Quit"), "Cmd+Q");
}

void MenuBarMac::Untitled1()
{
    QMenu* m = addMenuNamed(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    Items& i = items_;
    i.EditUndo = addItem(m, QStringLiteral("EditUndo"), Kind::MenuItem, QStringLiteral("&Undo"), "Cmd+Z");
    i.EditClearList =
        addItem(m, QStringLiteral("EditClearList"), Kind::MenuItem, QStringLiteral("Clear List"), "Cmd+L");
    addItem(m, QStringLiteral("UntitledMenu1"), Kind::MenuItem, QStringLiteral("-"), "");
    i.EditCut = addItem(m, QStringLiteral("EditCut"), Kind::MenuItem, QStringLiteral("Cu&t"), "Cmd+X");
    i.EditCopy = addItem(m, QStringLiteral("EditCopy"), Kind::MenuItem, QStringLiteral("&Copy"), "Cmd+C");
    i.EditPaste = addItem(m, QStringLiteral("EditPaste"), Kind::MenuItem, QStringLiteral("&Paste"), "Cmd+V");
    i.EditClear = addItem(m, QStringLiteral("EditClear"), Kind::MenuItem, QStringLiteral("&Delete"), "");
    addItem(m, QStringLiteral("UntitledMenu0"), Kind::MenuItem, QStringLiteral("-"), "");
    i.EditAscendingSort = addItem(m, QStringLiteral("EditAscendingSort"), Kind::MenuItem,
                                  QStringLiteral("Ascending Sort"), "Cmd+Shift+A");
    i.EditDescendingSort = addItem(m, QStringLiteral("EditDescendingSort"), Kind::MenuItem,
                                   QStringLiteral("Descending Sort"), "Cmd+Shift+D");
    addItem(m, QStringLiteral("UntitledSeparator0"), Kind::MenuItem, QStringLiteral("-"), "");
    i.EditSelectAll =
        addItem(m, QStringLiteral("EditSelectAll"), Kind::MenuItem, QStringLiteral("Select &All"), "Cmd+A");
}

void MenuBarMac::Untitled2()
{
    QMenu* m = addMenuNamed(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    Items& i = items_;
    // About and Preferences are added under Help, but their roles let Qt on macOS show them in the
    // application menu instead.
    i.Loadhelp = addItem(m, QStringLiteral("Loadhelp"), Kind::MenuItem, QStringLiteral("Orvanel Help"), "Cmd+H");
    i.EditAboutOrvanel =
        addItem(m, QStringLiteral("EditAboutOrvanel"), Kind::AppleMenuItem, QStringLiteral("About Orvanel"), "");
    i.HelpPreferences =
        addItem(m, QStringLiteral("HelpPreferences"), Kind::PrefsMenuItem, QStringLiteral("Preferences"), "");
}

// Only direct children are searched; every menu is made with the bar as its parent.
QMenu* MenuBarMac::menu(const QString& name) const { return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly); }

QAction* MenuBarMac::item(const QString& name) const
{
    // Looks at the bar's menu actions first, then one level into each menu. The first name that
    // matches wins, so a separator's name is found too.
    for (QAction* menuAction : actions()) {
        if (menuAction->objectName() == name)
            return menuAction;
        if (QMenu* m = menuAction->menu()) {
            for (QAction* action : m->actions()) {
                if (action->objectName() == name)
                    return action;
            }
        }
    }
    return nullptr;
}

QStringList MenuBarMac::names() const
{
    QStringList result;
    for (QAction* menuAction : actions()) {
        // Each menu's name comes before its items' names, separators included: "FileMenu",
        // "FileLoadList", …, "UntitledSeparator", "FileQuit".
        result << menuAction->objectName();
        if (QMenu* m = menuAction->menu()) {
            for (QAction* action : m->actions())
                result << action->objectName();
        }
    }
    return result;
}

void MenuBarMac::bind(QAction* item, std::function<bool()> handler)
{
    // The handler's bool answer is dropped here. With the bar as the connection's context, the
    // connection ends when the bar is destroyed.
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void MenuBarMac::serveTextEditing()
{
    // The focused text control does the editing; other controls ignore it.
    auto onFocused = [](auto paneStep, auto lineEditStep) {
        // The focus is read when the item fires, not when it is bound, so one slot serves
        // whichever pane or field has focus then. A list pane is tried before a line edit; any
        // other widget, or no focus, does nothing.
        return [paneStep, lineEditStep] {
            QWidget* focus = QApplication::focusWidget();
            if (auto* pane = qobject_cast<platform::ListPane*>(focus))
                paneStep(pane);
            else if (auto* line = qobject_cast<QLineEdit*>(focus))
                lineEditStep(line);
        };
    };
    auto on = [this](QAction* item, std::function<void()> step) { connect(item, &QAction::triggered, this, step); };
    using platform::ListPane;
    const Items& i = items_;
    on(i.EditUndo, onFocused([](ListPane* e) { e->undo(); }, [](QLineEdit* e) { e->undo(); }));
    on(i.EditCut, onFocused([](ListPane* e) { e->cut(); }, [](QLineEdit* e) { e->cut(); }));
    on(i.EditCopy, onFocused([](ListPane* e) { e->copy(); }, [](QLineEdit* e) { e->copy(); }));
    on(i.EditPaste, onFocused([](ListPane* e) { e->paste(); }, [](QLineEdit* e) { e->paste(); }));
    // Delete takes the selection only, in the panes as in a field.
    on(i.EditClear, onFocused([](ListPane* e) { e->deleteSelection(); },
                              [](QLineEdit* e) {
                                  // With nothing selected, QLineEdit::del would erase the
                                  // character after the cursor. Both checks keep Delete to a
                                  // selection in an editable field.
                                  if (e->hasSelectedText() && !e->isReadOnly())
                                      e->del();
                              }));
    on(i.EditSelectAll, onFocused([](ListPane* e) { e->selectAll(); }, [](QLineEdit* e) { e->selectAll(); }));
    // quitRequested is read when Quit fires, so it may be assigned after construction; left empty,
    // Quit does nothing.
    on(i.FileQuit, [this] {
        if (quitRequested)
            quitRequested();
    });
}

} // namespace orvanel::shell
