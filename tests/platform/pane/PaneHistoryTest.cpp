// Which edits an undo step joins, read from the history alone: each case
// makes its edits on a plain string as the controller would record them,
// then undoes every step, and the texts after each undo are compared with a
// QPlainTextEdit's after the same keys (typing, Return, Backspace, Delete,
// End) and its undos.
#include "platform/pane/PaneHistory.h"

#include <QString>

#include <vector>

#include <gtest/gtest.h>

using namespace orvanel::platform::pane;

namespace {

using Kind = PaneEdit::Kind;

// One edit: [from, from + length) becomes `inserted`, the caret after it.
struct Made {
    Kind kind;
    qsizetype from;
    qsizetype length;
    QString inserted;
};

struct Joined {
    const char* name;
    QString text;
    std::vector<Made> edits;
    // The text after the edits, then after each undo down to the first.
    std::vector<QString> texts;
};

// Typing is a character a step; Backspace before the caret at p removes
// [p - 1, p), Delete [p, p + 1).
const Joined kJoined[] = {
    {"aRunOfTypingIsOneStep",
     "",
     {{Kind::Typing, 0, 0, "a"}, {Kind::Typing, 1, 0, "b"}, {Kind::Typing, 2, 0, "c"}},
     {"abc", ""}},
    {"aLineEndTypedIsAStepOfItsOwn",
     "",
     {{Kind::Typing, 0, 0, "a"},
      {Kind::Typing, 1, 0, "b"},
      {Kind::Typing, 2, 0, "\n"},
      {Kind::Typing, 3, 0, "c"},
      {Kind::Typing, 4, 0, "d"}},
     {"ab\ncd", "ab\n", "ab", ""}},
    {"aRunOfBackspacesIsOneStep", "abcd", {{Kind::DeleteBack, 3, 1, ""}, {Kind::DeleteBack, 2, 1, ""}}, {"ab", "abcd"}},
    {"aRunOfDeletesIsOneStep",
     "abcd",
     {{Kind::DeleteForward, 1, 1, ""}, {Kind::DeleteForward, 1, 1, ""}},
     {"ad", "abcd"}},
    {"backspaceThenDeleteAtTheSamePlaceIsOneStep",
     "abcd",
     {{Kind::DeleteBack, 1, 1, ""}, {Kind::DeleteForward, 1, 1, ""}},
     {"ad", "abcd"}},
    {"aLineEndDeletedIsAStepOfItsOwn",
     "ab\ncd",
     {{Kind::DeleteBack, 3, 1, ""}, {Kind::DeleteBack, 2, 1, ""}, {Kind::DeleteBack, 1, 1, ""}},
     {"ad", "abd", "ab\nd", "ab\ncd"}},
    {"typingElsewhereIsANewStep",
     "xyz",
     {{Kind::Typing, 0, 0, "a"}, {Kind::Typing, 4, 0, "b"}},
     {"axyzb", "axyz", "xyz"}},
    {"typingAfterABackspaceIsANewStep",
     "",
     {{Kind::Typing, 0, 0, "a"}, {Kind::Typing, 1, 0, "b"}, {Kind::DeleteBack, 1, 1, ""}, {Kind::Typing, 1, 0, "c"}},
     {"ac", "a", "ab", ""}},
};

class Steps : public testing::TestWithParam<Joined> {};

TEST_P(Steps, joinAsATextDocumentJoinsThem)
{
    const Joined& joined = GetParam();
    PaneHistory history;
    QString text = joined.text;
    Selection caret;
    for (const Made& made : joined.edits) {
        PaneEdit edit;
        edit.kind = made.kind;
        edit.from = made.from;
        edit.removed = text.mid(made.from, made.length);
        edit.inserted = made.inserted;
        edit.before = caret;
        caret = {made.from + made.inserted.size(), made.from + made.inserted.size()};
        edit.after = caret;
        history.reserveStep();
        text.replace(made.from, made.length, made.inserted);
        history.record(edit);
    }

    std::vector<QString> texts{text};
    while (history.canUndo()) {
        const PaneEdit& step = history.nextUndo();
        text.replace(step.from, step.inserted.size(), step.removed);
        history.reserveStep();
        history.undone();
        texts.push_back(text);
    }
    EXPECT_EQ(texts, joined.texts);
}

INSTANTIATE_TEST_SUITE_P(PaneHistory, Steps, testing::ValuesIn(kJoined),
                         [](const testing::TestParamInfo<Joined>& info) { return info.param.name; });

TEST(PaneHistory, aClosedStepTakesNoMoreAndAnEditClearsWhatWasUndone)
{
    PaneHistory history;
    history.record({Kind::Typing, 0, "", "a", {}, {1, 1}});
    history.closeStep();
    history.record({Kind::Typing, 1, "", "b", {1, 1}, {2, 2}});
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.nextUndo().inserted, "b");
    history.undone();
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.nextRedo().inserted, "b");
    EXPECT_EQ(history.nextUndo().inserted, "a");

    history.record({Kind::Typing, 1, "", "c", {1, 1}, {2, 2}});
    EXPECT_FALSE(history.canRedo());
}

} // namespace
