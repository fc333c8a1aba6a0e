// Stretches of a pane's text drawn in a format of their own (misspelt
// words). They move with the text and go where it is edited.
#pragma once

#include <QList>

namespace orvanel::platform::pane {

struct Mark {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// After [from, from + removed) was replaced by `inserted` characters: marks
// after the change move with the text, marks it touched go. If memory runs
// out, every mark goes (the spell check marks the shown words anew).
void moveMarks(QList<Mark>& marks, qsizetype from, qsizetype removed, qsizetype inserted);

} // namespace orvanel::platform::pane
