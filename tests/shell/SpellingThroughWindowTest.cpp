// Spell checking in the started program: which text areas are checked, the
// context menu's "Learn Spelling" kept for the next start, and a desktop
// without a dictionary.
#include "../support/FakeSpellDictionary.h"
#include "ShellHarness.h"

#include "platform/SpellChecker.h"
#include "platform/pane/TextAreaSpellChecker.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::testing::FakeSpellDictionary;

namespace {

// The only words the fake dictionary knows. "bananna", "Frutes", "cheries", "Teh", "Orvanel" and
// "Pellacor" are unknown to it. The prefix check below expects "The" and "An" to pass, so
// capitalised forms of these words are accepted.
FakeSpellDictionary englishWords() { return FakeSpellDictionary({"apple", "pie", "the", "an", "a", "banana"}); }

// Turns each mark (a start offset and a length into the pane's text) back into the word it covers,
// in the order marks() lists them, so results compare as plain word lists.
QStringList marked(const platform::ListPane* pane)
{
    QStringList words;
    for (const platform::ListPane::Mark& mark : pane->marks())
        words << pane->text().mid(mark.start, mark.length);
    return words;
}

// Runs the check at once instead of waiting for a deferred one, so the marks match the text just
// set. A pane with no checker attached gives a one-item placeholder list, so an equality check
// against a word list fails with a readable value instead of matching an empty list.
QStringList checkedMarks(platform::ListPane* pane)
{
    auto* spelling = platform::TextAreaSpellChecker::of(pane);
    if (!spelling)
        return {QStringLiteral("<not checked>")};
    spelling->checkNow();
    return marked(pane);
}

// The started program with a spelling dictionary of a few words.
struct SpellingApp : orvanel::testing::StartedApp {
    // Declared before checker because members are built in declaration order, and the checker is
    // given this dictionary's address.
    FakeSpellDictionary dictionary = englishWords();
    std::unique_ptr<platform::SpellChecker> checker = std::make_unique<platform::SpellChecker>(&dictionary);

    // The inherited spellChecker pointer must be set before start(), since start() builds the
    // application from services().
    SpellingApp() { spellChecker = checker.get(); }

    // Quits and starts again in the same home, with a fresh dictionary.
    bool restart()
    {
        // The application goes first, so nothing still uses the old checker when the dictionary
        // and checker are replaced. window pointed into that application, so it is cleared too.
        // Because the dictionary is rebuilt from englishWords(), a learned word can survive only
        // through what the application wrote into its home.
        app.reset();
        window = nullptr;
        dictionary = englishWords();
        checker = std::make_unique<platform::SpellChecker>(&dictionary);
        spellChecker = checker.get();
        return start();
    }
};

} // namespace

// Source and sorted panes, both saved-list panes and the preferences prefix list are all checked.
// The single-line title field is never checked.
TEST(SpellingThroughWindow, everyTextAreaIsCheckedAndTheTitleFieldNever)
{
    SpellingApp fakes;
    ASSERT_TRUE(fakes.start());
    shell::Window1& window = *fakes.window;
    window.TextArea1->setText(QStringLiteral("apple\nbananna\n"));
    window.sortedlisttitle->setText(QStringLiteral("Frutes"));
    // The title "Frutes" goes through the sort and comes out as the upper-cased first line of the
    // sorted pane.
    window.Dosort(sorting::SortMode::Ascending);
    QApplication::processEvents();
    EXPECT_EQ(checkedMarks(window.TextArea1), QStringList{"bananna"});
    // The title reaches the sorted pane as its first line, and is checked there.
    EXPECT_EQ(checkedMarks(window.TextArea2), (QStringList{"FRUTES", "bananna"}));
    // No checker is attached to the title field. The dictionary was never asked about its text in
    // the typed form, only in the upper-cased form the sorted pane shows.
    EXPECT_EQ(platform::TextAreaSpellChecker::of(window.sortedlisttitle), nullptr);
    EXPECT_FALSE(fakes.dictionary.asked.contains(QStringLiteral("Frutes")));

    // Tab 1 holds the saved-list panes. They are read-only but still marked.
    window.p->setCurrentIndex(1);
    window.TextArea3->setText(QStringLiteral("pie cheries"));
    window.TextArea5->setText(QStringLiteral("cheries pie"));
    QApplication::processEvents();
    EXPECT_EQ(checkedMarks(window.TextArea3), QStringList{"cheries"});
    EXPECT_EQ(checkedMarks(window.TextArea5), QStringList{"cheries"});

    // The prefix list of the preferences window.
    fakes.app->preferences()->showAsSheet(&window);
    auto* prefixes = fakes.app->preferences()->findChild<platform::ListPane*>(QStringLiteral("ignoreprefix"));
    ASSERT_NE(prefixes, nullptr);
    // Selects page index 1 of the preferences tabs before the prefix list gets its text.
    fakes.app->preferences()->findChild<QTabWidget*>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
    prefixes->setText(QStringLiteral("The\nAn\nTeh"));
    QApplication::processEvents();
    auto* spelling = platform::TextAreaSpellChecker::of(prefixes);
    ASSERT_NE(spelling, nullptr);
    spelling->checkNow();
    // "The" and "An" are known words, so only "Teh" of the three prefixes is marked.
    EXPECT_EQ(marked(prefixes), QStringList{"Teh"});
    // Hidden so the sheet does not stay open while the application is torn down.
    fakes.app->preferences()->hide();
}

// "Learn Spelling" from the context menu clears the word's mark at once and writes it to a file in
// the application's home. After a restart with a fresh dictionary the word is still accepted.
TEST(SpellingThroughWindow, learnSpellingFromTheContextMenuLastsAcrossARestart)
{
    SpellingApp fakes;
    ASSERT_TRUE(fakes.start());
    fakes.window->TextArea1->setText(QStringLiteral("Orvanel apple"));
    QApplication::processEvents();
    ASSERT_EQ(checkedMarks(fakes.window->TextArea1), QStringList{"Orvanel"});

    QStringList offered;
    auto* spelling = platform::TextAreaSpellChecker::of(fakes.window->TextArea1);
    // Replaces showing the menu. The hook records every entry's text in order and triggers "Learn
    // Spelling" itself, so no real popup ever opens.
    spelling->runMenu = [&offered](QMenu& menu, const QPoint&) {
        QAction* learn = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == QLatin1String("Learn Spelling"))
                learn = action;
        }
        if (learn)
            learn->trigger(); // as QMenu::exec does
    };
    platform::ListPane* pane = fakes.window->TextArea1;
    // Position 2 lies inside "Orvanel" (offsets 0 to 6), so the menu is built for that word.
    pane->setCursorPosition(2);
    const QPoint point = pane->cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane->viewport()->mapToGlobal(point));
    QApplication::sendEvent(pane->viewport(), &event);
    // The dictionary has no word near "Orvanel", so the first entry is the no-guesses line rather
    // than a suggestion.
    EXPECT_EQ(offered.value(0), QStringLiteral("No Guesses Found"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Ignore Spelling")));
    EXPECT_TRUE(checkedMarks(pane).isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    // Kept beside the saved lists.
    EXPECT_TRUE(QFile::exists(QDir(fakes.app->fx).filePath(QStringLiteral("LearnedWords.txt"))));

    // The restarted application has a dictionary built afresh from englishWords(). "Orvanel" can
    // pass only if the learned-words file is read back; "Pellacor" was never learned and stays
    // marked.
    ASSERT_TRUE(fakes.restart());
    fakes.window->TextArea1->setText(QStringLiteral("Orvanel apple Pellacor"));
    QApplication::processEvents();
    EXPECT_EQ(checkedMarks(fakes.window->TextArea1), QStringList{"Pellacor"});
}

// A checker with a null dictionary attaches to no pane, marks nothing and raises no message, even
// for text that would otherwise be misspelt.
TEST(SpellingThroughWindow, withoutADictionaryNothingIsMarkedAndNothingComplains)
{
    orvanel::testing::StartedApp fakes;
    platform::SpellChecker noDictionary(nullptr);
    fakes.spellChecker = &noDictionary;
    ASSERT_TRUE(fakes.start());
    fakes.window->TextArea1->setText(QStringLiteral("zzqx wrongg"));
    QApplication::processEvents();
    EXPECT_EQ(platform::TextAreaSpellChecker::of(fakes.window->TextArea1), nullptr);
    EXPECT_TRUE(fakes.window->TextArea1->marks().isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}
