#include "shell/Window1.h"

#include "documents/widgets/ListDocuments.h"
#include "documents/widgets/SavedListsModel.h"
#include "platform/Appearance.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PreferencesStore.h"
#include "platform/ShareService.h"
#include "platform/qt/BusyCursor.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/PaneContent.h"
#include "platform/qt/ListPane.h"
#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneText.h"
#include "platform/qt/StagingPane.h"
#include "shell/AnchorLayout.h"
#include "shell/CommandGuard.h"
#include "shell/MenuBarMac.h"
#include "shell/NSToolbarMain.h"
#include "shell/ShellMessages.h"
#include "shell/ShellWidgets.h"
#include "shell/WindowSplitter.h"
#include "sorting/OptionsStorage.h"
#include "sorting/SortEngine.h"

#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <optional>

namespace orvanel::shell {

namespace {

constexpr QSize openingSize(1070, 647);
constexpr QRect tabPanelRect(4, 0, 1062, 627);

// Panes keep fixed colours: black on white in either appearance.
void paneColours(QTextEdit* pane, QColor text, QColor base)
{
    QPalette palette = pane->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, base);
    }
    pane->setPalette(palette);
}

void labelColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

Window1::Window1(const platform::Services& services, Hooks hooks, MenuBarMac* menuBar, QWidget* parent)
    : QMainWindow(parent)
    , services_(services)
    , hooks_(std::move(hooks))
    , menuBar_(menuBar)
{
    Layout();
    CreateControls();
    makeListDocuments();
    AddMenuHandlers(menuBar_);
    bindHandlers();
    runOpenHandlers();
    fitCaptionsToTheirBoxes();
    Event_Open();
    attachSpellChecking();
}

Window1::~Window1()
{
    for (NSToolbarMain* toolbar : retiredToolbars_)
        delete toolbar;
    delete mainToolbar_;
}

// ---------------------------------------------------------------- layout

void Window1::Layout()
{
    setObjectName(QStringLiteral("Window1"));
    if (!menuBar_)
        menuBar_ = new MenuBarMac;
    setMenuBar(menuBar_);  // the window takes it over
    setWindowTitle(QStringLiteral("Orvanel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                   | Qt::WindowFullscreenButtonHint);
    setUnifiedTitleAndToolBarOnMac(true);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setMinimumSize(openingSize);
    content_->setMaximumSize(32000, 32000);
    content_->resize(openingSize);
    setCentralWidget(content_);
    resize(openingSize.width(), openingSize.height() + menuBar_->sizeHint().height());
}

void Window1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    setTabOrder();
}

void Window1::_CreateControls0()
{
    auto* windowLayout = new AnchorLayout(content_, [] { return QRect(QPoint(0, 0), openingSize); });
    layouts_.push_back(windowLayout);
    auto stop = [this](QWidget* parent, int index, QWidget* control, bool isStop = true) {
        tabStops_.push_back({parent, index, control, isStop});
    };

    // 1 the footer box and 2 its notice
    Rectangle1 = new QGroupBox(content_);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setFont(uiFont(0));
    windowLayout->add(Rectangle1, QRect(0, 626, 1070, 25), Left | Right | Bottom);
    auto* footerLayout = new AnchorLayout(Rectangle1, [] { return QRect(0, 626, 1070, 25); });
    layouts_.push_back(footerLayout);
    Label1 = new FooterLabel(Rectangle1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(uiFont(12, true, true));
    footerLayout->add(Label1, QRect(8, 628, 852, 18), Left | Right | Bottom);

    // 3 the tab panel
    p = new QTabWidget(content_);
    p->setObjectName(QStringLiteral("p"));
    p->setFont(uiFont(14, true));
    page0_ = new QWidget;
    page0_->setObjectName(QStringLiteral("SortingListPage"));
    page1_ = new QWidget;
    page1_->setObjectName(QStringLiteral("SortedListPage"));
    p->addTab(page0_, QStringLiteral("Sorting List"));
    p->addTab(page1_, QStringLiteral("Sorted List"));
    p->setCurrentIndex(0);
    p->setUsesScrollButtons(false);
    p->tabBar()->setFocusPolicy(Qt::ClickFocus);
    windowLayout->add(p, tabPanelRect, AllEdges);
    stop(content_, 16, p, false);
    stop(content_, 10, Rectangle1, false);

    // A page's rectangle in window coordinates at the opening size: where the
    // tab panel puts it, less what the panel has grown since.
    auto pageRect = [this](QWidget* page) {
        return [this, page]() -> QRect {
            // Only while the page sits inside the panel at a size that fits
            // the panel: a page is first made at a provisional size.
            const QRect inPanel(page->mapTo(p, QPoint(0, 0)), page->size());
            const QSize margin = p->size() - page->size();
            if (!p->rect().contains(inPanel) || margin.width() < 0 || margin.width() > 40
                || margin.height() < 0 || margin.height() > 160)
                return QRect();
            const QSize grown = p->size() - tabPanelRect.size();
            return QRect(tabPanelRect.topLeft() + inPanel.topLeft(), page->size() - grown);
        };
    };
    auto* page0Layout = page0Layout_ = new AnchorLayout(page0_, pageRect(page0_));
    auto* page1Layout = page1Layout_ = new AnchorLayout(page1_, pageRect(page1_));
    layouts_.push_back(page0Layout);
    layouts_.push_back(page1Layout);

    auto makeLabel = [](QWidget* parent, const char* name, const QString& text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(uiFont(0, true));
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    };
    auto makeButton = [](QWidget* parent, const char* name, const QString& text) {
        auto* button = new QPushButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(uiFont(0));
        button->setAutoDefault(false);
        return button;
    };
    auto makePane = [](QTextEdit* pane, const char* name, bool plain, bool readOnly) {
        pane->setObjectName(QString::fromLatin1(name));
        pane->setFont(uiFont(0));
        pane->setAcceptRichText(!plain);
        pane->setReadOnly(readOnly);
        pane->setTabChangesFocus(true);
        pane->setLineWrapMode(QTextEdit::WidgetWidth);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QTextOption option = pane->document()->defaultTextOption();
        option.setAlignment(Qt::AlignLeft);
        pane->document()->setDefaultTextOption(option);
        return pane;
    };
    auto makeCanvas = [this](QWidget* parent, const char* name, QRect rect) {
        auto* canvas = new PanelCanvas(parent);
        canvas->setObjectName(QString::fromLatin1(name));
        auto* layout = new AnchorLayout(canvas, [rect] { return rect; });
        layouts_.push_back(layout);
        return std::pair{canvas, layout};
    };
    auto badge = [](QWidget* parent, const char* name) {
        auto* shape = new RoundRectangle(parent);
        shape->setObjectName(QString::fromLatin1(name));
        return shape;
    };
    auto countLabel = [](QWidget* parent, const char* name) {
        auto* label = new QLabel(QStringLiteral("0"), parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(uiFont(0, true));
        label->setAlignment(Qt::AlignCenter);
        labelColour(label, QColor(0x00, 0x00, 0x01));
        return label;
    };

    // 4 the hidden staging pane
    printarea = makePane(new platform::StagingPane(page0_), "printarea", false, false);
    page0Layout->add(printarea, QRect(508, 201, 135, 115), Left | Top);
    printarea->setVisible(false);

    // 5 to 11: the source panel
    auto [g1, g1Layout] = makeCanvas(page0_, "GroupBox1", QRect(8, 38, 505, 492));
    GroupBox1 = g1;
    page0Layout->add(GroupBox1, QRect(8, 38, 505, 492), Left | Top | Bottom);
    stop(page0_, 2, GroupBox1, false);
    Pushbutton7 = makeButton(GroupBox1, "Pushbutton7", QStringLiteral("Clear Unsorted List"));
    g1Layout->add(Pushbutton7, QRect(220, 499, 144, 22), Left | Bottom);
    stop(GroupBox1, 6, Pushbutton7);
    Label3 = makeLabel(GroupBox1, "Label3", QStringLiteral("Unsorted List"));
    g1Layout->add(Label3, QRect(18, 42, 100, 20), Left | Top);
    Pushbutton1 = makeButton(GroupBox1, "Pushbutton1", QStringLiteral("Copy Unsorted List"));
    g1Layout->add(Pushbutton1, QRect(13, 499, 144, 22), Left | Bottom);
    stop(GroupBox1, 9, Pushbutton1);
    Oval1 = badge(GroupBox1, "Oval1");
    g1Layout->add(Oval1, QRect(395, 46, 100, 19), Top | Right);
    unsortedcount = countLabel(GroupBox1, "unsortedcount");
    g1Layout->add(unsortedcount, QRect(395, 44, 100, 18), Top | Right);
    TextArea1 = makePane(new platform::ListPane(GroupBox1), "TextArea1", true, false);
    paneColours(TextArea1, QColor(0x00, 0x00, 0x01), QColor(0xFF, 0xFF, 0xFE));
    g1Layout->add(TextArea1, QRect(11, 68, 495, 424), AllEdges);
    stop(GroupBox1, 5, TextArea1);

    // 12, 13 the title
    Label2 = makeLabel(page0_, "Label2", QStringLiteral("Sorted List Title"));
    page0Layout->add(Label2, QRect(8, 546, 117, 20), Left | Bottom);
    sortedlisttitle = new QLineEdit(page0_);
    sortedlisttitle->setObjectName(QStringLiteral("sortedlisttitle"));
    sortedlisttitle->setFont(uiFont(0));
    sortedlisttitle->setPlaceholderText(QString());
    page0Layout->add(sortedlisttitle, QRect(148, 542, 912, 24), Left | Right | Bottom);
    stop(page0_, 5, sortedlisttitle);

    // 14 the sort's hidden header list
    boldlist = new QTableWidget(0, 2, page0_);
    boldlist->setObjectName(QStringLiteral("boldlist"));
    page0Layout->add(boldlist, QRect(190, 78, 300, 98), Left | Top);
    boldlist->setVisible(false);

    // 15 the splitter between the panels
    WindowSplitter2 = new WindowSplitter(page0Layout, page0_);
    WindowSplitter2->setObjectName(QStringLiteral("WindowSplitter2"));
    WindowSplitter2->MinBeforeArea = 380;
    WindowSplitter2->MinAfterArea = 400;
    WindowSplitter2->DoubleClickAction = 0;
    page0Layout->add(WindowSplitter2, QRect(521, 38, 8, 505), Left | Top | Bottom);

    // 16, 17 the saved lists
    auto [g3, g3Layout] = makeCanvas(page1_, "GroupBox3", QRect(16, 57, 1038, 189));
    GroupBox3 = g3;
    page1Layout->add(GroupBox3, QRect(16, 57, 1038, 189), Left | Top | Right);
    stop(page1_, 0, GroupBox3, false);
    thelist = new QTableView(GroupBox3);
    thelist->setObjectName(QStringLiteral("thelist"));
    thelist->setModel(new documents::SavedListsModel(thelist));
    thelist->setFont(uiFont(14, true));
    thelist->horizontalHeader()->setFont(uiFont(14, true));
    thelist->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    thelist->setColumnWidth(0, 180);
    thelist->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    thelist->setColumnHidden(2, true);  // the saved list's id
    thelist->verticalHeader()->setVisible(false);
    thelist->verticalHeader()->setDefaultSectionSize(20);
    thelist->setShowGrid(false);
    thelist->setSelectionMode(QAbstractItemView::SingleSelection);
    thelist->setSelectionBehavior(QAbstractItemView::SelectRows);
    thelist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    thelist->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    thelist->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    thelist->setFocusPolicy(Qt::ClickFocus);
    g3Layout->add(thelist, QRect(25, 62, 1019, 178), AllEdges);

    // 18 to 20 the saved unsorted text
    auto [g5, g5Layout] = makeCanvas(page1_, "GroupBox5", QRect(16, 250, 380, 343));
    GroupBox5 = g5;
    page1Layout->add(GroupBox5, QRect(16, 250, 380, 343), Left | Top | Bottom);
    stop(page1_, 1, GroupBox5, false);
    TextArea3 = makePane(new platform::ListPane(GroupBox5), "TextArea3", true, true);
    paneColours(TextArea3, QColor(0x00, 0x00, 0x01), QColor(0xFF, 0xFF, 0xFE));
    g5Layout->add(TextArea3, QRect(25, 275, 365, 312), AllEdges);
    stop(GroupBox5, 0, TextArea3);
    Label6 = makeLabel(GroupBox5, "Label6", QStringLiteral("Unsorted List"));
    g5Layout->add(Label6, QRect(24, 253, 100, 20), Left | Top);

    // 21 to 23 the saved sorted text
    auto [g6, g6Layout] = makeCanvas(page1_, "GroupBox6", QRect(420, 250, 634, 343));
    GroupBox6 = g6;
    page1Layout->add(GroupBox6, QRect(420, 250, 634, 343), AllEdges);
    stop(page1_, 2, GroupBox6, false);
    TextArea5 = makePane(new platform::ListPane(GroupBox6), "TextArea5", true, true);
    paneColours(TextArea5, QColor(0x00, 0x00, 0x01), QColor(0xFF, 0xFF, 0xFE));
    g6Layout->add(TextArea5, QRect(427, 275, 619, 312), AllEdges);
    stop(GroupBox6, 1, TextArea5);
    Label7 = makeLabel(GroupBox6, "Label7", QStringLiteral("Sorted List"));
    g6Layout->add(Label7, QRect(427, 253, 100, 20), Left | Top);

    // 24 storing both panes
    savelistodatabase = makeButton(page0_, "savelistodatabase", QStringLiteral("Save This List to Database"));
    savelistodatabase->setFont(uiFont(0, true));
    page0Layout->add(savelistodatabase, QRect(832, 578, 228, 22), Right | Bottom);
    stop(page0_, 13, savelistodatabase);

    // 25 to 29 the rest of the saved-lists tab
    Label5 = makeLabel(page1_, "Label5", QStringLiteral("Saved List"));
    page1Layout->add(Label5, QRect(24, 38, 100, 20), Left | Top);
    WindowSplitter1 = new WindowSplitter(page1Layout, page1_);
    WindowSplitter1->setObjectName(QStringLiteral("WindowSplitter1"));
    WindowSplitter1->MinBeforeArea = 380;
    WindowSplitter1->MinAfterArea = 380;
    WindowSplitter1->DoubleClickAction = 1;
    page1Layout->add(WindowSplitter1, QRect(404, 250, 8, 338), Left | Top | Bottom);
    PushButton4 = makeButton(page1_, "PushButton4", QStringLiteral("Sort List Again"));
    page1Layout->add(PushButton4, QRect(136, 596, 130, 24), Left | Bottom);
    stop(page1_, 5, PushButton4);
    PushButton5 = makeButton(page1_, "PushButton5", QStringLiteral("Delete List"));
    page1Layout->add(PushButton5, QRect(662, 596, 130, 24), Left | Bottom);
    stop(page1_, 6, PushButton5);
    PushButton6 = makeButton(page1_, "PushButton6", QStringLiteral("Copy Sorted List"));
    page1Layout->add(PushButton6, QRect(422, 596, 130, 24), Left | Bottom);
    stop(page1_, 7, PushButton6);
}

void Window1::_CreateControls1()
{
    AnchorLayout* page0Layout = page0Layout_;
    AnchorLayout* page1Layout = page1Layout_;
    auto stop = [this](QWidget* parent, int index, QWidget* control, bool isStop = true) {
        tabStops_.push_back({parent, index, control, isStop});
    };

    // 30 to 37: the sorted panel
    GroupBox2 = new PanelCanvas(page0_);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2Layout = new AnchorLayout(GroupBox2, [] { return QRect(534, 38, 530, 492); });
    layouts_.push_back(g2Layout);
    page0Layout->add(GroupBox2, QRect(534, 38, 530, 492), AllEdges);
    stop(page0_, 3, GroupBox2, false);

    TextArea2 = new platform::ListPane(GroupBox2);
    TextArea2->setObjectName(QStringLiteral("TextArea2"));
    TextArea2->setFont(uiFont(0));
    TextArea2->setAcceptRichText(false);
    TextArea2->setTabChangesFocus(true);
    TextArea2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = TextArea2->document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    TextArea2->document()->setDefaultTextOption(option);
    paneColours(TextArea2, QColor(0x00, 0x00, 0x01), QColor(0xFF, 0xFF, 0xFE));
    g2Layout->add(TextArea2, QRect(540, 68, 518, 424), AllEdges);
    stop(GroupBox2, 2, TextArea2);

    Label4 = new QLabel(QStringLiteral("Sorted List"), GroupBox2);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(uiFont(0, true));
    g2Layout->add(Label4, QRect(543, 42, 100, 20), Left | Top);

    auto makeButton = [](QWidget* parent, const char* name, const QString& text) {
        auto* button = new QPushButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(uiFont(0));
        button->setAutoDefault(false);
        return button;
    };
    PushButton8 = makeButton(GroupBox2, "PushButton8", QStringLiteral("Copy Sorted List"));
    g2Layout->add(PushButton8, QRect(539, 499, 144, 22), Left | Bottom);
    stop(GroupBox2, 5, PushButton8);
    PushButton2 = makeButton(GroupBox2, "PushButton2", QStringLiteral("Clear Sorted List"));
    g2Layout->add(PushButton2, QRect(779, 499, 144, 22), Left | Bottom);
    stop(GroupBox2, 6, PushButton2);
    sharebtn = makeButton(GroupBox2, "sharebtn", QStringLiteral("Share"));
    g2Layout->add(sharebtn, QRect(686, 499, 90, 22), Left | Bottom);
    stop(GroupBox2, 8, sharebtn);

    RoundRectangle1 = new RoundRectangle(GroupBox2);
    RoundRectangle1->setObjectName(QStringLiteral("RoundRectangle1"));
    g2Layout->add(RoundRectangle1, QRect(941, 46, 100, 19), Top | Right);
    sortedcount = new QLabel(QStringLiteral("0"), GroupBox2);
    sortedcount->setObjectName(QStringLiteral("sortedcount"));
    sortedcount->setFont(uiFont(0, true));
    sortedcount->setAlignment(Qt::AlignCenter);
    labelColour(sortedcount, QColor(0x00, 0x00, 0x01));
    g2Layout->add(sortedcount, QRect(941, 44, 100, 18), Top | Right);

    // 38 the saved list's Share button
    sharebtn1 = makeButton(page1_, "sharebtn1", QStringLiteral("Share"));
    page1Layout->add(sharebtn1, QRect(562, 596, 90, 24), Left | Bottom);
    stop(page1_, 8, sharebtn1);

    // 39 the sort's hidden working list (a cell beyond its two visible columns)
    Listbox1 = new QTableWidget(0, 3, page0_);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setColumnWidth(0, 400);
    Listbox1->setColumnWidth(1, 100);
    Listbox1->setColumnHidden(2, true);
    page0Layout->add(Listbox1, QRect(294, 248, 532, 182), Left | Top);
    Listbox1->setVisible(false);
}

void Window1::setTabOrder()
{
    // Within each parent by its tab index; a panel's controls where the panel stands.
    std::vector<QWidget*> chain;
    std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        std::vector<TabStop> here;
        for (const TabStop& s : tabStops_)
            if (s.parent == parent)
                here.push_back(s);
        std::stable_sort(here.begin(), here.end(),
                         [](const TabStop& a, const TabStop& b) { return a.index < b.index; });
        for (const TabStop& s : here) {
            if (s.stop)
                chain.push_back(s.control);
            if (s.control == p) {
                visit(page0_);
                visit(page1_);
            } else {
                visit(s.control);
            }
        }
    };
    visit(content_);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window1::bindHandlers()
{
    auto on = [this](auto handler) { return [this, handler] { guarded(handler); }; };

    Label1->MouseDown = [this](int x, int y) {
        bool result = false;
        guarded([&] { result = Label1_MouseDown(x, y); });
        return result;
    };
    connect(p, &QTabWidget::currentChanged, this, on([this] { p_Change(); }));
    connect(WindowSplitter2, &WindowSplitter::SplitterMoved, this,
            [this](int x, int y) { guarded([&] { WindowSplitter2_SplitterMoved(x, y); }); });
    connect(WindowSplitter1, &WindowSplitter::SplitterMoved, this,
            [this](int x, int y) { guarded([&] { WindowSplitter1_SplitterMoved(x, y); }); });
    GroupBox1->Paint = [this](QPainter& g) { guarded([&] { GroupBox1_Paint(g); }); };
    GroupBox2->Paint = [this](QPainter& g) { guarded([&] { GroupBox2_Paint(g); }); };
    GroupBox3->Paint = [this](QPainter& g) { guarded([&] { GroupBox3_Paint(g); }); };
    GroupBox5->Paint = [this](QPainter& g) { guarded([&] { GroupBox5_Paint(g); }); };
    GroupBox6->Paint = [this](QPainter& g) { guarded([&] { GroupBox6_Paint(g); }); };

    // The list-document handlers.
    documents().connectControls();

    if (services_.appearance) {
        QPointer<Window1> self(this);
        services_.appearance->onChange([self] {
            if (!self)
                return;
            // Frames are drawn in the appearance of the moment; template icons
            // take the new text colour.
            self->update();
            for (QWidget* canvas : {static_cast<QWidget*>(self->GroupBox1), static_cast<QWidget*>(self->GroupBox2),
                                    static_cast<QWidget*>(self->GroupBox3), static_cast<QWidget*>(self->GroupBox5),
                                    static_cast<QWidget*>(self->GroupBox6)})
                canvas->update();
            if (self->mainToolbar_)
                self->guarded([&] { self->replaceToolbar(); });
        });
    }
}

void Window1::runOpenHandlers()
{
    guarded([this] { Label1_Open(); });
    guarded([this] { p_Open(); });
    guarded([this] { Pushbutton7_Open(); });
    guarded([this] { Pushbutton1_Open(); });
    guarded([this] { unsortedcount_Open(); });
    guarded([this] { TextArea1_Open(); });
    guarded([this] { sortedlisttitle_Open(); });
    guarded([this] { WindowSplitter2_Open(); });
    guarded([this] { thelist_Open(); });
    guarded([this] { savelistodatabase_Open(); });
    guarded([this] { WindowSplitter1_Open(); });
    guarded([this] { PushButton4_Open(); });
    guarded([this] { PushButton5_Open(); });
    guarded([this] { PushButton6_Open(); });
    guarded([this] { PushButton8_Open(); });
    guarded([this] { PushButton2_Open(); });
    guarded([this] { sharebtn_Open(); });
    guarded([this] { sortedcount_Open(); });
    guarded([this] { sharebtn1_Open(); });
}

void Window1::fitCaptionsToTheirBoxes()
{
    // After the open handlers, which give the buttons their faces. Captions
    // read side by side keep one size.
    platform::fitCaptions({Label3, Label4, Label2, Label5, Label6, Label7});
    platform::fitCaptions({Pushbutton1, Pushbutton7, PushButton8, sharebtn, PushButton2, savelistodatabase,
                           PushButton4, PushButton6, sharebtn1, PushButton5});
    platform::fitCaption(Label1);
}

documents::MainWindowControls Window1::controls()
{
    documents::MainWindowControls c;
    c.TextArea1 = TextArea1;
    c.TextArea2 = TextArea2;
    c.TextArea3 = TextArea3;
    c.TextArea5 = TextArea5;
    c.printarea = static_cast<platform::StagingPane*>(printarea);  // made as one above
    c.unsortedcount = unsortedcount;
    c.sortedcount = sortedcount;
    c.sortedlisttitle = sortedlisttitle;
    c.p = p;
    c.thelist = thelist;
    c.sharebtn = sharebtn;
    c.sharebtn1 = sharebtn1;
    c.Pushbutton1 = Pushbutton1;
    c.Pushbutton7 = Pushbutton7;
    c.PushButton8 = PushButton8;
    c.PushButton2 = PushButton2;
    c.savelistodatabase = savelistodatabase;
    c.PushButton4 = PushButton4;
    c.PushButton6 = PushButton6;
    c.PushButton5 = PushButton5;
    c.dobuttons = [this] { dobuttons(); };
    c.guarded = [this](const std::function<void()>& handler) { guarded(handler); };
    return c;
}

// ---------------------------------------------------------------- guarding

void Window1::guarded(const std::function<void()>& handler)
{
    runCommandGuarded(handler, [this](const QString& message) {
        if (services_.dialogs)
            services_.dialogs->showMessage(message);
    });
}

// ---------------------------------------------------------------- window events

void Window1::Event_Open()
{
    canshare = services_.shareService && services_.shareService->isAvailable();
    sharebtn->setVisible(canshare);
    guarded([this] { updatelist(); });
    dobuttons();
    Label2->setVisible(true);
    sortedlisttitle->setVisible(true);
    savelistodatabase->setVisible(true);
}

void Window1::Event_Activate()
{
    replaceToolbar();
    labelColour(sortedcount, QColor(0x31, 0x31, 0x31));
    labelColour(unsortedcount, QColor(0x31, 0x31, 0x31));
}

void Window1::Event_Resized()
{
    update();
}

bool Window1::Event_CancelClose(bool)
{
    return false;
}

void Window1::Event_Close()
{
    guarded([this] { Savesettings(); });
    if (hooks_.closed)
        hooks_.closed();
}

void Window1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closed_)
        guarded([this] { Event_Activate(); });
}

void Window1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never be activated; it still
    // gets its toolbar when it first shows.
    if (!mainToolbar_ && !closed_)
        guarded([this] { Event_Activate(); });
}

void Window1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    guarded([this] { Event_Resized(); });
}

void Window1::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    bool refuse = false;
    guarded([&] { refuse = Event_CancelClose(false); });
    if (refuse) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
    Event_Close();
}

// ---------------------------------------------------------------- toolbar

void Window1::replaceToolbar()
{
    NSToolbarMain::Commands commands;
    QPointer<Window1> self(this);
    commands.run = [self](const QString& identifier) {
        if (self)
            self->runToolbarItem(identifier);
    };
    commands.picture = hooks_.picture;
    commands.templateColour = [self] {
        return self ? self->palette().color(QPalette::ButtonText) : QColor(Qt::black);
    };
    auto* next = new NSToolbarMain(commands, this);
    next->setObjectName(QStringLiteral("NSToolbarMain"));

    // Swap in place with drawing held back: the new bar has the old one's
    // size, so the window neither jumps nor flickers.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    QToolBar* bar = next->makeToolBar(this);
    if (mainToolbar_ && mainToolbar_->toolBar()) {
        QToolBar* old = mainToolbar_->toolBar();
        insertToolBar(old, bar);
        removeToolBar(old);
        old->hide();
    } else {
        addToolBar(Qt::TopToolBarArea, bar);
    }
    bar->setVisible(true);
    setUpdatesEnabled(updates);

    if (mainToolbar_)
        retiredToolbars_.push_back(mainToolbar_);
    mainToolbar_ = next;
    retireToolbars();
}

void Window1::retireToolbars()
{
    // A toolbar whose button is still running its command (a dialog inside it
    // re-activates the window) stays alive until that command has returned.
    if (toolbarCommandsRunning_ > 0)
        return;
    for (NSToolbarMain* toolbar : retiredToolbars_)
        toolbar->deleteLater();
    retiredToolbars_.clear();
}

void Window1::runToolbarItem(const QString& identifier)
{
    ++toolbarCommandsRunning_;
    guarded([&] {
        if (identifier == QLatin1String("standwithukraine")) {
            if (services_.desktop)
                services_.desktop->openWebAddress(ukraineAddress());
            return;
        }
        Savesettings();
        if (identifier == QLatin1String("loadlist"))
            loadlist();
        else if (identifier == QLatin1String("saveunsortedlist"))
            saveunsortlist();
        else if (identifier == QLatin1String("ascendingsort"))
            Dosort(QStringLiteral("ascending"));
        else if (identifier == QLatin1String("nosort"))
            Dosort(QStringLiteral("nosort"));
        else if (identifier == QLatin1String("descendingsort"))
            Dosort(QStringLiteral("descending"));
        else if (identifier == QLatin1String("savesortedlist"))
            savesortlist();
        else if (identifier == QLatin1String("clearbothlists"))
            Clearlist();
        else if (identifier == QLatin1String("preferences")) {
            if (hooks_.showPreferences)
                hooks_.showPreferences();
        } else if (identifier == QLatin1String("quit")) {
            // Through closing the window, which stores the options and quits.
            close();
        }
    });
    --toolbarCommandsRunning_;
    retireToolbars();
}

// ---------------------------------------------------------------- menus

void Window1::AddMenuHandlers(MenuBarMac* bar)
{
    auto bind = [this, bar](const char* name, bool (Window1::*handler)()) {
        bar->bind(QString::fromLatin1(name), [this, handler] {
            bool handled = true;
            guarded([&] { handled = (this->*handler)(); });
            return handled;
        });
    };
    bind("EditClearList", &Window1::_EditClearList_Action);
    bind("EditAscendingSort", &Window1::_EditAscendingSort_Action);
    bind("EditDescendingSort", &Window1::_EditDescendingSort_Action);
    bind("FileSaveSortedList", &Window1::_FileSaveSortedList_Action);
    bind("FileSaveUnsortedList", &Window1::_FileSaveUnsortedList_Action);
    bind("FileLoadList", &Window1::_FileLoadList_Action);
}

bool Window1::_FileLoadList_Action() { loadlist(); return true; }
bool Window1::_FileSaveUnsortedList_Action() { saveunsortlist(); return true; }
bool Window1::_FileSaveSortedList_Action() { savesortlist(); return true; }
bool Window1::_EditClearList_Action() { Clearlist(); return true; }
bool Window1::_EditAscendingSort_Action() { Dosort(QStringLiteral("ascending")); return true; }
bool Window1::_EditDescendingSort_Action() { Dosort(QStringLiteral("descending")); return true; }

// ---------------------------------------------------------------- button rules

void Window1::dobuttons()
{
    const bool source = platform::paneHasContent(*TextArea1);
    Pushbutton1->setEnabled(source);
    Pushbutton7->setEnabled(source);

    const int tab = p->currentIndex();
    if (tab == 0) {
        const bool sorted = platform::paneHasContent(*TextArea2);
        sharebtn->setEnabled(sorted);
        PushButton2->setEnabled(sorted);
        PushButton8->setEnabled(sorted);
        return;
    }
    if (tab == 1) {
        PushButton4->setEnabled(platform::paneHasContent(*TextArea3));
        canshare = services_.shareService && services_.shareService->isAvailable();
        sharebtn1->setVisible(canshare);
        const bool saved = platform::paneHasContent(*TextArea5);
        PushButton6->setEnabled(saved);
        sharebtn1->setEnabled(saved);
    }
    PushButton5->setEnabled(nowrow() != -1);
}

// ---------------------------------------------------------------- sort and options

void Window1::Dosort(const QString& mode)
{
    std::optional<platform::BusyCursor> busy(std::in_place);
    sortedcount->setText(QStringLiteral("0"));
    const sorting::SortOptions options = hooks_.options ? hooks_.options() : sorting::SortOptions{};
    const QString source = platform::paneText(*TextArea1);
    const sorting::SortResult result = hooks_.sort ? hooks_.sort(source, sortedlisttitle->text(), options, mode)
                                                   : sorting::sortList(source, sortedlisttitle->text(), options, mode);

    // One operation for the whole list; then the title paragraph is centred
    // and everything else keeps the pane's left alignment.
    platform::fillPane(*TextArea2, result.text, result.titleLength >= 0 ? 1 : 0);
    if (result.titleLength >= 0) {
        QTextCursor cursor(TextArea2->document());
        cursor.setPosition(0);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(centred);
    }
    sortedcount->setText(QString::number(result.count));
    dobuttons();
    if (result.outOfMemory) {
        // The sorted pane stays empty; the user learns why, without the busy cursor.
        busy.reset();
        if (services_.dialogs)
            services_.dialogs->showMessage(messages::sortOutOfMemory());
    }
}

void Window1::Savesettings()
{
    // Without the preferences window's options there is nothing of the user's
    // to store, and defaults must not overwrite what is stored.
    if (!services_.preferences || !hooks_.options)
        return;
    const std::optional<QString> failure = sorting::saveOptions(*services_.preferences, hooks_.options());
    if (!failure) {
        optionsFailureShown_ = false;
        return;
    }
    // The controls keep the options for this run and the next store tries again.
    if (optionsFailureShown_ || !services_.dialogs)
        return;
    optionsFailureShown_ = true;
    services_.dialogs->showMessage(failure->isEmpty() ? messages::optionsNotStored()
                                                      : messages::optionsNotStored() + QLatin1Char('\n') + *failure);
}

// ---------------------------------------------------------------- control handlers

QString Window1::footerAddress()
{
    return QStringLiteral("https://pellacor.example/orvanel/");
}

QString Window1::ukraineAddress()
{
    return QStringLiteral("https://u24.gov.ua/");
}

void Window1::Label1_Open()
{
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    Label1->setText(QStringLiteral("Orvanel \u00A9 ") + year
                    + QStringLiteral(" Pellacor Software. Visit our web site for news and help."));
}

bool Window1::Label1_MouseDown(int, int)
{
    if (services_.desktop)
        services_.desktop->openWebAddress(footerAddress());
    return false;
}

void Window1::p_Open()
{
    // Top tabs with a bordered pane, labels in bold 12.
    p->setTabPosition(QTabWidget::North);
    p->setDocumentMode(false);
    p->tabBar()->setFont(uiFont(12, true));
}

void Window1::p_Change()
{
    // The saved lists are read again here when another program held the file before.
    if (p->currentIndex() == 1)
        updatelistIfBehind();
    dobuttons();
}

void Window1::sortedlisttitle_Open()
{
    sortedlisttitle->setFrame(true);
}

void Window1::WindowSplitter2_Open()
{
    WindowSplitter2->AddControl(GroupBox2, false);
    WindowSplitter2->AddControl(GroupBox1, true);
}

void Window1::WindowSplitter1_Open()
{
    WindowSplitter1->AddControl(GroupBox6, false);
    WindowSplitter1->AddControl(GroupBox5, true);
}

void Window1::WindowSplitter2_SplitterMoved(int, int)
{
}

void Window1::WindowSplitter1_SplitterMoved(int, int)
{
    WindowSplitter1->resize(10, WindowSplitter1->height());
    page1Layout_->remember(WindowSplitter1);
    // The wider bar must not eat into the minimum area after it.
    WindowSplitter1->keepMinimums();
}

void Window1::drawPanelFrame(QPainter& g, QWidget* canvas)
{
    // Asked on every paint, never kept.
    const bool dark = services_.appearance && services_.appearance->isDark();
    QColor colour = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    colour.setAlphaF(0.17);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(colour, 2));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(1, 1, canvas->width() - 2, canvas->height() - 2), 3, 3);
}

void Window1::GroupBox1_Paint(QPainter& g) { drawPanelFrame(g, GroupBox1); }
void Window1::GroupBox2_Paint(QPainter& g) { drawPanelFrame(g, GroupBox2); }
void Window1::GroupBox3_Paint(QPainter& g) { drawPanelFrame(g, GroupBox3); }
void Window1::GroupBox5_Paint(QPainter& g) { drawPanelFrame(g, GroupBox5); }
void Window1::GroupBox6_Paint(QPainter& g) { drawPanelFrame(g, GroupBox6); }

void Window1::Pushbutton1_Open() { Pushbutton1->setFont(uiFont(12, true)); }
void Window1::Pushbutton7_Open() { Pushbutton7->setFont(uiFont(12, true)); }
void Window1::PushButton8_Open() { PushButton8->setFont(uiFont(12, true)); }
void Window1::PushButton2_Open() { PushButton2->setFont(uiFont(12, true)); }
void Window1::savelistodatabase_Open() { savelistodatabase->setFont(uiFont(12, true)); }
void Window1::PushButton4_Open() { PushButton4->setFont(uiFont(12, true)); }
void Window1::PushButton6_Open() { PushButton6->setFont(uiFont(12, true)); }
void Window1::PushButton5_Open() { PushButton5->setFont(uiFont(12, true)); }
void Window1::unsortedcount_Open() { unsortedcount->setFont(uiFont(14, true)); }
void Window1::sortedcount_Open() { sortedcount->setFont(uiFont(14, true)); }

} // namespace orvanel::shell
