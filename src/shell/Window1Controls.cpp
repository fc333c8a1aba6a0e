// The main window's controls as the layout gives them: one row per control,
// made in order by one loop. A new control is a member in Window1.h and a row
// here; what it does goes with the other handlers in Window1.cpp, or, for a
// button of the list-document commands, in its command row there, which gets
// the button from makeListDocuments.
#include "shell/Window1.h"

#include "documents/widgets/SavedListsModel.h"
#include "documents/widgets/staging/StagingPane.h"
#include "platform/pane/ListPane.h"
#include "platform/qt/ControlTable.h"
#include "platform/qt/LayoutFont.h"
#include "shell/AnchorLayout.h"
#include "shell/ShellWidgets.h"
#include "shell/WindowSplitter.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace orvanel::shell {

namespace {

using platform::ControlRow;
using platform::FontFace;
using platform::noTabStop;
using platform::RoleColour;
using Maker = std::function<QWidget*(QWidget* parent)>;

constexpr QRect tabPanelRect(4, 0, 1062, 627);

const std::optional<FontFace> inherited;
const FontFace standard{0};
const FontFace standardBold{0, true};
const FontFace footerFace{12, true, true};
const FontFace largeBold{14, true};
// The controls whose Open handler gives them their face (in Window1.cpp) take none here.
const std::optional<FontFace> byOpenHandler;

// Panes and badge counts keep fixed colours: black on white in either appearance.
const std::vector<RoleColour> paneInk{{QPalette::Text, QColor(0x00, 0x00, 0x01)},
                                      {QPalette::Base, QColor(0xFF, 0xFF, 0xFE)}};
const std::vector<RoleColour> countInk{{QPalette::WindowText, QColor(0x00, 0x00, 0x01)}};
const std::vector<RoleColour> styleColours;

// The kinds of control the layout uses. Each makes its control on the parent
// it is given, with its texts and what only its kind sets, and keeps it in the
// window's member.

Maker group(QGroupBox*& slot)
{
    return [&slot](QWidget* parent) { return slot = new QGroupBox(parent); };
}

Maker footer(FooterLabel*& slot)
{
    return [&slot](QWidget* parent) { return slot = new FooterLabel(parent); };
}

Maker caption(QLabel*& slot, const char* text)
{
    return [&slot, text](QWidget* parent) {
        slot = new QLabel(QString::fromUtf8(text), parent);
        slot->setFocusPolicy(Qt::NoFocus);
        return slot;
    };
}

Maker count(QLabel*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new QLabel(QStringLiteral("0"), parent);
        slot->setAlignment(Qt::AlignCenter);
        return slot;
    };
}

Maker button(QPushButton*& slot, const char* text)
{
    return [&slot, text](QWidget* parent) {
        slot = new QPushButton(QString::fromUtf8(text), parent);
        slot->setAutoDefault(false);
        return slot;
    };
}

Maker titleField(QLineEdit*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new QLineEdit(parent);
        slot->setPlaceholderText(QString());
        return slot;
    };
}

enum class Editing { Editable, ReadOnly };

// A list pane: plain text, wrapped at its width, Tab moving on to the next control.
Maker pane(platform::ListPane*& slot, Editing editing)
{
    return [&slot, editing](QWidget* parent) {
        slot = new platform::ListPane(parent);
        slot->setReadOnly(editing == Editing::ReadOnly);
        slot->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return slot;
    };
}

// The hidden staging pane, which takes styled text.
Maker stagingPane(documents::StagingPane*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new documents::StagingPane(parent);
        slot->setAcceptRichText(true);
        return slot;
    };
}

Maker panel(PanelCanvas*& slot)
{
    return [&slot](QWidget* parent) { return slot = new PanelCanvas(parent); };
}

Maker badge(RoundRectangle*& slot)
{
    return [&slot](QWidget* parent) { return slot = new RoundRectangle(parent); };
}

Maker tabPanel(QTabWidget*& slot, QWidget*& sortingPage, QWidget*& sortedPage)
{
    return [&](QWidget* parent) {
        slot = new QTabWidget(parent);
        sortingPage = new QWidget;
        sortingPage->setObjectName(QStringLiteral("SortingListPage"));
        sortedPage = new QWidget;
        sortedPage->setObjectName(QStringLiteral("SortedListPage"));
        slot->addTab(sortingPage, QStringLiteral("Sorting List"));
        slot->addTab(sortedPage, QStringLiteral("Sorted List"));
        slot->setCurrentIndex(0);
        slot->setUsesScrollButtons(false);
        slot->tabBar()->setFocusPolicy(Qt::ClickFocus);
        return slot;
    };
}

// A splitter moves the controls of its container's layout.
Maker splitter(WindowSplitter*& slot, const std::map<QWidget*, AnchorLayout*>& layouts, int minBefore, int minAfter,
               int doubleClickAction)
{
    return [&slot, &layouts, minBefore, minAfter, doubleClickAction](QWidget* parent) {
        slot = new WindowSplitter(layouts.at(parent), parent);
        slot->MinBeforeArea = minBefore;
        slot->MinAfterArea = minAfter;
        slot->DoubleClickAction = doubleClickAction;
        return slot;
    };
}

Maker savedLists(QTableView*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new QTableView(parent);
        slot->setModel(new documents::SavedListsModel(slot));
        slot->horizontalHeader()->setFont(platform::layoutFont(14, true));
        slot->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        slot->setColumnWidth(0, 180);
        slot->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        slot->setColumnHidden(2, true); // the saved list's id
        slot->verticalHeader()->setVisible(false);
        slot->verticalHeader()->setDefaultSectionSize(20);
        slot->setShowGrid(false);
        slot->setSelectionMode(QAbstractItemView::SingleSelection);
        slot->setSelectionBehavior(QAbstractItemView::SelectRows);
        slot->setEditTriggers(QAbstractItemView::NoEditTriggers);
        slot->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        slot->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        slot->setFocusPolicy(Qt::ClickFocus);
        return slot;
    };
}

// The sort's header list.
Maker headerList(QTableWidget*& slot)
{
    return [&slot](QWidget* parent) { return slot = new QTableWidget(0, 2, parent); };
}

// The sort's working list: a cell beyond its two visible columns.
Maker workingList(QTableWidget*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new QTableWidget(0, 3, parent);
        slot->setColumnWidth(0, 400);
        slot->setColumnWidth(1, 100);
        slot->setColumnHidden(2, true);
        return slot;
    };
}

Maker hidden(Maker make)
{
    return [make = std::move(make)](QWidget* parent) {
        QWidget* control = make(parent);
        control->setVisible(false);
        return control;
    };
}

// A tab page's rectangle in window coordinates at the opening size: where the
// tab panel puts it, less what the panel has grown since.
std::function<QRect()> pageRect(QTabWidget* panel, QWidget* page)
{
    return [panel, page]() -> QRect {
        // Only while the page sits inside the panel at a size that fits the
        // panel: a page is first made at a provisional size.
        const QRect inPanel(page->mapTo(panel, QPoint(0, 0)), page->size());
        const QSize margin = panel->size() - page->size();
        if (!panel->rect().contains(inPanel) || margin.width() < 0 || margin.width() > 40 || margin.height() < 0
            || margin.height() > 160)
            return QRect();
        const QSize grown = panel->size() - tabPanelRect.size();
        return QRect(tabPanelRect.topLeft() + inPanel.topLeft(), page->size() - grown);
    };
}

} // namespace

void Window1::_CreateControls0()
{
    // The controls are anchored from where they sit at the opening size.
    const QRect opening(QPoint(0, 0), openingSize);
    layouts_[content_] = new AnchorLayout(content_, [opening] { return opening; });

    // One control a row, kept as written.
    // clang-format off
    const std::vector<ControlRow> rows = {
        // name, kind, container, rectangle, locked edges, tab index, font, colours
        // 1 the footer box and 2 its notice
        {"Rectangle1", group(Rectangle1), content_, {0, 626, 1070, 25}, Left | Right | Bottom, 10, standard,
         styleColours},
        {"Label1", footer(Label1), Rectangle1, {8, 628, 852, 18}, Left | Right | Bottom, noTabStop, footerFace,
         styleColours},
        // 3 the tab panel
        {"p", tabPanel(p, page0_, page1_), content_, tabPanelRect, AllEdges, 16, largeBold, styleColours},
        // 4 the hidden staging pane
        {"printarea", hidden(stagingPane(printarea)),
         page0_, {508, 201, 135, 115}, Left | Top, noTabStop, standard, styleColours},
        // 5 to 11 the source panel
        {"GroupBox1", panel(GroupBox1), page0_, {8, 38, 505, 492}, Left | Top | Bottom, 2, inherited,
         styleColours},
        {"Pushbutton7", button(Pushbutton7, "Clear Unsorted List"), GroupBox1, {220, 499, 144, 22},
         Left | Bottom, 6, byOpenHandler, styleColours},
        {"Label3", caption(Label3, "Unsorted List"), GroupBox1, {18, 42, 100, 20}, Left | Top, noTabStop,
         standardBold, styleColours},
        {"Pushbutton1", button(Pushbutton1, "Copy Unsorted List"), GroupBox1, {13, 499, 144, 22}, Left | Bottom, 9,
         byOpenHandler, styleColours},
        {"Oval1", badge(Oval1), GroupBox1, {395, 46, 100, 19}, Top | Right, noTabStop, inherited, styleColours},
        {"unsortedcount", count(unsortedcount), GroupBox1, {395, 44, 100, 18}, Top | Right, noTabStop,
         byOpenHandler, countInk},
        {"TextArea1", pane(TextArea1, Editing::Editable), GroupBox1, {11, 68, 495, 424},
         AllEdges, 5, standard, paneInk},
        // 12, 13 the title
        {"Label2", caption(Label2, "Sorted List Title"), page0_, {8, 546, 117, 20}, Left | Bottom,
         noTabStop, standardBold, styleColours},
        {"sortedlisttitle", titleField(sortedlisttitle), page0_, {148, 542, 912, 24},
         Left | Right | Bottom, 5, standard, styleColours},
        // 14 the sort's hidden header list
        {"boldlist", hidden(headerList(boldlist)), page0_, {190, 78, 300, 98}, Left | Top, noTabStop,
         inherited, styleColours},
        // 15 the splitter between the panels
        {"WindowSplitter2", splitter(WindowSplitter2, layouts_, 380, 400, 0), page0_, {521, 38, 8, 505},
         Left | Top | Bottom, noTabStop, inherited, styleColours},
        // 16, 17 the saved lists
        {"GroupBox3", panel(GroupBox3), page1_, {16, 57, 1038, 189}, Left | Top | Right, 0, inherited,
         styleColours},
        {"thelist", savedLists(thelist), GroupBox3, {25, 62, 1019, 178}, AllEdges, noTabStop, largeBold,
         styleColours},
        // 18 to 20 the saved unsorted text
        {"GroupBox5", panel(GroupBox5), page1_, {16, 250, 380, 343}, Left | Top | Bottom, 1, inherited,
         styleColours},
        {"TextArea3", pane(TextArea3, Editing::ReadOnly), GroupBox5,
         {25, 275, 365, 312}, AllEdges, 0, standard, paneInk},
        {"Label6", caption(Label6, "Unsorted List"), GroupBox5, {24, 253, 100, 20}, Left | Top, noTabStop,
         standardBold, styleColours},
        // 21 to 23 the saved sorted text
        {"GroupBox6", panel(GroupBox6), page1_, {420, 250, 634, 343}, AllEdges, 2, inherited,
         styleColours},
        {"TextArea5", pane(TextArea5, Editing::ReadOnly), GroupBox6,
         {427, 275, 619, 312}, AllEdges, 1, standard, paneInk},
        {"Label7", caption(Label7, "Sorted List"), GroupBox6, {427, 253, 100, 20}, Left | Top, noTabStop,
         standardBold, styleColours},
        // 24 storing both panes
        {"savelistodatabase", button(savelistodatabase, "Save This List to Database"), page0_,
         {832, 578, 228, 22}, Right | Bottom, 13, byOpenHandler, styleColours},
        // 25 to 29 the rest of the saved-lists tab
        {"Label5", caption(Label5, "Saved List"), page1_, {24, 38, 100, 20}, Left | Top, noTabStop,
         standardBold, styleColours},
        {"WindowSplitter1", splitter(WindowSplitter1, layouts_, 380, 380, 1), page1_, {404, 250, 8, 338},
         Left | Top | Bottom, noTabStop, inherited, styleColours},
        {"PushButton4", button(PushButton4, "Sort List Again"), page1_, {136, 596, 130, 24}, Left | Bottom,
         5, byOpenHandler, styleColours},
        {"PushButton5", button(PushButton5, "Delete List"), page1_, {662, 596, 130, 24}, Left | Bottom, 6,
         byOpenHandler, styleColours},
        {"PushButton6", button(PushButton6, "Copy Sorted List"), page1_, {422, 596, 130, 24},
         Left | Bottom, 7, byOpenHandler, styleColours},
    };
    // clang-format on
    makeControls(rows);
}

void Window1::_CreateControls1()
{
    // One control a row, kept as written.
    // clang-format off
    const std::vector<ControlRow> rows = {
        // name, kind, container, rectangle, locked edges, tab index, font, colours
        // 30 to 37 the sorted panel
        {"GroupBox2", panel(GroupBox2), page0_, {534, 38, 530, 492}, AllEdges, 3, inherited,
         styleColours},
        {"TextArea2", pane(TextArea2, Editing::Editable), GroupBox2,
         {540, 68, 518, 424}, AllEdges, 2, standard, paneInk},
        {"Label4", caption(Label4, "Sorted List"), GroupBox2, {543, 42, 100, 20}, Left | Top, noTabStop,
         standardBold, styleColours},
        {"PushButton8", button(PushButton8, "Copy Sorted List"), GroupBox2, {539, 499, 144, 22}, Left | Bottom, 5,
         byOpenHandler, styleColours},
        {"PushButton2", button(PushButton2, "Clear Sorted List"), GroupBox2, {779, 499, 144, 22}, Left | Bottom,
         6, byOpenHandler, styleColours},
        {"sharebtn", button(sharebtn, "Share"), GroupBox2, {686, 499, 90, 22}, Left | Bottom, 8, standard,
         styleColours},
        {"RoundRectangle1", badge(RoundRectangle1), GroupBox2, {941, 46, 100, 19}, Top | Right, noTabStop,
         inherited, styleColours},
        {"sortedcount", count(sortedcount), GroupBox2, {941, 44, 100, 18}, Top | Right, noTabStop, byOpenHandler,
         countInk},
        // 38 the saved list's Share button
        {"sharebtn1", button(sharebtn1, "Share"), page1_, {562, 596, 90, 24}, Left | Bottom, 8, standard,
         styleColours},
        // 39 the sort's hidden working list
        {"Listbox1", hidden(workingList(Listbox1)), page0_, {294, 248, 532, 182}, Left | Top, noTabStop,
         inherited, styleColours},
    };
    // clang-format on
    makeControls(rows);
}

void Window1::makeControls(const std::vector<platform::ControlRow>& rows)
{
    platform::ControlPlacement placement;
    placement.place = [this](const ControlRow& row, QWidget* control) {
        QWidget* container = control->parentWidget();
        layouts_.at(container)->add(control, row.rect, row.edges);
        // Panels and the tab panel order the controls inside them in the tab
        // chain but take no focus themselves.
        const bool isPanel = qobject_cast<PanelCanvas*>(control) || qobject_cast<QGroupBox*>(control);
        if (row.tabIndex != noTabStop)
            tabStops_.push_back({container, row.tabIndex, control, !isPanel && control != p});
        // A panel lays out its own controls, and so does each tab page.
        if (isPanel)
            layouts_[control] = new AnchorLayout(control, [rect = row.rect] { return rect; });
        if (control == p) {
            for (QWidget* page : {page0_, page1_})
                layouts_[page] = new AnchorLayout(page, pageRect(p, page));
        }
    };
    platform::makeControls(rows, placement);
}

} // namespace orvanel::shell
