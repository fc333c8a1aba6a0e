/*
 * Keeps a pane's marks that lie wholly before or after an edited stretch, shifting later ones by
 * the length change and dropping any that overlap it.
 */
#include "platform/pane/PaneMarks.h"

#include <new>
#include <utility>

namespace orvanel::platform::pane {

void moveMarks(QList<Mark>& marks, qsizetype from, qsizetype removed, qsizetype inserted)
{
    if (marks.isEmpty())
        return;
    try {
        QList<Mark> kept;
        for (Mark mark : std::as_const(marks)) {
            if (mark.start + mark.length <= from) {
                kept << mark;
            } else if (mark.start >= from + removed) {
                // With from 5, removed 2 and inserted 4, a mark starting at 7 moves to 9; a mark
                // ending exactly at from stays as it is.
                mark.start += inserted - removed;
                kept << mark;
            }
        }
        marks = kept;
    } catch (const std::bad_alloc&) {
        marks.clear();
    }
}

} // namespace orvanel::platform::pane
