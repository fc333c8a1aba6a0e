#include "platform/qt/CaretInPlace.h"

#include <QTextCursor>
#include <QTextEdit>

namespace orvanel::platform {

void insertWithCaretInPlace(QTextEdit* edit, const std::function<void()>& insert)
{
    if (!edit) {
        insert();
        return;
    }
    QTextCursor caret = edit->textCursor();
    caret.setKeepPositionOnInsert(true);
    edit->setTextCursor(caret);
    insert();
    // Its anchor moved along all the same: the caret is collapsed where it
    // stayed, before the document's layout hears of the change.
    caret = edit->textCursor();
    caret.setKeepPositionOnInsert(false);
    caret.clearSelection();
    edit->setTextCursor(caret);
}

} // namespace orvanel::platform
