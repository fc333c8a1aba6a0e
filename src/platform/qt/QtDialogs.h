// Real message boxes, Yes/No confirmations and file panels, parented to the
// window in front so they come up as part of it.
#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace orvanel::platform {

class QtDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    std::optional<QString> chooseFileToOpen(const QString& startFolder,
                                            const QList<FileType>& types) override;
    std::optional<QString> chooseFileToSave(const QString& startFolder,
                                            const QString& suggestedName) override;
    // The panels with their prompt (open) or title (save) as the window title,
    // and the save panel's type filter.
    std::optional<QString> openPanel(const OpenPanel& panel) override;
    std::optional<QString> savePanel(const SavePanel& panel) override;

    // "Rich Text Format (*.rtf *.RTF);;Text (*.txt *.TXT)": one filter per type,
    // preceded by one that offers every type at once.
    static QString nameFilters(const QList<FileType>& types);
    // The suggested name of a save panel as a plain file name in its folder.
    static QString safeFileName(const QString& suggestedName);

private:
    static QWidget* dialogParent();
};

} // namespace orvanel::platform
