// Spell checking as the user sees it in a text area: red wavy underlines
// under misspelt words on screen, and the spelling entries of the context menu.
#include "platform/pane/TextAreaSpellChecker.h"
#include "../../support/FakeDialogs.h"
#include "../../support/FakeSpellDictionary.h"
#include "../../support/widgets/DrawnPixels.h"
#include "platform/Services.h"
#include "platform/SpellChecker.h"
#include "platform/pane/ListPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::platform::ListPane;
using orvanel::testing::FakeSpellDictionary;

namespace {

// Six known words, plus the ordered guesses for "aple", which the menu test expects to see as its
// first two entries ("apple", then "ample"). Any word not listed, such as "aple", "strete", "zorb"
// or the made-up "q" words, is one the checker can mark.
FakeSpellDictionary englishWords()
{
    FakeSpellDictionary dictionary({"apple", "pie", "the", "an", "ample", "street"});
    dictionary.guesses.insert(QStringLiteral("aple"), {QStringLiteral("apple"), QStringLiteral("ample")});
    return dictionary;
}

using Marks = QList<std::pair<int, int>>; // start, end

// Turns each mark's start and length into a half-open (start, end) pair: a mark at 6 of length 4
// becomes (6, 10), so end - start is the word's length.
Marks markRanges(const ListPane& pane)
{
    Marks marks;
    for (const ListPane::Mark& mark : pane.marks())
        marks << std::pair{int(mark.start), int(mark.start + mark.length)};
    return marks;
}

// Moving the caret is a side effect: each call leaves the cursor at position, so callers that then
// paste or open the menu by key act there.
QRect caretRectAt(ListPane& pane, int position)
{
    pane.setCursorPosition(position);
    return pane.cursorRect();
}

// The marked words as text, in the order the pane lists its marks.
QStringList markedTexts(const ListPane& pane)
{
    QStringList texts;
    for (const auto& [start, end] : markRanges(pane))
        texts << pane.text().mid(start, end - start);
    return texts;
}

// Red pixels drawn in the band under a stretch of the text, and how many
// pixel rows they take: a wave, not a flat line, takes more than one.
struct RedUnder {
    int pixels = 0;
    int rows = 0;
};

// The band runs from the caret's left edge at start to its right edge at end, and from the top of
// the start caret to 4 pixels below its height. It only covers one line, so start and end must lie
// on the same line. A pixel counts as red when its red channel is above 150 and green and blue are
// both below 120. Each pixel row with any red adds one to rows.
RedUnder redUnder(ListPane& pane, int start, int end)
{
    const QRect first = caretRectAt(pane, start), last = caretRectAt(pane, end);
    const QRect band(first.left(), first.top(), last.right() - first.left(), first.height() + 4);
    const QImage picture = orvanel::testing::drawnPixels(pane.viewport());
    RedUnder red;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        int inRow = 0;
        for (int x = band.left(); x <= band.right(); ++x)
            if (picture.valid(x, y)) {
                const QColor c = picture.pixelColor(x, y);
                inRow += c.red() > 150 && c.green() < 120 && c.blue() < 120;
            }
        red.pixels += inRow;
        red.rows += inRow > 0;
    }
    return red;
}

int redPixelsUnder(ListPane& pane, int start, int end) { return redUnder(pane, start, end).pixels; }

// Processing events lets the pane show and lay out its text before a checker is attached or pixels
// are read.
void showPane(ListPane& pane, const QString& text)
{
    pane.resize(300, 200);
    pane.setText(text);
    pane.show();
    QApplication::processEvents();
}

// A pane showing a text, spell checked over the small dictionary above.
struct CheckedPane {
    // Members are built in the order they are declared: the dictionary before the checker that
    // points at it, and the pane before the checker attached to it. They are torn down the other
    // way round, so the pane goes before the checker and the dictionary.
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker{&dictionary};
    ListPane pane;
    platform::TextAreaSpellChecker* spelling = nullptr;

    explicit CheckedPane(const QString& text, bool readOnly = false)
    {
        if (readOnly)
            pane.setReadOnly(true);
        showPane(pane, text);
        // attach may return null (see the no-dictionary test), so tests assert on spelling before
        // using it.
        spelling = platform::TextAreaSpellChecker::attach(&pane, &checker);
    }
};

struct MenuChoice {
    QStringList shown; // texts of the menu's entries, separators as "-"
    QString choose;    // the entry the user picks, none when empty
};

// Swaps in runMenu so that no real popup runs: every entry is recorded, and the first entry whose
// text exactly equals choose is triggered, but only if it is enabled. The read-only test relies on
// this to see a suggestion that leaves the text alone. The lambda keeps a reference to choice, so
// choice must outlive the right-click that uses it.
void scriptMenu(platform::TextAreaSpellChecker& spelling, MenuChoice& choice)
{
    spelling.runMenu = [&choice](QMenu& menu, const QPoint&) {
        QAction* picked = nullptr;
        for (QAction* action : menu.actions()) {
            choice.shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!picked && !choice.choose.isEmpty() && action->text() == choice.choose)
                picked = action;
        }
        if (picked && picked->isEnabled())
            picked->trigger(); // as QMenu::exec does
    };
}

// The point is 2 pixels right of the caret's centre, inside the character after position rather
// than on its edge. It goes to the viewport with both its local and global positions.
void rightClickAt(ListPane& pane, int position)
{
    const QPoint point = caretRectAt(pane, position).center() + QPoint(2, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane.viewport()->mapToGlobal(point));
    QApplication::sendEvent(pane.viewport(), &event);
}

} // namespace

TEST(TextAreaSpellChecker, misspeltWordGetsARedWavyUnderlineAndACorrectOneDoesNot)
{
    CheckedPane checked(QStringLiteral("apple aple pie"));
    auto& [dictionary, checker, pane, spelling] = checked;
    ASSERT_NE(spelling, nullptr);
    // processEvents after the check repaints the marks, so the pixels read below include the
    // underline.
    spelling->checkNow();
    QApplication::processEvents();

    EXPECT_EQ(markedTexts(pane), QStringList{"aple"});
    // Clearly red under the whole word, in a wave.
    const RedUnder under = redUnder(pane, 6, 10);
    // At least as many red pixels as the word is wide in pixels, which is about one per column
    // under "aple" (6 to 10).
    EXPECT_GE(under.pixels, caretRectAt(pane, 10).left() - caretRectAt(pane, 6).left());
    EXPECT_GE(under.rows, 2);
    // "apple" (0 to 5) and "pie" (11 to 14) on either side stay free of red.
    EXPECT_EQ(redPixelsUnder(pane, 0, 5), 0);
    EXPECT_EQ(redPixelsUnder(pane, 11, 14), 0);
    // The underline is drawn over the text, which stays as it was.
    EXPECT_EQ(pane.text(), QStringLiteral("apple aple pie"));
}

TEST(TextAreaSpellChecker, marksFollowEditingAfterAPause)
{
    CheckedPane checked(QStringLiteral("apple"));
    auto& [dictionary, checker, pane, spelling] = checked;
    pane.setCursorPosition(pane.length());
    pane.insertText(QStringLiteral(" strete"));
    // Right after the insert nothing is marked yet; the loop then polls about every 10 ms, giving
    // up after 100 tries.
    EXPECT_TRUE(pane.marks().isEmpty()); // not while typing goes on
    for (int i = 0; i < 100 && pane.marks().isEmpty(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    EXPECT_EQ(markedTexts(pane), QStringList{"strete"});
}

TEST(TextAreaSpellChecker, onlyTheTextOnScreenIsChecked)
{
    QString text;
    // Even lines read "aplex zzz", odd ones "aple zzz": just three distinct words over 5000 lines,
    // so the dictionary should be asked fewer than 10 times.
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("aple%1 zzz\n").arg(i % 2 ? QString() : QStringLiteral("x"));
    CheckedPane checked(text);
    auto& [dictionary, checker, pane, spelling] = checked;
    spelling->checkNow();
    const int onScreen = int(pane.marks().size());
    EXPECT_GT(onScreen, 4);
    EXPECT_LT(onScreen, 100);
    EXPECT_LT(dictionary.asked.size(), 10); // each distinct word once

    // Scrolled to the end once the text is laid out: the marks there, none left at the top.
    for (int i = 0, height = -1, steady = 0; i < 500 && steady < 5; ++i) {
        steady = height == pane.verticalScrollBar()->maximum() ? steady + 1 : 0;
        height = pane.verticalScrollBar()->maximum();
        QApplication::processEvents();
        QThread::msleep(10);
    }
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
    spelling->checkNow();
    const Marks marks = markRanges(pane);
    ASSERT_FALSE(marks.isEmpty());
    // The first mark lies in the last 2000 characters, about the last 200 lines, so nothing from
    // the top is left marked.
    EXPECT_GT(marks.front().first, text.size() - 2000);
    EXPECT_LT(marks.size(), 100);
}

TEST(TextAreaSpellChecker, contextMenuOffersSuggestionsFirstThenIgnoreAndLearn)
{
    CheckedPane checked(QStringLiteral("apple aple pie"));
    auto& [dictionary, checker, pane, spelling] = checked;
    spelling->checkNow();

    MenuChoice look;
    scriptMenu(*spelling, look);
    // Position 8 lies inside "aple" (6 to 10).
    rightClickAt(pane, 8);
    ASSERT_GE(look.shown.size(), 6);
    EXPECT_EQ(look.shown.mid(0, 6), (QStringList{"apple", "ample", "-", "Ignore Spelling", "Learn Spelling", "-"}));
    // The first entry of the standard menu also shows up, so the spelling entries come on top of
    // the standard menu rather than replacing it.
    EXPECT_TRUE(look.shown.contains(pane.createStandardContextMenu()->actions().value(0)->text()));

    MenuChoice pick{{}, QStringLiteral("ample")};
    scriptMenu(*spelling, pick);
    rightClickAt(pane, 8);
    EXPECT_EQ(pane.text(), QStringLiteral("apple ample pie"));
    spelling->checkNow();
    EXPECT_TRUE(pane.marks().isEmpty());

    // A correct word gets the standard menu only.
    MenuChoice plain;
    scriptMenu(*spelling, plain);
    // Position 2 lies inside the correctly spelt "apple".
    rightClickAt(pane, 2);
    EXPECT_FALSE(plain.shown.contains(QStringLiteral("Learn Spelling")));
}

// The real menu, chosen from by keys: the chosen action runs once.
TEST(TextAreaSpellChecker, anActionChosenFromTheMenuRunsOnce)
{
    CheckedPane checked(QStringLiteral("apple aple pie"));
    auto& [dictionary, checker, pane, spelling] = checked;
    spelling->checkNow();
    // singleShot(0) fires inside the menu's own event loop once it is up. An action whose text,
    // with '&' removed, starts with the given text is made active, and the last such action wins.
    // Return then chooses it the way a user would.
    const auto chooseWhenShown = [](const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (action->text().remove(QLatin1Char('&')).startsWith(text))
                    menu->setActiveAction(action);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
    };

    chooseWhenShown(QStringLiteral("ample"));
    rightClickAt(pane, 8);
    EXPECT_EQ(pane.text(), QStringLiteral("apple ample pie"));

    QApplication::clipboard()->setText(QStringLiteral("fig\n"));
    chooseWhenShown(QStringLiteral("Paste"));
    rightClickAt(pane, 2); // the caret goes there
    // The right-click at 2 leaves the caret between "ap" and "ple", so the paste gives "ap" +
    // "fig\n" + "ple ample pie".
    EXPECT_EQ(pane.text(), QStringLiteral("apfig\nple ample pie"));
}

TEST(TextAreaSpellChecker, ignoreAndLearnUnmarkTheWordInEveryPane)
{
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker(&dictionary);
    // Both panes share one checker, so a word ignored or learned through one pane's menu is
    // unmarked in the other as well.
    ListPane one, two;
    showPane(one, QStringLiteral("zorb aple"));
    showPane(two, QStringLiteral("aple zorb"));
    auto* first = platform::TextAreaSpellChecker::attach(&one, &checker);
    auto* second = platform::TextAreaSpellChecker::attach(&two, &checker);
    first->checkNow();
    second->checkNow();
    ASSERT_EQ(two.marks().size(), 2);

    MenuChoice ignore{{}, QStringLiteral("Ignore Spelling")};
    scriptMenu(*first, ignore);
    // Position 1 lies in "zorb" (ignored), and position 6 lies in "aple" (learned). Only the
    // learned word reaches the dictionary's added list.
    rightClickAt(one, 1);
    MenuChoice learn{{}, QStringLiteral("Learn Spelling")};
    scriptMenu(*first, learn);
    rightClickAt(one, 6);
    first->checkNow();
    second->checkNow();
    EXPECT_TRUE(one.marks().isEmpty());
    EXPECT_TRUE(two.marks().isEmpty());
    EXPECT_EQ(dictionary.added, QStringList{"aple"});
}

TEST(TextAreaSpellChecker, aLearnedWordThatCannotBeKeptIsToldToTheUser)
{
    QTemporaryDir folder;
    // A folder where the word list should be: it cannot be replaced.
    const QString list = folder.filePath(QStringLiteral("words.txt"));
    // A directory now sits at the word list's path, so the learned word cannot be written there.
    ASSERT_TRUE(QDir().mkpath(list));
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker(&dictionary);
    checker.usePersonalWordList(list);
    orvanel::testing::FakeDialogs dialogs;
    platform::Services services;
    services.spellChecker = &checker;
    services.dialogs = &dialogs;
    ListPane pane;
    showPane(pane, QStringLiteral("zorb"));
    // This overload takes the services, which is where it finds the dialogs used to report the
    // failure.
    auto* spelling = platform::TextAreaSpellChecker::attach(&pane, services);
    ASSERT_NE(spelling, nullptr);

    MenuChoice learn{{}, QStringLiteral("Learn Spelling")};
    scriptMenu(*spelling, learn);
    rightClickAt(pane, 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(QStringLiteral("zorb"))) << dialogs.messages.first().toStdString();
}

TEST(TextAreaSpellChecker, readOnlyPaneShowsSuggestionsItCannotApply)
{
    // The pane is made read-only before it is shown and checked; its misspelt words are still
    // marked.
    CheckedPane checked(QStringLiteral("aple zorb"), true);
    auto& [dictionary, checker, pane, spelling] = checked;
    spelling->checkNow();
    EXPECT_EQ(markedTexts(pane), (QStringList{"aple", "zorb"}));

    MenuChoice pick{{}, QStringLiteral("apple")};
    scriptMenu(*spelling, pick);
    rightClickAt(pane, 1);
    // The suggestion was picked, but the text stays as it was.
    EXPECT_EQ(pane.text(), QStringLiteral("aple zorb"));
    MenuChoice none;
    scriptMenu(*spelling, none);
    // Position 6 lies in "zorb", for which the dictionary has no guesses.
    rightClickAt(pane, 6);
    EXPECT_EQ(none.shown.value(0), QStringLiteral("No Guesses Found"));
}

TEST(TextAreaSpellChecker, aListWithCarriageReturnsIsCheckedLineByLine)
{
    // As the prefix list starts: its lines end in carriage returns.
    CheckedPane checked(QStringLiteral("The\rAn\rThee"));
    auto& [dictionary, checker, pane, spelling] = checked;
    ASSERT_NE(spelling, nullptr);
    spelling->checkNow();
    QApplication::processEvents();
    EXPECT_EQ(markedTexts(pane), QStringList{"Thee"});
    EXPECT_GT(redPixelsUnder(pane, 7, 11), 3);
    EXPECT_EQ(redPixelsUnder(pane, 0, 3), 0);
}

TEST(TextAreaSpellChecker, aLetterOnItsOwnIsNeverMarked)
{
    // Headers of a sorted list, a letter and its accent typed apart, and a list's "x".
    CheckedPane checked(QStringLiteral("É\n\nÉdith\nŒ\nOdile x\ne\u0301 pie"));
    auto& [dictionary, checker, pane, spelling] = checked;
    ASSERT_NE(spelling, nullptr);
    spelling->checkNow();
    QApplication::processEvents();
    EXPECT_EQ(markedTexts(pane), (QStringList{"Édith", "Odile"}));
    EXPECT_GT(redPixelsUnder(pane, 3, 8), 3);
    for (const auto& [start, end] : {std::pair{0, 1}, std::pair{9, 10}, std::pair{17, 18}, std::pair{19, 21}})
        EXPECT_EQ(redPixelsUnder(pane, start, end), 0) << pane.text().mid(start, end - start).toStdString();
}

TEST(TextAreaSpellChecker, withoutDictionaryNothingIsAttachedOrMarked)
{
    // A checker with no dictionary: attach refuses both it and a null checker, and of() finds
    // nothing on the pane.
    platform::SpellChecker checker(nullptr);
    ListPane pane;
    showPane(pane, QStringLiteral("zzqx wrongg"));
    EXPECT_EQ(platform::TextAreaSpellChecker::attach(&pane, &checker), nullptr);
    EXPECT_EQ(platform::TextAreaSpellChecker::attach(&pane, nullptr), nullptr);
    EXPECT_EQ(platform::TextAreaSpellChecker::of(&pane), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(pane.marks().isEmpty());
    EXPECT_EQ(redPixelsUnder(pane, 0, 11), 0);
}

TEST(TextAreaSpellChecker, menuKeyOffersTheSuggestionsForTheWordAtTheTextCursor)
{
    CheckedPane checked(QStringLiteral("apple aple pie"));
    auto& [dictionary, checker, pane, spelling] = checked;
    pane.setCursorPosition(7);
    MenuChoice pick{{}, QStringLiteral("apple")};
    scriptMenu(*spelling, pick);
    // A keyboard-caused menu goes to the pane itself at (1, 1), so the word must come from the
    // caret at 7, inside "aple", not from the point.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), pane.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&pane, &event);
    EXPECT_EQ(pick.shown.value(0), QStringLiteral("apple"));
    EXPECT_EQ(pane.text(), QStringLiteral("apple apple pie"));
}

namespace {

// Distinct made-up words, none in the dictionary, none holding a digit and
// none of one letter.
QString madeUpWord(int n)
{
    // Writes n in base 26, least significant digit first, after a leading "q". So 0 gives "qa", 26
    // gives "qab" and 27 gives "qbb". Every word has at least two letters and no two values of n
    // give the same word.
    QString word = QStringLiteral("q");
    do {
        word += QChar(u'a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

// Every mark lies on screen, give or take a line above and below.
void expectMarksOnScreen(ListPane& pane)
{
    // The viewport grown by 40 pixels above and below allows for a line that is only partly shown.
    const QRect shown = pane.viewport()->rect().adjusted(0, -40, 0, 40);
    for (const auto& [start, end] : markRanges(pane)) {
        const QRect drawn = caretRectAt(pane, start);
        EXPECT_TRUE(shown.contains(drawn.center())) << "mark at " << start << " drawn at y " << drawn.center().y();
    }
}

} // namespace

TEST(TextAreaSpellChecker, oneVeryLongLineIsCheckedOnlyWhereItShows)
{
    QStringList words;
    // 40,000 words with no line breaks form one line that the pane has to wrap.
    for (int i = 0; i < 40000; ++i)
        words << madeUpWord(i);
    const QString line = words.join(QLatin1Char(' '));
    CheckedPane checked(line);
    auto& [dictionary, checker, pane, spelling] = checked;
    ASSERT_NE(spelling, nullptr);

    // A 300 × 200 pane shows a few hundred of these words at most.
    spelling->checkNow();
    const qsizetype atTop = markRanges(pane).size();
    EXPECT_GT(atTop, 10);
    EXPECT_LT(atTop, 400);
    EXPECT_LT(dictionary.asked.size(), 400);
    // At the top, the first mark is the very first word, "qa".
    EXPECT_EQ(markedTexts(pane).value(0), words.value(0));
    expectMarksOnScreen(pane);

    // Scrolled into the middle of the line: only the words shown there.
    dictionary.asked.clear();
    // Half the scroll bar's maximum puts the view roughly at the middle of the wrapped line, so
    // the marks should fall within its middle half.
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum() / 2);
    spelling->checkNow();
    const Marks marks = markRanges(pane);
    ASSERT_GT(marks.size(), 10);
    EXPECT_LT(marks.size(), 400);
    EXPECT_LT(dictionary.asked.size(), 400);
    EXPECT_GT(marks.front().first, line.size() / 4);
    EXPECT_LT(marks.back().second, line.size() * 3 / 4);
    expectMarksOnScreen(pane);
    // The words cut at the pane's edges are checked whole.
    for (const QString& marked : markedTexts(pane))
        EXPECT_TRUE(words.contains(marked)) << qPrintable(marked);

    // The context menu looks up the word under the pointer, not the line.
    dictionary.asked.clear();
    MenuChoice look;
    scriptMenu(*spelling, look);
    // Right-clicking the first mark on screen should ask the dictionary about that one word at
    // most, not about the whole line.
    const QPoint point = caretRectAt(pane, marks.front().first).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane.viewport()->mapToGlobal(point));
    QApplication::sendEvent(pane.viewport(), &event);
    EXPECT_TRUE(look.shown.contains(QStringLiteral("Learn Spelling")));
    EXPECT_LE(dictionary.asked.size(), 1);
}
