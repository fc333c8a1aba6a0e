// Long text inserted where a text edit's caret is, with the caret staying put.
#pragma once

#include <functional>

class QTextEdit;

namespace orvanel::platform {

// Runs insert, which puts text into the edit's document, with the edit's caret
// staying where it is (at the start of a pane filled anew) instead of moving
// along to the end of the text: there it would need the whole text laid out at
// once, instead of a screenful now and the rest while idle. The caret ends
// collapsed. Without an edit, only insert runs.
void insertWithCaretInPlace(QTextEdit* edit, const std::function<void()>& insert);

} // namespace orvanel::platform
