// Seeded random editing sessions: after every key, click, paste, undo and
// redo the pane reads back what a plain string edited the same way holds.
#include "EditingSession.h"

#include <gtest/gtest.h>

TEST(ListPaneEditing, randomSessionsChangeNothingButWhatWasEdited)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        orvanel::testing::EditingSession session(seed);
        const orvanel::testing::SessionOutcome outcome = session.run(120);
        EXPECT_TRUE(outcome.ok) << outcome.failure.toStdString();
    }
}
