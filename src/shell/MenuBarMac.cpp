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
    if (text.isEmpty())
        return QKeySequence();
    QString portable = text;
    // Qt's "Ctrl" is the Command key on macOS.
    portable.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

MenuBarMac::MenuBarMac(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBarMac"));
    Untitled0();
    Untitled1();
    Untitled2();
    serveTextEditing();
}

QMenu* MenuBarMac::addMenuNamed(const QString& name, const QString& text)
{
    QMenu* menu = new QMenu(text, this);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(true);
    addMenu(menu);
    return menu;
}

QAction* MenuBarMac::addItem(const QString& menuName, const QString& name, Kind kind,
                             const QString& text, const char* shortcut)
{
    // The menu is found again by its name for every item, as the bar is built.
    QMenu* owner = menu(menuName);
    QAction* action = nullptr;
    if (text == QLatin1String("-")) {
        action = owner->addSeparator();
    } else {
        action = owner->addAction(text);
        action->setShortcut(shortcutFromText(QString::fromLatin1(shortcut)));
    }
    action->setObjectName(name);
    action->setVisible(true);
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
    addMenuNamed(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    const QString m = QStringLiteral("FileMenu");
    addItem(m, QStringLiteral("FileLoadList"), Kind::MenuItem, QStringLiteral("Load List"), "Cmd+O");
    addItem(m, QStringLiteral("FileSaveUnsortedList"), Kind::MenuItem, QStringLiteral("Save Unsorted List"), "Cmd+U");
    addItem(m, QStringLiteral("FileSaveSortedList"), Kind::MenuItem, QStringLiteral("Save Sorted List"), "Cmd+S");
    addItem(m, QStringLiteral("UntitledSeparator"), Kind::MenuItem, QStringLiteral("-"), "");
    addItem(m, QStringLiteral("FileQuit"), Kind::QuitMenuItem, QStringLiteral("&Quit"), "Cmd+Q");
}

void MenuBarMac::Untitled1()
{
    addMenuNamed(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const QString m = QStringLiteral("EditMenu");
    addItem(m, QStringLiteral("EditUndo"), Kind::MenuItem, QStringLiteral("&Undo"), "Cmd+Z");
    addItem(m, QStringLiteral("EditClearList"), Kind::MenuItem, QStringLiteral("Clear List"), "Cmd+L");
    addItem(m, QStringLiteral("UntitledMenu1"), Kind::MenuItem, QStringLiteral("-"), "");
    addItem(m, QStringLiteral("EditCut"), Kind::MenuItem, QStringLiteral("Cu&t"), "Cmd+X");
    addItem(m, QStringLiteral("EditCopy"), Kind::MenuItem, QStringLiteral("&Copy"), "Cmd+C");
    addItem(m, QStringLiteral("EditPaste"), Kind::MenuItem, QStringLiteral("&Paste"), "Cmd+V");
    addItem(m, QStringLiteral("EditClear"), Kind::MenuItem, QStringLiteral("&Delete"), "");
    addItem(m, QStringLiteral("UntitledMenu0"), Kind::MenuItem, QStringLiteral("-"), "");
    addItem(m, QStringLiteral("EditAscendingSort"), Kind::MenuItem, QStringLiteral("Ascending Sort"), "Cmd+Shift+A");
    addItem(m, QStringLiteral("EditDescendingSort"), Kind::MenuItem, QStringLiteral("Descending Sort"), "Cmd+Shift+D");
    addItem(m, QStringLiteral("UntitledSeparator0"), Kind::MenuItem, QStringLiteral("-"), "");
    addItem(m, QStringLiteral("EditSelectAll"), Kind::MenuItem, QStringLiteral("Select &All"), "Cmd+A");
}

void MenuBarMac::Untitled2()
{
    addMenuNamed(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    const QString m = QStringLiteral("HelpMenu");
    addItem(m, QStringLiteral("Loadhelp"), Kind::MenuItem, QStringLiteral("Orvanel Help"), "Cmd+H");
    addItem(m, QStringLiteral("EditAboutOrvanel"), Kind::AppleMenuItem, QStringLiteral("About Orvanel"), "");
    addItem(m, QStringLiteral("HelpPreferences"), Kind::PrefsMenuItem, QStringLiteral("Preferences"), "");
}

QMenu* MenuBarMac::menu(const QString& name) const
{
    return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}

QAction* MenuBarMac::item(const QString& name) const
{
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
        result << menuAction->objectName();
        if (QMenu* m = menuAction->menu()) {
            for (QAction* action : m->actions())
                result << action->objectName();
        }
    }
    return result;
}

bool MenuBarMac::bind(const QString& itemName, std::function<bool()> handler)
{
    QAction* action = item(itemName);
    if (!action)
        return false;
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return true;
}

void MenuBarMac::serveTextEditing()
{
    // The focused text control does the editing; other controls ignore it.
    auto onFocused = [](auto paneStep, auto lineEditStep) {
        return [paneStep, lineEditStep] {
            QWidget* focus = QApplication::focusWidget();
            if (auto* pane = qobject_cast<platform::ListPane*>(focus))
                paneStep(pane);
            else if (auto* line = qobject_cast<QLineEdit*>(focus))
                lineEditStep(line);
        };
    };
    auto on = [this](const char* name, std::function<void()> step) {
        connect(item(QString::fromLatin1(name)), &QAction::triggered, this, step);
    };
    using platform::ListPane;
    on("EditUndo", onFocused([](ListPane* e) { e->undo(); }, [](QLineEdit* e) { e->undo(); }));
    on("EditCut", onFocused([](ListPane* e) { e->cut(); }, [](QLineEdit* e) { e->cut(); }));
    on("EditCopy", onFocused([](ListPane* e) { e->copy(); }, [](QLineEdit* e) { e->copy(); }));
    on("EditPaste", onFocused([](ListPane* e) { e->paste(); }, [](QLineEdit* e) { e->paste(); }));
    // Delete takes the selection only, in the panes as in a field.
    on("EditClear", onFocused([](ListPane* e) { e->deleteSelection(); },
                              [](QLineEdit* e) {
                                  if (e->hasSelectedText() && !e->isReadOnly())
                                      e->del();
                              }));
    on("EditSelectAll", onFocused([](ListPane* e) { e->selectAll(); }, [](QLineEdit* e) { e->selectAll(); }));
    on("FileQuit", [this] {
        if (quitRequested)
            quitRequested();
    });
}

} // namespace orvanel::shell
