// Fills two panes with long texts at once. The second pane's document is
// built on a worker thread while the first pane fills, so that the two copies
// and their fresh memory cost the time of one. Both panes end as fillPane
// leaves them: the same text, formats, caret, undo and modified state. Should
// the worker fail, the second pane is left empty and the failure is thrown on.
#pragma once

#include <QString>

class QTextEdit;

namespace orvanel::platform {

void fillPanes(QTextEdit& first, QString firstText, QTextEdit& second, QString secondText);

} // namespace orvanel::platform
