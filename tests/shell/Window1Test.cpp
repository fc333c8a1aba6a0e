// The main window driven through its real controls, toolbar and menus.
#include "../support/CaptionChecks.h"
#include "../support/widgets/DrawnPixels.h"
#include "ShellHarness.h"

#include "documents/widgets/ListDocuments.h"
#include "documents/widgets/staging/StagingPane.h"
#include "platform/CommandGuard.h"
#include "shell/MenuBarMac.h"
#include "shell/NSToolbarItemView.h"
#include "shell/ShellMessages.h"
#include "shell/ShellWidgets.h"

#include "platform/pane/ListPane.h"
#include "platform/qt/QtShareService.h"
#include "shell/WindowSplitter.h"
#include "sorting/SortEngine.h"
#include "sorting/SortMessages.h"
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace orvanel;
using orvanel::testing::WindowHarness;

namespace {

// The sorted pane's text, read the way the user would see it.
QString sortedText(const shell::Window1& window) { return window.TextArea2->text(); }

// The lines of text a pane shows that hold dark ink, each as the band of rows
// the pane puts it in (any font, any scale), with its leftmost and rightmost
// dark pixel.
struct InkBand {
    // Rows come from characterRect(); columns are the outermost dark pixels found. left starts at
    // the image width and right at -1, so a band with no dark pixel keeps right below zero.
    int top, bottom, left, right;
};
// Walks the characters in order. Characters on a line already banded share its top and are
// skipped. For each new line it scans the band's rows for pixels whose red, green and blue are all
// under 100. For "FRUIT\n\nb\na\n" this gives three bands: the title, "b" and "a". The empty
// line's rows are folded into the title's band.
std::vector<InkBand> inkBands(platform::ListPane* pane)
{
    QApplication::processEvents();
    const QImage drawn = orvanel::testing::drawnPixels(pane->viewport());
    std::vector<InkBand> bands;
    // length() counts characters, so each character's rectangle is checked. Only the first
    // character whose top falls below the last band starts a new one.
    for (qsizetype at = 0; at < pane->length(); ++at) {
        const QRect character = pane->characterRect(at);
        if (character.isEmpty() || (!bands.empty() && character.top() <= bands.back().bottom))
            continue;
        InkBand band{character.top(), character.bottom(), drawn.width(), -1};
        // Clamped to the grabbed image, so a line scrolled partly out of view is measured only
        // where it is drawn.
        for (int y = std::max(0, band.top); y <= band.bottom && y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                    band.left = std::min(band.left, x);
                    band.right = std::max(band.right, x);
                }
            }
        // A band with any dark pixel is kept. An inkless one, such as an empty line, only
        // stretches the previous band's bottom.
        if (band.right >= 0)
            bands.push_back(band);
        else if (!bands.empty())
            bands.back().bottom = band.bottom; // a blank line: the next starts below it
    }
    return bands;
}

// The darkest pixel of a drawing, by grey level.
QRgb darkestPixel(const QImage& image)
{
    // Starts from white, so an image with nothing darker returns white. Pixels compare by grey
    // level, and on a tie the first one found is kept.
    QRgb darkest = qRgb(0xFF, 0xFF, 0xFF);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
    return darkest;
}

} // namespace

// The three real entries are counted. The empty line and the two-space line are not entries, and
// each sorted entry ends with its own line feed.
TEST(Window1, pasteThenToolbarAscendingSortFillsSortedPaneAndCounts)
{
    WindowHarness h;
    h.paste(QStringLiteral("pear\napple\n\n  \nfig\n"));
    // "pear", "apple" and "fig" make the count of 3.
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("3"));

    QToolButton* sort = h.toolbarButton(QStringLiteral("Ascending Sort"));
    ASSERT_NE(sort, nullptr);
    sort->click();

    EXPECT_EQ(sortedText(*h.window), QStringLiteral("apple\nfig\npear\n"));
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("3"));
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("3"));
    // The toolbar stored the nine options first.
    EXPECT_EQ(h.store.writes, 9);
    // One synchronisation follows the nine writes, instead of one per option.
    EXPECT_EQ(h.store.synchronizations, 1);
    EXPECT_TRUE(h.store.value(QStringLiteral("smartsort")).has_value());
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
}

// A failed sort clears the sorted pane and its count and shows the engine's message. The busy
// cursor is up during the sort and removed afterwards. The source pane is left as it was.
TEST(Window1, aSortOutOfMemoryLeavesTheSortedPaneEmptyAndSaysSo)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na"));
    h.toolbarButton(QStringLiteral("Ascending Sort"))->click();
    // A real sort first fills the sorted pane, so the failure's clearing can be seen.
    ASSERT_EQ(h.window->sortedcount->text(), QStringLiteral("2"));
    bool busy = false;
    h.engine = [&](const QString&, const QString&, const sorting::SortOptions&, sorting::SortMode) {
        // Records whether the busy cursor is already set while the engine runs.
        busy = QGuiApplication::overrideCursor() != nullptr;
        return platform::Result<sorting::SortResult>(platform::fail(sorting::messages::sortOutOfMemory()));
    };
    h.toolbarButton(QStringLiteral("Descending Sort"))->click();
    EXPECT_TRUE(busy);
    EXPECT_EQ(h.dialogs.messages,
              QStringList{QStringLiteral("The list is too long to sort with the memory available.")});
    // The override cursor is gone even though the sort failed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(h.window->TextArea2->text().isEmpty());
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("0"));
    EXPECT_EQ(h.window->TextArea1->text(), QStringLiteral("b\na"));
    // The button rules ran again on the now empty sorted pane.
    EXPECT_FALSE(h.window->PushButton8->isEnabled());
}

// A drop anywhere in the source pane appends the dropped text at the end, even over the first
// line. It leaves behind no trace of the drag's caret.
TEST(Window1, droppedTextGoesToTheEndOfTheSourceAndLeavesNoDropCaret)
{
    WindowHarness h;
    auto& w = *h.window;
    w.TextArea1->setText(QStringLiteral("first\nsecond"));
    QApplication::processEvents();
    // Grabbed before the drag so the same text can later be compared pixel for pixel.
    const QImage before = orvanel::testing::drawnPixels(w.TextArea1->viewport());

    QMimeData data;
    data.setText(QStringLiteral("third\rfourth"));
    const QPointF inside(5, 5); // over the first line, not the end
    QWidget* viewport = w.TextArea1->viewport();
    // Enter, move and drop are sent in the order a real drag delivers them, each to the viewport.
    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QApplication::processEvents();

    // The carriage return became a line feed. No line break is added before the dropped text, so
    // it joins "second" into "secondthird", which makes three counted lines.
    EXPECT_EQ(w.TextArea1->text(), QStringLiteral("first\nsecondthird\nfourth"));
    EXPECT_EQ(w.unsortedcount->text(), QStringLiteral("3"));
    EXPECT_TRUE(w.printarea->text().isEmpty());
    // Same text as a plain pane would draw: no caret left where the drag passed.
    w.TextArea1->setText(QStringLiteral("first\nsecond"));
    QApplication::processEvents();
    EXPECT_EQ(orvanel::testing::drawnPixels(w.TextArea1->viewport()), before);
}

TEST(Window1, titleLineIsCentredAndEntriesLeftAligned)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na"));
    h.window->sortedlisttitle->setText(QStringLiteral("Fruit"));
    h.toolbarButton(QStringLiteral("Descending Sort"))->click();

    // The title is upper-cased and followed by an empty line, and each entry ends with a line
    // feed.
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("FRUIT\n\nb\na\n"));
    const int width = h.window->TextArea2->viewport()->width();
    std::vector<InkBand> lines = inkBands(h.window->TextArea2);
    // Three bands: the title (with the empty line folded into it), "b" and "a".
    ASSERT_EQ(lines.size(), 3u);
    // The title stands in the middle, the entries at the left.
    EXPECT_NEAR(lines[0].left, width - 1 - lines[0].right, 3);
    // Rules out a short title that only looks centred because it hugs the left edge.
    EXPECT_GT(lines[0].left, width / 4);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i].left, 10) << i;
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("2"));

    // Without a title the next sort's first line is an entry, left-aligned.
    h.window->sortedlisttitle->clear();
    h.toolbarButton(QStringLiteral("Ascending Sort"))->click();
    // With no title there is no heading line and no empty line before the entries.
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("a\nb\n"));
    lines = inkBands(h.window->TextArea2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].left, 10);
}

// The menu's sort commands read the options as they are at sort time and write nothing to the
// store. The toolbar's commands, by contrast, store nine options first.
TEST(Window1, menuSortUsesCurrentOptionsWithoutStoringThem)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na\nc"));
    // Changed before the menu sort, through the options hook the harness gives the window.
    h.options.addindexno = false;
    h.window->menuBarMac()->item(QStringLiteral("EditDescendingSort"))->trigger();
    EXPECT_EQ(sortedText(*h.window), QStringLiteral("c\nb\na\n"));
    // Still zero after a sort from the menu.
    EXPECT_EQ(h.store.writes, 0);
    h.window->menuBarMac()->item(QStringLiteral("EditAscendingSort"))->trigger();
    EXPECT_EQ(sortedText(*h.window), QStringLiteral("a\nb\nc\n"));
    EXPECT_EQ(h.store.writes, 0);
}

// "No Sort" copies the entries in their source order, each ending with a line feed.
TEST(Window1, noSortKeepsSourceOrder)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na\nc"));
    h.toolbarButton(QStringLiteral("No Sort"))->click();
    EXPECT_EQ(sortedText(*h.window), QStringLiteral("b\na\nc\n"));
}

TEST(Window1, buttonRulesFollowPanesTabAndSelection)
{
    // One row per window state, listing which buttons the rules must enable.
    struct Case {
        const char* what;
        int tab;
        QString source, sorted, savedUnsorted, savedSorted;
        int row;
        bool share;
        // Expected: copy/clear unsorted, tab-0 sorted buttons, sort again, copy saved,
        // share1 visible, share1 enabled, delete
        bool unsortedButtons, sortedButtons, sortAgain, copySaved, share1Visible, share1Enabled, del;
    };
    // Only spaces, tabs and line feeds, which the rules treat as an empty pane.
    const QString blank = QStringLiteral("  \n\t\n ");
    const QString text = QStringLiteral("x");
    const Case cases[] = {
        {"all empty on tab 0", 0, {}, {}, {}, {}, -1, false, false, false, false, false, false, false, false},
        {"blank source counts as empty",
         0,
         blank,
         {},
         {},
         {},
         -1,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"both panes filled on tab 0", 0, text, text, {}, {}, -1, false, true, true, false, false, false, false, false},
        {"tab 1, nothing selected", 1, text, {}, text, text, -1, false, true, false, true, true, false, true, false},
        {"tab 1, a list selected, share available",
         1,
         {},
         {},
         {},
         blank,
         2,
         true,
         false,
         false,
         false,
         false,
         true,
         false,
         true},
    };
    // A fresh harness for each case, so no pane text or selection carries over.
    for (const Case& c : cases) {
        WindowHarness h;
        h.share.available = c.share;
        h.window->TextArea1->setText(c.source);
        h.window->TextArea2->setText(c.sorted);
        h.window->TextArea3->setText(c.savedUnsorted);
        h.window->TextArea5->setText(c.savedSorted);
        // The selected saved-list row; -1 means none.
        h.window->documents().nowrow = c.row;
        h.window->p->setCurrentIndex(c.tab);
        // The rules run twice to show they depend only on the current state, not on their previous
        // result.
        h.window->dobuttons();
        h.window->dobuttons(); // twice is the same as once
        SCOPED_TRACE(c.what);
        EXPECT_EQ(h.window->Pushbutton1->isEnabled(), c.unsortedButtons);
        EXPECT_EQ(h.window->Pushbutton7->isEnabled(), c.unsortedButtons);
        // The tab-0 sorted-pane buttons are checked only with tab 0 shown, because runs on tab 1
        // leave them alone.
        if (c.tab == 0) {
            EXPECT_EQ(h.window->PushButton8->isEnabled(), c.sortedButtons);
            EXPECT_EQ(h.window->PushButton2->isEnabled(), c.sortedButtons);
            EXPECT_EQ(h.window->sharebtn->isEnabled(), c.sortedButtons);
        } else {
            EXPECT_EQ(h.window->PushButton4->isEnabled(), c.sortAgain);
            EXPECT_EQ(h.window->PushButton6->isEnabled(), c.copySaved);
            // isVisibleTo() judges the button against the window, whichever tab page is on screen.
            EXPECT_EQ(h.window->sharebtn1->isVisibleTo(h.window.get()), c.share1Visible);
            EXPECT_EQ(h.window->sharebtn1->isEnabled(), c.share1Enabled);
            EXPECT_EQ(h.window->PushButton5->isEnabled(), c.del);
        }
        // The save-to-list button is enabled in every case.
        EXPECT_TRUE(h.window->savelistodatabase->isEnabled());
    }
}

// Button rules run with tab 1 shown leave the tab-0 sorted-pane buttons as they were.
TEST(Window1, tabOneRunLeavesTabZeroSortedButtonsAlone)
{
    WindowHarness h;
    h.window->TextArea2->setText(QStringLiteral("x"));
    EXPECT_TRUE(h.window->PushButton8->isEnabled());
    h.window->p->setCurrentIndex(1);
    // Emptying the sorted pane runs the rules, but with tab 1 current.
    h.window->TextArea2->clear(); // runs the rules with tab 1 shown
    EXPECT_TRUE(h.window->PushButton8->isEnabled());
    EXPECT_TRUE(h.window->sharebtn->isEnabled());
    h.window->p->setCurrentIndex(0); // switching back applies them
    EXPECT_FALSE(h.window->PushButton8->isEnabled());
}

// The tab-0 share button's visibility is fixed when the window opens. The tab-1 share button
// follows the share service each time the rules run with tab 1 shown.
TEST(Window1, shareButtonsFollowTheShareService)
{
    // The tab-0 button is settled once, when the window opens; the tab-1 button
    // follows the service each time the rules run with tab 1 shown.
    struct Case {
        // Whether sharing is available when the window opens.
        bool atOpening;
        // Whether it is available after the window has opened.
        bool later;
        // Whether the tab-0 share button is visible.
        bool tab0Shown;
        // Whether the tab-1 share button is visible.
        bool tab1Shown;
    };
    const Case cases[] = {
        {false, true, false, true},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.atOpening << " then " << c.later);
        orvanel::testing::ShellFakes fakes;
        fakes.share.available = c.atOpening;
        // Empty hooks suffice because nothing here sorts or opens preferences.
        shell::Window1 window(fakes.services(), shell::Window1::Hooks{});
        window.show();
        EXPECT_EQ(window.sharebtn->isVisibleTo(&window), c.atOpening);
        fakes.share.available = c.later;
        // Going to tab 1 and back runs the rules on both tabs with the changed availability. The
        // tab-0 button must keep its opening state.
        window.p->setCurrentIndex(1);
        window.p->setCurrentIndex(0);
        EXPECT_EQ(window.sharebtn->isVisibleTo(&window), c.tab0Shown);
        window.p->setCurrentIndex(1);
        EXPECT_EQ(window.sharebtn1->isVisibleTo(&window), c.tab1Shown);
        window.hide();
    }
}

// With the program's own QtShareService, neither share button is ever shown.
TEST(Window1, onThisSystemsShareServiceNeitherShareButtonIsShown)
{
    // The program's own share service, as main() hands it to the window.
    orvanel::testing::ShellFakes fakes;
    platform::QtShareService systemShare;
    platform::Services services = fakes.services();
    services.shareService = &systemShare;
    shell::Window1 window(services, shell::Window1::Hooks{});
    window.show();
    window.TextArea2->setText(QStringLiteral("a\nb"));
    QApplication::processEvents();
    EXPECT_FALSE(window.sharebtn->isVisibleTo(&window));
    window.p->setCurrentIndex(1);
    window.TextArea5->setText(QStringLiteral("a\nb"));
    QApplication::processEvents();
    EXPECT_FALSE(window.sharebtn1->isVisibleTo(&window));

    // Reached anyway, the command does no harm and says nothing.
    window.p->setCurrentIndex(0);
    // Clicking the hidden button directly runs the share command anyway.
    window.sharebtn->click();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    // The sorted pane is unchanged by the share command.
    EXPECT_EQ(window.TextArea2->text(), QStringLiteral("a\nb"));
    window.hide();
}

// Checks every menu-bar entry, in order, including separators: its text, its shortcut and, for
// plain actions, its menu role.
TEST(Window1, everyMenuItemWithTextShortcutAndRole)
{
    struct Item {
        const char* name;
        const char* text;
        const char* shortcut;
        QAction::MenuRole role;
        bool separator;
    };
    const Item items[] = {
        {"FileMenu", "&File", "", QAction::TextHeuristicRole, false},
        {"FileLoadList", "Load List", "Ctrl+O", QAction::NoRole, false},
        {"FileSaveUnsortedList", "Save Unsorted List", "Ctrl+U", QAction::NoRole, false},
        {"FileSaveSortedList", "Save Sorted List", "Ctrl+S", QAction::NoRole, false},
        {"UntitledSeparator", "", "", QAction::NoRole, true},
        {"FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole, false},
        {"EditMenu", "&Edit", "", QAction::TextHeuristicRole, false},
        {"EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole, false},
        {"EditClearList", "Clear List", "Ctrl+L", QAction::NoRole, false},
        {"UntitledMenu1", "", "", QAction::NoRole, true},
        {"EditCut", "Cu&t", "Ctrl+X", QAction::NoRole, false},
        {"EditCopy", "&Copy", "Ctrl+C", QAction::NoRole, false},
        {"EditPaste", "&Paste", "Ctrl+V", QAction::NoRole, false},
        {"EditClear", "&Delete", "", QAction::NoRole, false},
        {"UntitledMenu0", "", "", QAction::NoRole, true},
        {"EditAscendingSort", "Ascending Sort", "Ctrl+Shift+A", QAction::NoRole, false},
        {"EditDescendingSort", "Descending Sort", "Ctrl+Shift+D", QAction::NoRole, false},
        {"UntitledSeparator0", "", "", QAction::NoRole, true},
        {"EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole, false},
        {"HelpMenu", "Help", "", QAction::TextHeuristicRole, false},
        {"Loadhelp", "Orvanel Help", "Ctrl+H", QAction::NoRole, false},
        {"EditAboutOrvanel", "About Orvanel", "", QAction::AboutRole, false},
        {"HelpPreferences", "Preferences", "", QAction::PreferencesRole, false},
    };
    // Built on its own, without a window.
    shell::MenuBarMac bar;
    QStringList expectedNames;
    for (const Item& item : items)
        expectedNames << QString::fromLatin1(item.name);
    // The names in creation order, separators included, so a missing, extra or moved entry fails
    // here.
    EXPECT_EQ(bar.names(), expectedNames);
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = bar.item(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isSeparator(), item.separator);
        // Separators carry no text worth checking.
        if (!item.separator) {
            EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
        }
        // PortableText writes "Ctrl" on every platform, so the table's strings hold everywhere.
        // Separators and menus have an empty shortcut.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(item.shortcut));
        // Roles are checked only for actions without a submenu, so the menu entries' role in the
        // table is not compared.
        if (!action->menu()) {
            EXPECT_EQ(action->menuRole(), item.role);
        }
        EXPECT_TRUE(action->isVisible());
    }
}

// File menu items reach their handlers. Load opens the file panel, which is then cancelled; both
// saves of empty panes say the pane is blank; Clear List empties both panes and resets the count.
TEST(Window1, menuCommandsReachTheirHandlers)
{
    WindowHarness h;
    // The list-document commands: the open panel, the blank-pane answers of the saves, the clear.
    h.dialogs.openChoices.push_back(std::nullopt);
    h.window->menuBarMac()->item(QStringLiteral("FileLoadList"))->trigger();
    EXPECT_EQ(h.dialogs.openPanels.size(), 1);
    h.window->menuBarMac()->item(QStringLiteral("FileSaveUnsortedList"))->trigger();
    h.window->menuBarMac()->item(QStringLiteral("FileSaveSortedList"))->trigger();
    EXPECT_EQ(h.dialogs.messages,
              (QStringList{QStringLiteral("The UnSorted List is Blank"), QStringLiteral("The Sorted List is Blank")}));
    h.window->TextArea1->setText(QStringLiteral("a\nb"));
    h.window->TextArea2->setText(QStringLiteral("A\nB"));
    // Clear List empties both panes and sets the unsorted count to 0.
    h.window->menuBarMac()->item(QStringLiteral("EditClearList"))->trigger();
    EXPECT_TRUE(h.window->TextArea1->text().isEmpty());
    EXPECT_TRUE(h.window->TextArea2->text().isEmpty());
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("0"));
}

// Select All, Delete and Undo act on whichever control has focus. Where the platform gives no
// keyboard focus, the test is skipped.
TEST(Window1, textEditingItemsWorkOnTheFocusedPane)
{
    WindowHarness h;
    h.window->activateWindow();
    h.window->TextArea1->setFocus();
    QApplication::setActiveWindow(h.window.get());
    h.window->TextArea1->setFocus();
    // Focus can fail to arrive, for example on an offscreen platform; the test is skipped then.
    if (QApplication::focusWidget() != h.window->TextArea1)
        GTEST_SKIP() << "no keyboard focus on this platform";
    h.window->TextArea1->setText(QStringLiteral("hello"));
    h.window->menuBarMac()->item(QStringLiteral("EditSelectAll"))->trigger();
    // Delete removes the selection made by Select All.
    h.window->menuBarMac()->item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(h.window->TextArea1->text(), QString());
    // Undo brings back the deleted text.
    h.window->menuBarMac()->item(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(h.window->TextArea1->text(), QStringLiteral("hello"));

    // In the title field, Delete takes the selection and nothing else.
    QLineEdit* title = h.window->sortedlisttitle;
    title->setFocus();
    title->setText(QStringLiteral("Fruit"));
    // Cursor at 0 with nothing selected, so Delete must not remove the next character.
    title->setCursorPosition(0);
    h.window->menuBarMac()->item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(title->text(), QStringLiteral("Fruit"));
    h.window->menuBarMac()->item(QStringLiteral("EditSelectAll"))->trigger();
    h.window->menuBarMac()->item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(title->text(), QString());
}

// Checks the toolbar's nine items: their identifiers, order and labels, each label below its
// button, and that the toolbar offers no customisation.
TEST(Window1, toolbarShowsNineItemsInOrder)
{
    WindowHarness h;
    shell::NSToolbarMain* toolbar = h.window->MainToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Names that only a customisation palette or a saved toolbar would show.
    EXPECT_EQ(toolbar->identifier(), QStringLiteral("my_application_mainToolbar"));
    const QStringList identifiers = {"loadlist",       "saveunsortedlist", "ascendingsort",
                                     "nosort",         "descendingsort",   "savesortedlist",
                                     "clearbothlists", "preferences",      "standwithukraine"};
    // The shown identifiers and the editable set are the same nine, in the same order.
    EXPECT_EQ(toolbar->ItemIdentifiers, identifiers);
    EXPECT_EQ(toolbar->AllowEdit, identifiers);

    QStringList labels;
    for (QAction* action : toolbar->toolBar()->actions()) {
        auto* item = qobject_cast<shell::NSToolbarItemView*>(toolbar->toolBar()->widgetForAction(action));
        ASSERT_NE(item, nullptr);
        labels << item->label()->text();
        EXPECT_EQ(item->button()->text(), item->label()->text()); // what a screen reader says
        // Icon and label: each label shows, under its button.
        EXPECT_TRUE(item->label()->isVisible()) << item->label()->text().toStdString();
        // Each label's top lies below the button's top within its item.
        EXPECT_GT(item->label()->mapTo(item, QPoint(0, 0)).y(), item->button()->mapTo(item, QPoint(0, 0)).y());
    }
    EXPECT_EQ(labels, (QStringList{"Load List", "Save Unsorted List", "Ascending Sort", "No Sort", "Descending Sort",
                                   "Save Sorted List", "Clear Both List", "Preferences", "#StandWIthUkraine"}));

    // Nothing to customise: the toolbar cannot be dragged away, and a right
    // click on an item or on the bar offers no menu to hide or change it.
    QToolBar* bar = toolbar->toolBar();
    EXPECT_FALSE(bar->isMovable());
    const QWidget* firstItem = bar->widgetForAction(bar->actions().first());
    // One point on the first item and one near the bar's right end.
    for (const QPoint at : {firstItem->geometry().center(), QPoint(bar->width() - 3, bar->height() / 2)}) {
        // Falls back to the bar itself where no child widget sits under the point.
        QWidget* under = bar->childAt(at) ? bar->childAt(at) : bar;
        // The local position is in the receiving widget's coordinates, and the global one in
        // screen coordinates.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, under->mapFrom(bar, at), bar->mapToGlobal(at));
        QApplication::sendEvent(under, &rightClick);
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr) << at.x() << "," << at.y();
        // Closed if one did open, so the popup does not affect later tests.
        if (popup)
            popup->close();
    }
}

// Clicks every item the toolbar factory makes, with both panes empty. For each it checks how many
// options were stored, which hook ran, what message appeared and whether the sorted count was
// reset.
TEST(Window1, toolbarCommandsStoreOptionsFirstExceptTheWebPage)
{
    // Every item the factory answers, clicked with both panes empty: what was
    // stored, and which command ran.
    struct Case {
        const char* identifier;
        int writes;
        int preferences;
        int web;
        int closed;
        QStringList messages;
        bool countReset;
    };
    const Case cases[] = {
        {"loadlist", 9, 0, 0, 0, {}, false},
        {"saveunsortedlist", 9, 0, 0, 0, {QStringLiteral("The UnSorted List is Blank")}, false},
        {"ascendingsort", 9, 0, 0, 0, {}, true},
        {"nosort", 9, 0, 0, 0, {}, true},
        {"descendingsort", 9, 0, 0, 0, {}, true},
        {"savesortedlist", 9, 0, 0, 0, {QStringLiteral("The Sorted List is Blank")}, false},
        {"clearbothlists", 9, 0, 0, 0, {}, true},
        {"preferences", 9, 1, 0, 0, {}, false},
        {"standwithukraine", 0, 0, 1, 0, {}, false},
        {"quit", 18, 0, 0, 1, {}, false}, // stored by the button, then by closing the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        WindowHarness h;
        // Answers the load command's panel with a cancel.
        h.dialogs.openChoices.push_back(std::nullopt); // the open panel is cancelled
        // A nonzero count, so a reset to "0" can be seen.
        h.window->sortedcount->setText(QStringLiteral("7"));
        shell::NSToolbarItem* item =
            h.window->MainToolbar()->Event_itemForItemIdentifier(QString::fromLatin1(c.identifier), false);
        ASSERT_NE(item, nullptr);
        // The shown button where there is one ("quit" is never shown).
        QToolButton* shown = h.toolbarButton(item->Label);
        // Every item except "quit" has a button on the shown toolbar.
        EXPECT_EQ(shown == nullptr, QLatin1String(c.identifier) == QLatin1String("quit"));
        (shown ? shown : static_cast<QToolButton*>(item->View))->click();
        // Nine writes per command, none for the web-page item, and eighteen for quit.
        EXPECT_EQ(h.store.writes, c.writes);
        EXPECT_EQ(h.preferencesShown, c.preferences);
        EXPECT_EQ(h.desktop.openedWebAddresses.size(), c.web);
        EXPECT_EQ(h.closedCalls, c.closed);
        EXPECT_EQ(h.dialogs.messages, c.messages);
        EXPECT_EQ(h.window->sortedcount->text() == QLatin1String("0"), c.countReset);
        // Only loadlist opens the file panel.
        EXPECT_EQ(h.dialogs.openPanels.size(), QLatin1String(c.identifier) == QLatin1String("loadlist") ? 1 : 0);
    }
}

// Each activation builds a new toolbar. Once deferred deletions run, only one toolbar remains, and
// the window's frame and content keep their places.
TEST(Window1, activationReplacesTheToolbarWithoutMovingTheWindow)
{
    WindowHarness h;
    QApplication::processEvents();
    const QRect frame = h.window->geometry();
    const QRect content = h.window->centralWidget()->geometry();
    for (int i = 0; i < 5; ++i) {
        shell::NSToolbarMain* before = h.window->MainToolbar();
        h.window->Event_Activate();
        EXPECT_NE(h.window->MainToolbar(), before);
        QApplication::processEvents();
    }
    // The replaced toolbars are deleted later, so pending deletions are flushed before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(h.window->findChildren<QToolBar*>().size(), 1);
    EXPECT_EQ(h.window->findChildren<shell::NSToolbarMain*>().size(), 1);
    // Frame and content geometry match what they were before the five activations.
    EXPECT_EQ(h.window->geometry(), frame);
    EXPECT_EQ(h.window->centralWidget()->geometry(), content);
}

// A reactivation that happens while a toolbar button's command is running must not delete that
// button until the command returns.
TEST(Window1, toolbarBeingRunIsNotDeletedWhenTheWindowIsReactivated)
{
    WindowHarness h;
    // QPointer turns null once the button is deleted.
    QPointer<QToolButton> running = h.toolbarButton(QStringLiteral("Preferences"));
    bool aliveDuring = false;
    h.duringPreferences = [&] {
        // A sheet inside the handler re-activates the window.
        h.window->Event_Activate();
        // Runs pending deletions inside the handler, the moment the button would be lost if it
        // were retired too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        aliveDuring = !running.isNull();
    };
    running->click();
    EXPECT_TRUE(aliveDuring);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old toolbar's button is deleted once deferred deletions run after the command has
    // returned.
    EXPECT_TRUE(running.isNull()); // retired once its command returned
    EXPECT_EQ(h.window->findChildren<QToolBar*>().size(), 1);
}

// An exception from a toolbar command becomes a message starting with the command-failed text and
// including the exception's own text. Later commands still work.
TEST(Window1, anExceptionInAHandlerBecomesAMessageAndTheWindowGoesOn)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na"));
    bool fail = true;
    shell::Window1::Hooks hooks;
    h.window->menuBarMac(); // the window keeps its hooks; make options fail through the harness
    auto original = h.options;
    h.duringPreferences = [&] {
        if (fail)
            throw std::runtime_error("the sheet broke");
    };
    h.toolbarButton(QStringLiteral("Preferences"))->click();
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    // The message starts with the command-failed text.
    EXPECT_TRUE(h.dialogs.messages.first().startsWith(platform::commandFailedMessage()));
    EXPECT_TRUE(h.dialogs.messages.first().contains(QStringLiteral("the sheet broke")));
    fail = false;
    // After the failure, a sort still fills the sorted pane.
    h.toolbarButton(QStringLiteral("Ascending Sort"))->click();
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("a\nb\n"));
}

// Closing the window stores all nine options from the options hook, including checkdups, and calls
// the closed hook once.
TEST(Window1, closingStoresTheOptionsAndEndsTheProgram)
{
    WindowHarness h;
    h.options.checkdups = true;
    h.window->close();
    EXPECT_EQ(h.closedCalls, 1);
    EXPECT_EQ(h.store.writes, 9);
    const auto stored = h.store.value(QStringLiteral("checkdups"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<bool>(*stored), true);
}

// The footer text includes the current year. Each mouse-down on it opens the footer page once.
TEST(Window1, footerNoticeShowsTheYearAndOpensThePage)
{
    WindowHarness h;
    EXPECT_TRUE(h.window->Label1->text().contains(QString::number(QDate::currentDate().year())));
    // Two mouse-downs, two openings: nothing stops repeats.
    h.window->Label1_MouseDown(1, 1);
    h.window->Label1_MouseDown(1, 1);
    EXPECT_EQ(h.desktop.openedWebAddresses,
              QStringList({shell::Window1::footerAddress(), shell::Window1::footerAddress()}));
}

// Checks the window's title, tabs, hidden controls, list columns, pane and panel sizes, count
// colours and badge drawing as the window opens.
TEST(Window1, titleAndLayoutAtOpening)
{
    WindowHarness h;
    EXPECT_EQ(h.window->windowTitle(), QStringLiteral("Orvanel"));
    EXPECT_EQ(h.window->centralWidget()->minimumSize(), QSize(1070, 647));
    EXPECT_EQ(h.window->p->count(), 2);
    EXPECT_EQ(h.window->p->tabText(0), QStringLiteral("Sorting List"));
    EXPECT_EQ(h.window->p->tabText(1), QStringLiteral("Sorted List"));
    EXPECT_EQ(h.window->p->currentIndex(), 0);
    EXPECT_FALSE(h.window->printarea->isVisibleTo(h.window.get()));
    EXPECT_FALSE(h.window->Listbox1->isVisibleTo(h.window.get()));
    EXPECT_FALSE(h.window->boldlist->isVisibleTo(h.window.get()));
    // The saved-list table starts empty with three columns, the third hidden.
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);
    EXPECT_EQ(h.window->thelist->model()->columnCount(), 3);
    EXPECT_EQ(h.window->thelist->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date Stamp"));
    EXPECT_EQ(h.window->thelist->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title"));
    EXPECT_TRUE(h.window->thelist->isColumnHidden(2));
    EXPECT_EQ(h.window->TextArea1->geometry().size(), QSize(495, 424));
    EXPECT_EQ(h.window->GroupBox1->size(), QSize(505, 492));
    EXPECT_EQ(h.window->GroupBox2->y(), h.window->GroupBox1->y());
    EXPECT_EQ(h.window->GroupBox2->size(), QSize(530, 492));
    // 534 and 8 are the panels' x positions in the layout table below, so the gap is 526.
    EXPECT_EQ(h.window->GroupBox2->x() - h.window->GroupBox1->x(), 534 - 8);
    // The splitter sits at 521, 513 pixels right of the left panel.
    EXPECT_EQ(h.window->WindowSplitter2->x() - h.window->GroupBox1->x(), 521 - 8);
    EXPECT_EQ(h.window->TextArea2->geometry().size(), QSize(518, 424));
    EXPECT_EQ(h.window->sortedlisttitle->width(), 912);
    // Each count label 2 points above its badge.
    EXPECT_EQ(h.window->unsortedcount->y() + 2, h.window->Oval1->y());
    EXPECT_EQ(h.window->sortedcount->y() + 2, h.window->RoundRectangle1->y());
    // The counts are drawn in dark grey: text blends towards the background,
    // so its darkest pixels are the text colour itself.
    for (QLabel* count : {h.window->sortedcount, h.window->unsortedcount})
        EXPECT_EQ(darkestPixel(orvanel::testing::drawnPixels(count)), qRgb(0x31, 0x31, 0x31))
            << count->objectName().toStdString();
    EXPECT_EQ(h.window->unsortedcount->alignment(), Qt::AlignCenter);
    // The four panes: near-black on near-white in either appearance.
    for (platform::ListPane* pane :
         {h.window->TextArea1, h.window->TextArea2, h.window->TextArea3, h.window->TextArea5}) {
        // Capital and tall letters, so solid strokes reach the text colour.
        pane->setText(QStringLiteral("HHHH MMMM llll"));
        QApplication::processEvents();
        const QImage drawn = orvanel::testing::drawnPixels(pane->viewport());
        // The darkest pixel is the text colour. A pixel 5 in from the bottom-right corner lies
        // past the text and shows the background.
        EXPECT_EQ(darkestPixel(drawn), qRgb(0x00, 0x00, 0x01)) << pane->objectName().toStdString();
        EXPECT_EQ(drawn.pixel(drawn.width() - 5, drawn.height() - 5), qRgb(0xFF, 0xFF, 0xFE))
            << pane->objectName().toStdString();
        pane->clear();
    }
    // Each badge as drawn: white inside a one-pixel light grey line whose
    // corners are rounded on a 16-pixel circle.
    for (shell::RoundRectangle* badge : {h.window->Oval1, h.window->RoundRectangle1}) {
        SCOPED_TRACE(badge->objectName().toStdString());
        // Each badge measures 100 by 19.
        EXPECT_EQ(badge->size(), QSize(100, 19));
        const QImage drawn = orvanel::testing::drawnPixels(badge);
        const QRgb fill = qRgb(0xFF, 0xFF, 0xFF);
        const QRgb line = qRgb(0xCF, 0xCF, 0xCF);
        const int right = drawn.width() - 1;
        const int bottom = drawn.height() - 1;
        const int midX = drawn.width() / 2;
        const int midY = drawn.height() / 2;
        // The middle of each edge is the light grey line.
        for (const QPoint at : {QPoint(midX, 0), QPoint(midX, bottom), QPoint(0, midY), QPoint(right, midY)})
            EXPECT_EQ(drawn.pixel(at), line) << at.x() << "," << at.y();
        // The centre, and the points one pixel inside each edge's middle, are white fill.
        for (const QPoint at :
             {QPoint(midX, midY), QPoint(midX, 1), QPoint(midX, bottom - 1), QPoint(1, midY), QPoint(right - 1, midY)})
            EXPECT_EQ(drawn.pixel(at), fill) << at.x() << "," << at.y();
        // The extreme corners are neither line nor fill, because the rounding leaves them
        // uncovered.
        for (const QPoint at : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            EXPECT_NE(drawn.pixel(at), line) << at.x() << "," << at.y();
            EXPECT_NE(drawn.pixel(at), fill) << at.x() << "," << at.y();
        }
        // The straight stretches at full strength, at any scale; the corners
        // cut off where a 16-pixel circle leaves the square (the points
        // below lie more than a pixel outside it).
        for (int x = 9; x <= right - 9; ++x) {
            EXPECT_EQ(drawn.pixel(x, 0), line) << x;
            EXPECT_EQ(drawn.pixel(x, bottom), line) << x;
        }
        // These three points near each corner, mirrored into all four corners, lie outside the
        // rounded line.
        for (const QPoint at : {QPoint(1, 1), QPoint(2, 0), QPoint(0, 2)}) {
            for (const QPoint mirrored : {at, QPoint(right - at.x(), at.y()), QPoint(at.x(), bottom - at.y()),
                                          QPoint(right - at.x(), bottom - at.y())}) {
                EXPECT_NE(drawn.pixel(mirrored), line) << mirrored.x() << "," << mirrored.y();
                EXPECT_NE(drawn.pixel(mirrored), fill) << mirrored.x() << "," << mirrored.y();
            }
        }
    }
    EXPECT_TRUE(h.window->TextArea1->isVisibleTo(h.window.get()));
    EXPECT_TRUE(h.window->printarea->acceptRichText());
    EXPECT_TRUE(h.window->TextArea3->isReadOnly());
    EXPECT_TRUE(h.window->TextArea5->isReadOnly());
}

// Tab order on each page follows the layout's tab indexes. Captions, count labels, panels, the
// saved-list table and the tab bar take no stop.
TEST(Window1, tabKeyOrderFollowsTheLayoutsTabIndexes)
{
    // Within a parent by tab index, a panel's controls where the panel stands;
    // captions, count labels and panels themselves take no stop.
    WindowHarness h;
    auto& w = *h.window;
    const QList<QWidget*> page0 = {w.TextArea1,   w.Pushbutton7, w.Pushbutton1,     w.TextArea2,        w.PushButton8,
                                   w.PushButton2, w.sharebtn,    w.sortedlisttitle, w.savelistodatabase};
    const QList<QWidget*> page1 = {w.TextArea3, w.TextArea5, w.PushButton4, w.PushButton5, w.PushButton6, w.sharebtn1};
    for (const QList<QWidget*>& expected : {page0, page1}) {
        QList<QWidget*> chain;
        // Walks the circular focus chain once from the first expected widget, keeping only
        // expected widgets and only their first visit.
        QWidget* at = expected.first();
        do {
            if (expected.contains(at) && !chain.contains(at))
                chain << at;
            at = at->nextInFocusChain();
        } while (at != expected.first());
        QStringList names, expectedNames;
        for (QWidget* x : chain)
            names << x->objectName();
        for (QWidget* x : expected)
            expectedNames << x->objectName();
        EXPECT_EQ(names, expectedNames);
    }
    // None of these widgets has the TabFocus bit in its focus policy.
    for (QWidget* noStop : std::initializer_list<QWidget*>{w.Label3, w.unsortedcount, w.Label4, w.sortedcount,
                                                           w.GroupBox1, w.GroupBox2, w.thelist, w.p->tabBar()})
        EXPECT_FALSE(noStop->focusPolicy() & Qt::TabFocus) << noStop->objectName().toStdString();
}

// Fonts after the window's open handlers: explicit pixel sizes, bold and italic per control.
TEST(Window1, fontsAfterTheOpenHandlers)
{
    // Sizes are pixel sizes; 0 is the standard size of the control's kind.
    WindowHarness h;
    auto& w = *h.window;
    struct Case {
        QWidget* control;
        int size;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {w.Pushbutton1, 12, true, false},
        {w.Pushbutton7, 12, true, false},
        {w.PushButton8, 12, true, false},
        {w.PushButton2, 12, true, false},
        {w.savelistodatabase, 12, true, false},
        {w.PushButton4, 12, true, false},
        {w.PushButton6, 12, true, false},
        {w.PushButton5, 12, true, false},
        {w.sharebtn1, 12, true, false},
        {w.sharebtn, 0, false, false},
        {w.unsortedcount, 14, true, false},
        {w.sortedcount, 14, true, false},
        {w.p->tabBar(), 12, true, false},
        {w.thelist, 14, true, false},
        {w.Label1, 12, true, true},
        {w.Label2, 0, true, false},
        {w.Label3, 0, true, false},
        {w.Label4, 0, true, false},
        {w.Label5, 0, true, false},
        {w.Label6, 0, true, false},
        {w.Label7, 0, true, false},
        {w.TextArea1, 0, false, false},
        {w.TextArea2, 0, false, false},
        {w.sortedlisttitle, 0, false, false},
    };
    // The application font that the zero-size rows compare against.
    const QFont standard = QApplication::font();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        const QFont font = c.control->font();
        // A positive size is a pixel size set on the font. Zero compares the resolved size through
        // QFontInfo, because a font sized in points reports pixelSize() as -1.
        if (c.size > 0)
            EXPECT_EQ(font.pixelSize(), c.size);
        else
            EXPECT_EQ(QFontInfo(font).pixelSize(), QFontInfo(standard).pixelSize());
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
    }
}

// Every control's rectangle in content-area coordinates, with each tab shown in turn.
TEST(Window1, everyControlWhereTheLayoutPutsIt)
{
    // Window coordinates: from the top-left corner of the content area, also
    // for controls on a tab page or a panel.
    WindowHarness h;
    auto& w = *h.window;
    struct Case {
        QWidget* control;
        int tab;
        QRect rect;
    };
    const Case cases[] = {
        {w.Rectangle1, -1, {0, 626, 1070, 25}},
        {w.Label1, -1, {8, 628, 852, 18}},
        {w.p, -1, {4, 0, 1062, 627}},
        {w.printarea, 0, {508, 201, 135, 115}},
        {w.GroupBox1, 0, {8, 38, 505, 492}},
        {w.Pushbutton7, 0, {220, 499, 144, 22}},
        {w.Label3, 0, {18, 42, 100, 20}},
        {w.Pushbutton1, 0, {13, 499, 144, 22}},
        {w.Oval1, 0, {395, 46, 100, 19}},
        {w.unsortedcount, 0, {395, 44, 100, 18}},
        {w.TextArea1, 0, {11, 68, 495, 424}},
        {w.Label2, 0, {8, 546, 117, 20}},
        {w.sortedlisttitle, 0, {148, 542, 912, 24}},
        {w.boldlist, 0, {190, 78, 300, 98}},
        {w.WindowSplitter2, 0, {521, 38, 8, 505}},
        {w.savelistodatabase, 0, {832, 578, 228, 22}},
        {w.GroupBox2, 0, {534, 38, 530, 492}},
        {w.TextArea2, 0, {540, 68, 518, 424}},
        {w.Label4, 0, {543, 42, 100, 20}},
        {w.PushButton8, 0, {539, 499, 144, 22}},
        {w.PushButton2, 0, {779, 499, 144, 22}},
        {w.sharebtn, 0, {686, 499, 90, 22}},
        {w.RoundRectangle1, 0, {941, 46, 100, 19}},
        {w.sortedcount, 0, {941, 44, 100, 18}},
        {w.Listbox1, 0, {294, 248, 532, 182}},
        {w.GroupBox3, 1, {16, 57, 1038, 189}},
        {w.thelist, 1, {25, 62, 1019, 178}},
        {w.GroupBox5, 1, {16, 250, 380, 343}},
        {w.TextArea3, 1, {25, 275, 365, 312}},
        {w.Label6, 1, {24, 253, 100, 20}},
        {w.GroupBox6, 1, {420, 250, 634, 343}},
        {w.TextArea5, 1, {427, 275, 619, 312}},
        {w.Label7, 1, {427, 253, 100, 20}},
        {w.Label5, 1, {24, 38, 100, 20}},
        {w.WindowSplitter1, 1, {404, 250, 8, 338}},
        {w.PushButton4, 1, {136, 596, 130, 24}},
        {w.PushButton5, 1, {662, 596, 130, 24}},
        {w.PushButton6, 1, {422, 596, 130, 24}},
        {w.sharebtn1, 1, {562, 596, 90, 24}},
    };
    QWidget* content = w.centralWidget();
    // Controls on a hidden page may not be laid out, so each tab is shown before its controls are
    // measured. Rows with tab -1 are checked on both tabs.
    for (int tab : {0, 1}) {
        w.p->setCurrentIndex(tab);
        QApplication::processEvents();
        for (const Case& c : cases) {
            if (c.tab != -1 && c.tab != tab)
                continue;
            SCOPED_TRACE(c.control->objectName().toStdString());
            // Mapping the control's origin to the central widget gives its position whatever its
            // parent is.
            EXPECT_EQ(QRect(c.control->mapTo(content, QPoint(0, 0)), c.control->size()), c.rect);
        }
    }
}

// Growing the window by 100 each way moves or stretches each control by the edges it is locked to.
TEST(Window1, lockedEdgesFollowTheWindowGrowingByAHundred)
{
    WindowHarness h;
    // Visits tab 1 and back so both pages are laid out before the starting positions are read.
    h.window->p->setCurrentIndex(1);
    QApplication::processEvents();
    h.window->p->setCurrentIndex(0);
    QApplication::processEvents();
    auto& w = *h.window;
    const QRect footer = w.Rectangle1->geometry();
    const QPoint unsortedBadge = w.unsortedcount->mapTo(&w, QPoint());
    const QPoint sortedBadge = w.sortedcount->mapTo(&w, QPoint());
    const QPoint title = w.sortedlisttitle->mapTo(&w, QPoint());
    const QPoint save = w.savelistodatabase->mapTo(&w, QPoint());
    const QPoint copy = w.Pushbutton1->mapTo(&w, QPoint());

    w.resize(w.width() + 100, w.height() + 100);
    QApplication::processEvents();
    w.p->setCurrentIndex(1);
    QApplication::processEvents();
    w.p->setCurrentIndex(0);
    QApplication::processEvents();

    // The footer moves down 100 and grows 100 wider.
    EXPECT_EQ(w.Rectangle1->geometry(), footer.adjusted(0, 100, 100, 100));
    // 852 + 100.
    EXPECT_EQ(w.Label1->width(), 952);
    // The left pane keeps its 495 width and gains 100 in height (424 to 524).
    EXPECT_EQ(w.TextArea1->size(), QSize(495, 524));
    // The right pane grows both ways: 518 + 100 wide.
    EXPECT_EQ(w.TextArea2->size(), QSize(618, 524));
    EXPECT_EQ(w.unsortedcount->mapTo(&w, QPoint()), unsortedBadge);
    // The sorted badge follows the right edge; the unsorted one stays put.
    EXPECT_EQ(w.sortedcount->mapTo(&w, QPoint()), sortedBadge + QPoint(100, 0));
    EXPECT_EQ(w.sortedlisttitle->mapTo(&w, QPoint()), title + QPoint(0, 100));
    // 912 + 100.
    EXPECT_EQ(w.sortedlisttitle->width(), 1012);
    EXPECT_EQ(w.savelistodatabase->mapTo(&w, QPoint()), save + QPoint(100, 100));
    EXPECT_EQ(w.Pushbutton1->mapTo(&w, QPoint()), copy + QPoint(0, 100));

    w.p->setCurrentIndex(1);
    QApplication::processEvents();
    // 1019 + 100 wide.
    EXPECT_EQ(w.thelist->size(), QSize(1119, 178));
    // TextArea3 keeps width 365 and grows from 312 to 412 tall.
    EXPECT_EQ(w.TextArea3->size(), QSize(365, 412));
    // TextArea5 grows from 619 to 719 wide.
    EXPECT_EQ(w.TextArea5->size(), QSize(719, 412));
}

// Splitter drags stop at each side's minimum area. A window shrunk after a far drag still leaves
// both sides at least their minimums.
TEST(Window1, splittersKeepBothPanelsAtTheirMinimumWhenTheWindowShrinks)
{
    WindowHarness h;
    auto& w = *h.window;
    QApplication::processEvents();
    const QSize opening = w.size();

    // Dragging is held at the minimum areas.
    w.WindowSplitter2->moveBy(-1000);
    // A drag far left stops with 380 before the tab-0 splitter.
    EXPECT_EQ(w.WindowSplitter2->beforeArea(), 380);
    w.WindowSplitter2->moveBy(2000);
    // A drag far right stops with 400 after it.
    EXPECT_EQ(w.WindowSplitter2->afterArea(), 400);

    // Wide window, splitter far right, then back to the opening size.
    w.resize(opening.width() + 600, opening.height());
    QApplication::processEvents();
    w.WindowSplitter2->moveBy(2000);
    EXPECT_EQ(w.WindowSplitter2->afterArea(), 400);
    w.resize(opening);
    QApplication::processEvents();
    EXPECT_GE(w.WindowSplitter2->beforeArea(), 380);
    EXPECT_GE(w.WindowSplitter2->afterArea(), 400);
    // The sorted pane keeps at least 300 of width.
    EXPECT_GE(w.TextArea2->width(), 300);

    // The tab-1 splitter, which also becomes 10 points wide when moved.
    w.p->setCurrentIndex(1);
    QApplication::processEvents();
    w.resize(opening.width() + 600, opening.height());
    QApplication::processEvents();
    w.WindowSplitter1->moveBy(2000);
    // The tab-1 splitter becomes 10 wide once moved.
    EXPECT_EQ(w.WindowSplitter1->width(), 10);
    EXPECT_EQ(w.WindowSplitter1->afterArea(), 380); // also once the bar has widened
    w.resize(opening);
    QApplication::processEvents();
    EXPECT_GE(w.WindowSplitter1->beforeArea(), 380);
    EXPECT_GE(w.WindowSplitter1->afterArea(), 380);
}

// The unsorted count is redone on every keystroke, even for a 5000-entry list.
TEST(Window1, longSourceListIsCountedAtEveryKeystroke)
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("entry %1\n").arg(i);
    WindowHarness h;
    h.window->TextArea1->setText(text);
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("5000"));
    h.window->TextArea1->setFocus();
    h.window->TextArea1->setCursorPosition(h.window->TextArea1->length());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(h.window->TextArea1, &key);
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("5001"));
    EXPECT_TRUE(h.window->Pushbutton1->isEnabled());
}

// The panel frame's colour is taken at each paint from the current appearance.
TEST(Window1, panelFramesFollowTheAppearanceAtEachPaint)
{
    WindowHarness h;
    auto frameColour = [&] {
        const QImage image = orvanel::testing::drawnPixels(h.window->GroupBox1);
        // Middle of the frame's second row, on the top border line.
        return image.pixelColor(image.width() / 2, 1);
    };
    const QColor light = frameColour();
    h.appearance.switchTo(true);
    const QColor dark = frameColour();
    // After switchTo(true) the frame is lighter than before.
    EXPECT_GT(dark.lightness(), light.lightness());
}

// For a 3000-line list, the sorted pane reads back exactly what the engine produced, with the
// title centred and entries left-aligned.
TEST(Window1, longSortedListReadsBackAsTheEngineWroteIt)
{
    WindowHarness h;
    QString source;
    for (int i = 0; i < 3000; ++i)
        source += QStringLiteral("entry %1\n").arg(2999 - i, 4, 10, QLatin1Char('0'));
    h.window->TextArea1->setText(source);
    h.window->sortedlisttitle->setText(QStringLiteral("long list"));
    h.toolbarButton(QStringLiteral("Ascending Sort"))->click();

    const sorting::SortResult expected =
        sorting::sortList(source, QStringLiteral("long list"), h.options, sorting::SortMode::Ascending).value();
    EXPECT_EQ(h.window->TextArea2->text(), expected.text);
    // Read a second time; it must be the same text again.
    EXPECT_EQ(h.window->TextArea2->text(), expected.text);
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("3000"));
    const std::vector<InkBand> lines = inkBands(h.window->TextArea2);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_GT(lines[0].left, h.window->TextArea2->viewport()->width() / 4);
    EXPECT_LT(lines[1].left, 10);
}

// The sorted pane is filled with a single text change, not one change per entry.
TEST(Window1, sortedPaneIsFilledInOneOperation)
{
    WindowHarness h;
    QString source;
    for (int i = 0; i < 5000; ++i)
        source += QStringLiteral("item %1\n").arg(i);
    h.window->TextArea1->setText(source);
    int insertions = 0;
    QObject::connect(h.window->TextArea2, &platform::ListPane::textChanged, [&] { ++insertions; });
    h.toolbarButton(QStringLiteral("Ascending Sort"))->click();
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("5000"));
}

// Dragging the tab-0 splitter resizes both panels, stops at the left minimum and keeps its place
// when the window grows.
TEST(Window1, draggingTheSplitterMovesBothPanelsWithinTheMinimums)
{
    WindowHarness h;
    auto& w = *h.window;
    QApplication::processEvents();
    const int leftWidth = w.GroupBox1->width();
    const int rightX = w.GroupBox2->x();
    auto drag = [&](int dx) {
        // A point inside the 8-wide splitter, 100 rows down.
        const QPoint start = w.WindowSplitter2->mapToGlobal(QPoint(4, 100));
        // Press, move and release are sent to the splitter in turn.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 100), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w.WindowSplitter2, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(4 + dx, 100), QPointF(start + QPoint(dx, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.WindowSplitter2, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4 + dx, 100), QPointF(start + QPoint(dx, 0)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.WindowSplitter2, &release);
    };
    drag(-60);
    // The left panel narrows by 60 while the right panel moves 60 to the left.
    EXPECT_EQ(w.GroupBox1->width(), leftWidth - 60);
    EXPECT_EQ(w.GroupBox2->x(), rightX - 60);
    EXPECT_EQ(w.TextArea1->width(), 495 - 60); // the pane follows its panel
    drag(-500);
    // A further 500-pixel drag stops at the 380 minimum.
    EXPECT_EQ(w.WindowSplitter2->beforeArea(), 380);
    // The new place holds when the window grows.
    const int splitterX = w.WindowSplitter2->x();
    w.resize(w.width() + 50, w.height());
    QApplication::processEvents();
    // The window grows by 50, yet the dragged splitter stays where it was dropped.
    EXPECT_EQ(w.WindowSplitter2->x(), splitterX);
}

// Every fixed caption fits its box at several desktop font sizes, and the boxes keep the layout's
// sizes.
TEST(Window1, fixedCaptionsFitTheirBoxesAtCommonDesktopFontSizes)
{
    // 0: the font the tests start with; 11 pt is GNOME's default.
    for (const int points : {0, 11, 12}) {
        SCOPED_TRACE(points);
        // Set before the harness, so the window is built under that font size.
        orvanel::testing::ApplicationFontSize desktopFont(points);
        WindowHarness h;
        shell::Window1& w = *h.window;
        const QList<QWidget*> captions = {w.Label1,      w.Label2,      w.Label3,      w.Label4,
                                          w.Label5,      w.Label6,      w.Label7,      w.Pushbutton1,
                                          w.Pushbutton7, w.PushButton8, w.PushButton2, w.savelistodatabase,
                                          w.PushButton4, w.PushButton5, w.PushButton6};
        for (QWidget* caption : captions)
            EXPECT_EQ(orvanel::testing::captionOverflow(caption), std::string());
        // The boxes are the layout's, whatever the font.
        EXPECT_EQ(w.Label3->size(), QSize(100, 20));
        EXPECT_EQ(w.Label2->size(), QSize(117, 20));
        // The panel captions are read together and keep one size.
        const int size = QFontInfo(w.Label3->font()).pixelSize();
        for (QLabel* label : {w.Label2, w.Label4, w.Label5, w.Label6, w.Label7})
            EXPECT_EQ(QFontInfo(label->font()).pixelSize(), size) << label->objectName().toStdString();
    }
}

namespace {

// Where a grab shows the picture's colour.
QRect drawnExtent(const QImage& image, QColor ink)
{
    // The pixel colour counted as ink.
    const QRgb background = ink.rgb();
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A pixel counts as ink when its channel differences sum to under 60. The exact ink
            // colour gives 0, while blended edge pixels usually fall outside. The extent stays an
            // empty QRect if nothing matches.
            const int difference = std::abs(qRed(pixel) - qRed(background))
                                   + std::abs(qGreen(pixel) - qGreen(background))
                                   + std::abs(qBlue(pixel) - qBlue(background));
            if (difference < 60)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

} // namespace

// Each toolbar button draws its picture at its own image size with its label below. The large
// picture is drawn at 32 in its own colour even on a toolbar set to 18.
TEST(Window1, toolbarItemsDrawTheirImagesAtTheirOwnSizeWithTheLabelUnderTheButton)
{
    WindowHarness h;
    // Every picture a solid square, twice as large as any image size; the
    // template ones are drawn in the text colour.
    const QColor red(0xC8, 0x1E, 0x1E);
    // The same solid 64-pixel red square for every name, larger than any image size, so the drawn
    // extent shows the size the button uses.
    h.picture = [red](const QString&) {
        QPixmap square(64, 64);
        square.fill(red);
        return square;
    };
    // Reactivation builds a new toolbar, which asks the hook for its pictures.
    h.window->Event_Activate();
    QApplication::processEvents();

    struct Shown {
        const char* label;
        int image;
        QSize frame;
    };
    // Template items draw 18-pixel images in 52×33 frames; the last item draws a 32-pixel image in
    // a 52×23 frame.
    const Shown shown[] = {
        {"Load List", 18, {52, 33}},       {"Save Unsorted List", 18, {52, 33}}, {"Ascending Sort", 18, {52, 33}},
        {"No Sort", 18, {52, 33}},         {"Descending Sort", 18, {52, 33}},    {"Save Sorted List", 18, {52, 33}},
        {"Clear Both List", 18, {52, 33}}, {"Preferences", 18, {52, 33}},        {"#StandWIthUkraine", 32, {52, 23}},
    };
    QToolBar* bar = h.window->MainToolbar()->toolBar();
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 9);
    std::optional<int> labelTop;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(shown[i].label);
        auto* item = qobject_cast<shell::NSToolbarItemView*>(bar->widgetForAction(actions[i]));
        ASSERT_NE(item, nullptr);
        QToolButton* button = item->button();
        QLabel* label = item->label();
        EXPECT_EQ(label->text(), QString::fromUtf8(shown[i].label));

        // The picture, measured in what the button draws.
        const QColor ink = shown[i].image == 32 ? red : h.window->palette().color(QPalette::ButtonText);
        const QRect extent = drawnExtent(orvanel::testing::drawnPixels(button), ink);
        EXPECT_EQ(extent.size(), QSize(shown[i].image, shown[i].image));
        EXPECT_TRUE(button->rect().contains(extent));

        // The button has its frame; one whose picture is taller than the frame
        // grows just enough to hold it whole.
        if (shown[i].image < shown[i].frame.height() - 8) {
            EXPECT_EQ(button->size(), shown[i].frame);
        } else {
            EXPECT_EQ(button->width(), shown[i].frame.width());
            EXPECT_GE(button->height(), shown[i].image);
            EXPECT_LE(button->height(), shown[i].image + 8);
        }

        // The label sits under the button, whole, and every label on one line.
        const QRect buttonInItem(button->mapTo(item, QPoint(0, 0)), button->size());
        const QRect labelInItem(label->mapTo(item, QPoint(0, 0)), label->size());
        // The label starts below the button's last row.
        EXPECT_GE(labelInItem.top(), buttonInItem.bottom() + 1);
        EXPECT_TRUE(item->rect().contains(labelInItem));
        // The label is wide enough for its whole text.
        EXPECT_GE(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        if (!labelTop)
            labelTop = labelInItem.top();
        // Every label starts at the same top, the first item's.
        EXPECT_EQ(labelInItem.top(), *labelTop);
    }
    EXPECT_TRUE(bar->isVisible());

    // Straight on a toolbar of 18-point icons, the button still keeps its own.
    QToolBar plain;
    plain.setIconSize(QSize(18, 18));
    shell::NSToolbarItem* ukraine =
        h.window->MainToolbar()->Event_itemForItemIdentifier(QStringLiteral("standwithukraine"), false);
    ASSERT_NE(ukraine, nullptr);
    plain.addWidget(ukraine->View);
    plain.show();
    QApplication::processEvents();
    EXPECT_EQ(drawnExtent(orvanel::testing::drawnPixels(ukraine->View), red).size(), QSize(32, 32));
}

// Every identifier the toolbar factory knows gives its item's label, tip, palette label, button
// class and picture. Unknown identifiers give nothing, and each ask makes a new item.
TEST(Window1, eachItemTheToolbarFactoryAnswersDrawsItsPictureLabelAndTip)
{
    WindowHarness h;
    shell::NSToolbarMain* toolbar = h.window->MainToolbar();
    // Every picture a solid square, larger than any image size: what a button
    // draws of it shows the item's image size, and its colour whether the
    // item tints it as a template.
    const QColor red(0xC8, 0x1E, 0x1E);
    h.picture = [red](const QString&) {
        QPixmap square(64, 64);
        square.fill(red);
        return square;
    };
    const QColor textColour = h.window->palette().color(QPalette::ButtonText);
    struct Row {
        const char* asked;
        const char* identifier;
        const char* label;
        const char* palette;
        const char* tip;
        const char* buttonClass;
        int image;
        bool isTemplate;
        int height;
    };
    // Asking for "LoadList" yields the loadlist item, so this lookup ignores case.
    const Row rows[] = {
        {"loadlist", "loadlist", "Load List", "Load List", "Load List", "NSToolbarLoadList", 18, true, 33},
        {"LoadList", "loadlist", "Load List", "Load List", "Load List", "NSToolbarLoadList", 18, true, 33},
        {"saveunsortedlist", "saveunsortedlist", "Save Unsorted List", "Save Unsorted List", "Save Unsorted List",
         "NSToolbarSaveUnsortedList", 18, true, 33},
        {"ascendingsort", "ascendingsort", "Ascending Sort", "Ascending Sort", "Ascending Sort",
         "NSToolbarAscendingSort", 18, true, 33},
        {"nosort", "nosort", "No Sort", "No Sort", "No Sort", "NSToolbarNoSort", 18, true, 33},
        {"descendingsort", "descendingsort", "Descending Sort", "Descending Sort", "Descending Sort",
         "NSToolbarDescendingSort", 18, true, 33},
        {"savesortedlist", "savesortedlist", "Save Sorted List", "Save Sorted List", "Save Sorted List",
         "NSToolbarSaveSortedList", 18, true, 33},
        {"clearbothlists", "clearbothlists", "Clear Both List", "Clear Both List", "Clear Both List",
         "NSToolbarClearBothLists", 18, true, 33},
        {"preferences", "preferences", "Preferences", "Preferences", "Preferences", "NSToolbarPreferences", 18, true,
         33},
        {"quit", "quit", "Quit", "Quit", "Quit", "NSToolbarQuit", 18, true, 33},
        {"standwithukraine", "standwithukraine", "#StandWIthUkraine", "#StandWithUkraine", "#StandWithUkraine",
         "NSToolbarUkraine", 32, false, 23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        // Every successful ask adds two entries to myItems.
        const size_t before = toolbar->myItems.size();
        shell::NSToolbarItem* item = toolbar->Event_itemForItemIdentifier(QString::fromLatin1(row.asked), false);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(toolbar->myItems.size(), before + 2);
        EXPECT_EQ(item->identifier(), QString::fromLatin1(row.identifier));
        // Only a customisation palette would show this label, and the toolbar
        // offers none.
        EXPECT_EQ(item->PaletteLabel, QString::fromLatin1(row.palette));
        ASSERT_NE(item->View, nullptr);
        QToolButton* button = item->View;
        // The label is what a screen reader says for the button and what the
        // item shows under it; the tip is what hovering shows.
        EXPECT_EQ(button->text(), QString::fromLatin1(row.label));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(row.tip));
        // The native button kind and bezel have no look of their own here.
        EXPECT_EQ(item->View->className(), QString::fromLatin1(row.buttonClass));
        EXPECT_EQ(item->View->bezelStyle, 11);

        // The picture as drawn: at the item's image size, in the text colour
        // when it is a template and in its own colour otherwise.
        const QImage drawn = orvanel::testing::drawnPixels(button);
        const QColor ink = row.isTemplate ? textColour : red;
        const QRect extent = drawnExtent(drawn, ink);
        EXPECT_EQ(extent.size(), QSize(row.image, row.image));
        EXPECT_TRUE(button->rect().contains(extent));
        // A template tints the whole picture, so no red is left; a non-template shows no text
        // colour.
        if (row.isTemplate)
            EXPECT_TRUE(drawnExtent(drawn, red).isEmpty());
        else
            EXPECT_TRUE(drawnExtent(drawn, textColour).isEmpty());

        // The button's frame; one whose picture is taller than the frame grows
        // just enough to hold it whole.
        if (row.image < row.height - 8) {
            EXPECT_EQ(button->size(), QSize(52, row.height));
        } else {
            EXPECT_EQ(button->width(), 52);
            EXPECT_GE(button->height(), row.image);
            EXPECT_LE(button->height(), row.image + 8);
        }
    }
    // The empty string, a misspelling and a suffixed name all return null and add nothing to
    // myItems.
    for (const char* unknown : {"", "quitt", "standwithukraine2"}) {
        const size_t before = toolbar->myItems.size();
        EXPECT_EQ(toolbar->Event_itemForItemIdentifier(QString::fromLatin1(unknown), true), nullptr) << unknown;
        EXPECT_EQ(toolbar->myItems.size(), before);
    }
    // Two asks, two distinct items.
    auto* a = toolbar->Event_itemForItemIdentifier(QStringLiteral("loadlist"), true);
    auto* b = toolbar->Event_itemForItemIdentifier(QStringLiteral("loadlist"), true);
    EXPECT_NE(a, b);
    EXPECT_NE(a->View, b->View);
}

// A click on a toolbar item's label runs the same command as its button, storing the nine options
// first.
TEST(Window1, clickingAToolbarItemsLabelRunsItsCommand)
{
    WindowHarness h;
    h.paste(QStringLiteral("b\na\n"));
    QToolBar* bar = h.window->MainToolbar()->toolBar();
    shell::NSToolbarItemView* ascending = nullptr;
    for (QAction* action : bar->actions()) {
        auto* item = qobject_cast<shell::NSToolbarItemView*>(bar->widgetForAction(action));
        if (item && item->label()->text() == QLatin1String("Ascending Sort"))
            ascending = item;
    }
    ASSERT_NE(ascending, nullptr);
    const QPoint centre = ascending->label()->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, ascending->label()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, ascending->label()->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A press and release on the label's centre, as a mouse click delivers them.
    QApplication::sendEvent(ascending->label(), &press);
    QApplication::sendEvent(ascending->label(), &release);
    EXPECT_EQ(sortedText(*h.window), QStringLiteral("a\nb\n"));
    EXPECT_EQ(h.store.writes, 9);
}

// The unsorted count and both sorts' counts agree, whatever characters end the lines.
TEST(Window1, theCountAndTheSortAgreeWhateverTheLineEnds)
{
    struct Case {
        const char* what;
        QString text;
        int entries;
    };
    // Only line feeds split entries, and blank entries are dropped. A lone carriage return gives
    // one entry. The line and paragraph separators give two entries: "pear…apple" and "fig…". The
    // mixed text splits into "a\r", "\r", "b\rc", " " and "\td"; the two blank ones drop out,
    // leaving 3.
    const Case cases[] = {
        {"carriage returns alone", QStringLiteral("pear\rapple\rfig\r"), 1},
        {"carriage return and line feed", QStringLiteral("pear\r\napple\r\nfig\r\n"), 3},
        {"separators inside lines",
         QStringLiteral("pear") + QChar::LineSeparator + QStringLiteral("apple\nfig") + QChar::ParagraphSeparator, 2},
        {"mixed, with blank lines", QStringLiteral("a\r\n\r\nb\rc\n \n\td"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowHarness h;
        h.paste(c.text);
        // Pasting keeps the text exactly, with no line ends converted.
        EXPECT_EQ(h.window->TextArea1->text(), c.text);
        EXPECT_EQ(h.window->unsortedcount->text(), QString::number(c.entries));
        h.toolbarButton(QStringLiteral("No Sort"))->click();
        // "No Sort" counts the same entries as the source.
        EXPECT_EQ(h.window->sortedcount->text(), QString::number(c.entries));
        h.toolbarButton(QStringLiteral("Ascending Sort"))->click();
        // So does the ascending sort.
        EXPECT_EQ(h.window->sortedcount->text(), QString::number(c.entries));
    }
}
