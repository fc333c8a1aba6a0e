// Real message boxes, Yes/No confirmations and file panels, parented to the
// window in front so they come up as part of it.
#pragma once

#include "platform/Dialogs.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace orvanel::platform {

class QtDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    // The open panel with its prompt as the window title; the save panel with
    // its title as the window title, its prompt above its folder view and its
    // type filter, saving a name without one of its types' extensions under
    // the chosen type's ("Books" as "Books.txt").
    std::optional<QString> openPanel(const OpenPanel& panel) override;
    std::optional<QString> savePanel(const SavePanel& panel) override;

    // "Rich Text Format (*.rtf *.RTF);;Text (*.txt *.TXT)": one filter per type,
    // preceded by one that offers every type at once.
    static QString nameFilters(const QList<FileType>& types);

    // Shows the prompt as the first row of Qt's own file panel.
    static void addPrompt(QFileDialog& dialog, const QString& prompt);

    // A warning over the parent, titled with the application's name: the
    // last word on a problem that nothing else reported.
    static void showWarning(QWidget* parent, const QString& text);

private:
    // Widens a message box so that a window manager's title bar has room
    // for its title beside the title bar's buttons.
    static void makeRoomForTitle(QMessageBox& box);
    static QWidget* dialogParent();
};

} // namespace orvanel::platform
