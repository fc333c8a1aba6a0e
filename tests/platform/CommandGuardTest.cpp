// The command guard: a handler's failure becomes one message with its reason,
// and nothing leaves the guard.
#include "platform/CommandGuard.h"

#include "../support/FakeDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using orvanel::platform::runGuarded;
using orvanel::testing::FakeDialogs;

namespace {

// Dialogs whose showMessage itself throws. This checks that a failure while reporting a failure
// still does not leave runGuarded.
class ThrowingDialogs : public FakeDialogs {
public:
    void showMessage(const QString&) override { throw std::runtime_error("no screen"); }
};

} // namespace

TEST(CommandGuard, aFailureShowsTheFirstLineThenTheReason)
{
    // Each case pairs a failing handler with an optional first line. An empty failureMessage
    // selects the overload without one, and the expected text shows the default first line it
    // uses.
    struct Case {
        std::function<void()> handler;
        QString failureMessage;
        QString shown;
    } cases[] = {
        {[] { throw std::runtime_error("disk full"); }, QString(),
         QStringLiteral("Orvanel could not complete this command.\ndisk full")},
        {[] { throw std::runtime_error("locked"); }, QStringLiteral("Orvanel could not empty the database."),
         QStringLiteral("Orvanel could not empty the database.\nlocked")},
        // Something that is no exception of the library carries no reason to show.
        {[] { throw 42; }, QString(), QStringLiteral("Orvanel could not complete this command.")},
    };
    for (const Case& c : cases) {
        FakeDialogs dialogs;
        const bool ran = c.failureMessage.isEmpty() ? runGuarded(c.handler, &dialogs)
                                                    : runGuarded(c.handler, &dialogs, c.failureMessage);
        EXPECT_FALSE(ran);
        // Exactly one message is expected per failure: the first line, then a line feed and the
        // exception's what() text.
        EXPECT_EQ(dialogs.messages, QStringList{c.shown});
    }
}

TEST(CommandGuard, aHandlerThatSucceedsShowsNothing)
{
    FakeDialogs dialogs;
    int runs = 0;
    EXPECT_TRUE(runGuarded([&] { ++runs; }, &dialogs));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(CommandGuard, nothingEscapesEvenWhenTheMessageCannotBeShown)
{
    ThrowingDialogs dialogs;
    // A dialog that throws and a null dialog pointer must each still give false, with no exception
    // leaving the call.
    EXPECT_NO_THROW(EXPECT_FALSE(runGuarded([] { throw std::runtime_error("first"); }, &dialogs)));
    EXPECT_NO_THROW(EXPECT_FALSE(runGuarded([] { throw std::runtime_error("first"); }, nullptr)));
}
