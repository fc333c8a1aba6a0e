/*
 * Builds and runs the main window. The constructor lays out the content area, creates the controls
 * and hands them to a ListDocuments object that carries the list commands, then binds the menu,
 * control and appearance handlers and runs each control's open handler. Every handler passes
 * through guarded, so an exception becomes a message rather than ending the program. Each
 * activation swaps in a fresh NSToolbarMain, and the previous one waits in retiredToolbars_ until
 * no toolbar command is running, then is deleted later. Toolbar commands store the options before
 * they run, sort through the sort hook or sortList, or call ListDocuments; closing stores the
 * options and calls the closed hook.
 */
#include "shell/Window1.h"

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "documents/widgets/SavedListsModel.h"
#include "platform/Appearance.h"
#include "platform/CommandGuard.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/PreferencesStore.h"
#include "platform/ShareService.h"
#include "platform/pane/ListPane.h"
#include "platform/qt/BusyCursor.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/ControlTable.h"
#include "platform/qt/LayoutFont.h"
#include "shell/AnchorLayout.h"
#include "shell/AppImages.h"
#include "shell/MenuBarMac.h"
#include "shell/NSToolbarMain.h"
#include "shell/ShellMessages.h"
#include "shell/ShellWidgets.h"
#include "shell/WindowSplitter.h"
#include "sorting/OptionsStorage.h"
#include "sorting/SortEngine.h"

#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <optional>

namespace orvanel::shell {

// The order of these steps matters. ListDocuments needs the controls that CreateControls made,
// bindHandlers calls documents().connectControls(), and captions are fitted only after the open
// handlers have set their fonts. Event_Open then calls updatelist and applies the button rules.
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

// Retired toolbars not yet handed to deleteLater, and the current toolbar, are deleted here
// directly.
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
    // A null menu bar is replaced here, so menuBar_ is never null after Layout.
    if (!menuBar_)
        menuBar_ = new MenuBarMac;
    setMenuBar(menuBar_); // the window takes it over
    setWindowTitle(QStringLiteral("Orvanel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);
    setUnifiedTitleAndToolBarOnMac(true);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setMinimumSize(openingSize);
    content_->setMaximumSize(32000, 32000);
    content_->resize(openingSize);
    setCentralWidget(content_);
    // The window height adds the menu bar's preferred height so that the content itself gets
    // openingSize; with a 24-pixel menu bar, the window starts at 1070 by 671.
    resize(openingSize.width(), openingSize.height() + menuBar_->sizeHint().height());
}

void Window1::CreateControls()
{
    // setTabOrder reads tabStops_, so it runs only after both halves of the controls exist.
    _CreateControls0();
    _CreateControls1();
    setTabOrder();
}

void Window1::setTabOrder()
{
    // Within each parent by its tab index; a panel's controls where the panel stands.
    std::vector<QWidget*> chain;
    // Depth-first walk. The stops of one parent are sorted by index, and the sort is stable, so
    // equal indexes keep their order in tabStops_. Each stop then joins the chain, and its own
    // children follow before the next sibling. The tab widget p is walked through page0_ and then
    // page1_, so both pages' controls sit where p stands.
    std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        std::vector<TabStop> here;
        for (const TabStop& s : tabStops_)
            if (s.parent == parent)
                here.push_back(s);
        std::stable_sort(here.begin(), here.end(),
                         [](const TabStop& a, const TabStop& b) { return a.index < b.index; });
        for (const TabStop& s : here) {
            // A stop whose stop flag is false stays out of the chain, but its children are still
            // visited.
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
    // Neighbours are linked in pairs, so chain A, B, C gives A→B and B→C; a chain with fewer than
    // two entries links nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window1::makeListDocuments()
{
    // The same folder rule that App::CreateTable followed at start-up.
    QString dbfile;
    // Without a folders service, dbfile stays empty and ListDocuments gets an empty path.
    if (services_.folders)
        dbfile = documents::databaseLocation(services_.folders->applicationData(), services_.folders->bundleContents())
                     .dbfile;
    const documents::ListDocuments::Controls controls{
        .TextArea1 = TextArea1,
        .TextArea2 = TextArea2,
        .TextArea3 = TextArea3,
        .TextArea5 = TextArea5,
        .printarea = printarea,
        .unsortedcount = unsortedcount,
        .sortedcount = sortedcount,
        .sortedlisttitle = sortedlisttitle,
        .p = p,
        .thelist = thelist,
        .Pushbutton1 = Pushbutton1,
        .Pushbutton7 = Pushbutton7,
        .sharebtn = sharebtn,
        .PushButton2 = PushButton2,
        .PushButton8 = PushButton8,
        .PushButton4 = PushButton4,
        .PushButton6 = PushButton6,
        .sharebtn1 = sharebtn1,
        .PushButton5 = PushButton5,
        .savelistodatabase = savelistodatabase,
    };
    // Parented to the window, so Qt deletes it together with the window.
    documents_ = new documents::ListDocuments(controls, services_, dbfile, this);
}

void Window1::bindHandlers()
{
    // on wraps a handler so that the connected slot runs it through guarded.
    auto on = [this](auto handler) { return [this, handler] { guarded(handler); }; };

    // result stays false if the handler throws, so FooterLabel then passes the press on to QLabel.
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
        // A QPointer, so a change reported after the window is gone does nothing.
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
            // The toolbar is replaced only once one exists. The new toolbar tints its template
            // images through templateColour, which reads the palette of the moment.
            if (self->mainToolbar_)
                self->guarded([&] { self->replaceToolbar(); });
        });
    }
}

void Window1::runOpenHandlers()
{
    // Each open handler is guarded on its own, so one that throws does not stop the ones after it.
    guarded([this] { Label1_Open(); });
    guarded([this] { p_Open(); });
    guarded([this] { Pushbutton7_Open(); });
    guarded([this] { Pushbutton1_Open(); });
    guarded([this] { unsortedcount_Open(); });
    guarded([this] { documents().TextArea1_Open(); });
    guarded([this] { sortedlisttitle_Open(); });
    guarded([this] { WindowSplitter2_Open(); });
    guarded([this] { documents().thelist_Open(); });
    guarded([this] { savelistodatabase_Open(); });
    guarded([this] { WindowSplitter1_Open(); });
    guarded([this] { PushButton4_Open(); });
    guarded([this] { PushButton5_Open(); });
    guarded([this] { PushButton6_Open(); });
    guarded([this] { PushButton8_Open(); });
    guarded([this] { PushButton2_Open(); });
    // Both share buttons get the same share icon; ListDocuments sets them up.
    guarded([this] { documents().sharebtn_Open(sharebtn, QIcon(images::share())); });
    guarded([this] { sortedcount_Open(); });
    guarded([this] { documents().sharebtn1_Open(sharebtn1, QIcon(images::share())); });
}

void Window1::fitCaptionsToTheirBoxes()
{
    // After the open handlers, which give the buttons their faces. Captions
    // read side by side keep one size: the panels' captions, and every button.
    platform::fitCaptions({Label3, Label4, Label2, Label5, Label6, Label7});
    QList<QWidget*> buttons;
    // findChildren searches all descendants, so buttons on both tab pages and inside the panels
    // are fitted as one set.
    for (QPushButton* button : content_->findChildren<QPushButton*>())
        buttons << button;
    platform::fitCaptions(buttons);
    platform::fitCaption(Label1);
}

// ---------------------------------------------------------------- guarding

void Window1::guarded(const std::function<void()>& handler) { platform::runGuarded(handler, services_.dialogs); }

// ---------------------------------------------------------------- window events

void Window1::Event_Open()
{
    // canshare is false when there is no share service. Only sharebtn is shown or hidden here;
    // sharebtn1 is not changed.
    documents().canshare = services_.shareService && services_.shareService->isAvailable();
    sharebtn->setVisible(documents().canshare);
    guarded([this] { documents().updatelist(); });
    dobuttons();
    Label2->setVisible(true);
    sortedlisttitle->setVisible(true);
    savelistodatabase->setVisible(true);
}

void Window1::Event_Activate()
{
    // Builds a new toolbar at every activation, and gives both count labels their text colour
    // again.
    replaceToolbar();
    const std::vector<platform::RoleColour> countInk{{QPalette::WindowText, QColor(0x31, 0x31, 0x31)}};
    platform::setColours(sortedcount, countInk);
    platform::setColours(unsortedcount, countInk);
}

void Window1::Event_Resized() { update(); }

// Never refuses a close; the appQuitting flag is not used.
bool Window1::Event_CancelClose(bool) { return false; }

void Window1::Event_Close()
{
    // The options are stored before the closed hook runs, since that hook quits the application.
    guarded([this] { Savesettings(); });
    if (hooks_.closed)
        hooks_.closed();
}

void Window1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The closed_ check keeps a window that has accepted its close from building toolbars on later
    // activation changes.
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
        // An ignored close leaves closed_ false, so a later close asks again.
        event->ignore();
        return;
    }
    // closed_ is set before Event_Close, so a close that arrives again during it is accepted at
    // once, and Event_Close runs only once.
    closed_ = true;
    event->accept();
    Event_Close();
}

// ---------------------------------------------------------------- toolbar

void Window1::replaceToolbar()
{
    NSToolbarMain::Commands commands;
    QPointer<Window1> self(this);
    // The commands capture a QPointer. A toolbar that outlives the window then runs nothing, and
    // its template tint falls back to black.
    commands.run = [self](ToolbarCommand command) {
        if (self)
            self->runToolbarItem(command);
    };
    commands.picture = hooks_.picture;
    commands.templateColour = [self] { return self ? self->palette().color(QPalette::ButtonText) : QColor(Qt::black); };
    // Parented to the window; the window's own bookkeeping decides when it is deleted.
    auto* next = new NSToolbarMain(commands, this);
    next->setObjectName(QStringLiteral("NSToolbarMain"));

    // Swap in place with drawing held back: the new bar has the old one's
    // size, so the window neither jumps nor flickers.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // setUpdatesEnabled(false) holds back painting until the previous value is restored below.
    QToolBar* bar = next->makeToolBar(this);
    if (mainToolbar_ && mainToolbar_->toolBar()) {
        QToolBar* old = mainToolbar_->toolBar();
        // insertToolBar places the new bar before the old one in the same area, so it takes the
        // old bar's place. The old bar is removed and hidden but not deleted, because one of its
        // buttons may still be running its command.
        insertToolBar(old, bar);
        removeToolBar(old);
        old->hide();
    } else {
        addToolBar(Qt::TopToolBarArea, bar);
    }
    bar->setVisible(true);
    setUpdatesEnabled(updates);

    // The first call has no previous toolbar; after that, the outgoing one joins the retired list.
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
    // deleteLater rather than delete, because this also runs at the end of runToolbarItem, inside
    // the old button's own click, whose widget must outlive that call.
    for (NSToolbarMain* toolbar : retiredToolbars_)
        toolbar->deleteLater();
    retiredToolbars_.clear();
}

void Window1::runToolbarItem(ToolbarCommand command)
{
    // A counter rather than a flag, so nested commands each count. For example, while one command
    // shows a modal dialog the count is 1; an activation in that time retires the old toolbar, but
    // its deletion waits until the count is back at 0.
    ++toolbarCommandsRunning_;
    guarded([&] {
        if (command == ToolbarCommand::StandWithUkraine) {
            if (services_.desktop)
                services_.desktop->openWebAddress(ukraineAddress());
            return;
        }
        // Every command except StandWithUkraine stores the options first. A failure to store is
        // reported once, until a store succeeds again.
        Savesettings();
        switch (command) {
        case ToolbarCommand::LoadList: documents().loadlist(); break;
        case ToolbarCommand::SaveUnsortedList: documents().saveunsortlist(); break;
        case ToolbarCommand::AscendingSort: Dosort(sorting::SortMode::Ascending); break;
        case ToolbarCommand::NoSort: Dosort(sorting::SortMode::NoSort); break;
        case ToolbarCommand::DescendingSort: Dosort(sorting::SortMode::Descending); break;
        case ToolbarCommand::SaveSortedList: documents().savesortlist(); break;
        case ToolbarCommand::ClearBothLists: documents().Clearlist(); break;
        case ToolbarCommand::Preferences:
            if (hooks_.showPreferences)
                hooks_.showPreferences();
            break;
        case ToolbarCommand::Quit:
            // Through closing the window, which stores the options and quits.
            close();
            break;
        case ToolbarCommand::StandWithUkraine: break; // opened above, without storing the options
        }
    });
    // Runs after guarded has caught any exception, so the count always drops back.
    --toolbarCommandsRunning_;
    retireToolbars();
}

// ---------------------------------------------------------------- menus

void Window1::AddMenuHandlers(MenuBarMac* bar)
{
    // A member-function pointer lets one lambda serve every menu item. handled stays true when the
    // handler throws, since guarded has already shown the message.
    auto bind = [this, bar](QAction* item, bool (Window1::*handler)()) {
        bar->bind(item, [this, handler] {
            bool handled = true;
            guarded([&] { handled = (this->*handler)(); });
            return handled;
        });
    };
    const MenuBarMac::Items& items = bar->items();
    bind(items.EditClearList, &Window1::_EditClearList_Action);
    bind(items.EditAscendingSort, &Window1::_EditAscendingSort_Action);
    bind(items.EditDescendingSort, &Window1::_EditDescendingSort_Action);
    bind(items.FileSaveSortedList, &Window1::_FileSaveSortedList_Action);
    bind(items.FileSaveUnsortedList, &Window1::_FileSaveUnsortedList_Action);
    bind(items.FileLoadList, &Window1::_FileLoadList_Action);
}

bool Window1::_FileLoadList_Action()
{
    documents().loadlist();
    return true;
}
bool Window1::_FileSaveUnsortedList_Action()
{
    documents().saveunsortlist();
    return true;
}
bool Window1::_FileSaveSortedList_Action()
{
    documents().savesortlist();
    return true;
}
bool Window1::_EditClearList_Action()
{
    documents().Clearlist();
    return true;
}
bool Window1::_EditAscendingSort_Action()
{
    Dosort(sorting::SortMode::Ascending);
    return true;
}
bool Window1::_EditDescendingSort_Action()
{
    Dosort(sorting::SortMode::Descending);
    return true;
}

// ---------------------------------------------------------------- button rules

void Window1::dobuttons()
{
    // Each rule stands beside its command, in the list-document commands.
    documents().dobuttons();
}

// ---------------------------------------------------------------- sort and options

void Window1::Dosort(sorting::SortMode mode)
{
    // Kept in an optional so the busy cursor can be dropped before the error message appears.
    std::optional<platform::BusyCursor> busy(std::in_place);
    // The count reads 0 while the sort runs.
    sortedcount->setText(QStringLiteral("0"));
    // Without an options hook, the sort uses default SortOptions.
    const sorting::SortOptions options = hooks_.options ? hooks_.options() : sorting::SortOptions{};
    QString source = TextArea1->text();
    platform::Result<sorting::SortResult> sorted =
        hooks_.sort ? hooks_.sort(source, sortedlisttitle->text(), options, mode)
                    : sorting::sortList(source, sortedlisttitle->text(), options, mode);
    // The copy of the source and the sorted text are let go before the pane
    // makes its own copy, which can then take their memory.
    source = QString();
    // A failed sort leaves the sorted pane empty, with a count of 0.
    sorting::SortResult result = sorted ? std::move(sorted).value() : sorting::SortResult{};

    // The title line is centred, everything else keeps the pane's left alignment.
    TextArea2->setText(std::move(result.text));
    // A negative titleLength means there is no title line, so nothing is centred.
    TextArea2->setFirstLineCentred(result.titleLength >= 0);
    sortedcount->setText(QString::number(result.count));
    // The button rules run after both the pane and the count are updated.
    dobuttons();
    if (!sorted) {
        // The sorted pane stays empty; the user learns why, without the busy cursor.
        busy.reset();
        if (services_.dialogs)
            services_.dialogs->showMessage(sorted.error());
    }
}

void Window1::Savesettings()
{
    // Without the preferences window's options there is nothing of the user's
    // to store, and defaults must not overwrite what is stored.
    if (!services_.preferences || !hooks_.options)
        return;
    // The options are read from the hook at each store, so what is stored is what the preferences
    // controls hold now.
    const platform::Result<void> saved = sorting::saveOptions(*services_.preferences, hooks_.options());
    if (saved) {
        // A success clears the flag, so a later failure is reported again.
        optionsFailureShown_ = false;
        return;
    }
    // The controls keep the options for this run and the next store tries again.
    if (optionsFailureShown_ || !services_.dialogs)
        return;
    // Shown once: the first failure gives the message, with the reason on a new line when there is
    // one. Each following failed store stays silent until a store succeeds.
    optionsFailureShown_ = true;
    services_.dialogs->showMessage(saved.error().isEmpty()
                                       ? messages::optionsNotStored()
                                       : messages::optionsNotStored() + QLatin1Char('\n') + saved.error());
}

// ---------------------------------------------------------------- control handlers

QString Window1::footerAddress() { return QStringLiteral("https://pellacor.example/orvanel/"); }

QString Window1::ukraineAddress() { return QStringLiteral("https://u24.gov.ua/"); }

void Window1::Label1_Open()
{
    // The year is read once, when the window opens; it does not change while the window stays
    // open.
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    Label1->setText(QStringLiteral("Orvanel \u00A9 ") + year
                    + QStringLiteral(" Pellacor Software. Visit our web site for news and help."));
}

bool Window1::Label1_MouseDown(int, int)
{
    if (services_.desktop)
        services_.desktop->openWebAddress(footerAddress());
    // Returns false, so FooterLabel still passes the press on to QLabel.
    return false;
}

void Window1::p_Open()
{
    // Top tabs with a bordered pane, labels in bold 12.
    p->setTabPosition(QTabWidget::North);
    p->setDocumentMode(false);
    // Only the tab bar gets this font; the pages keep their own.
    p->tabBar()->setFont(platform::layoutFont(12, true));
}

void Window1::p_Change()
{
    // The saved lists are read again here when another program held the file before.
    if (p->currentIndex() == 1 && documents().listBehind())
        documents().updatelist();
    // The button rules are applied again after every tab change.
    dobuttons();
}

void Window1::sortedlisttitle_Open() { sortedlisttitle->setFrame(true); }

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

void Window1::WindowSplitter2_SplitterMoved(int, int) {}

void Window1::WindowSplitter1_SplitterMoved(int, int)
{
    // The splitter's width is forced to 10, whatever the drag left. layouts_.at throws
    // std::out_of_range when page1_ has no layout, and guarded turns that into a message.
    WindowSplitter1->resize(10, WindowSplitter1->height());
    layouts_.at(page1_)->remember(WindowSplitter1);
    // The wider bar must not eat into the minimum area after it.
    WindowSplitter1->keepMinimums();
}

void Window1::drawPanelFrame(QPainter& g, QWidget* canvas)
{
    // Asked on every paint, never kept.
    const bool dark = services_.appearance && services_.appearance->isDark();
    // Either white or black at 0.17 opacity, chosen by the appearance of the moment.
    QColor colour = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    colour.setAlphaF(0.17);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(colour, 2));
    g.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on a rectangle inset by 1, so the stroke spans pixels 0 to 2 and
    // stays inside the canvas; a 300 by 200 canvas gets the rectangle (1, 1, 298, 198).
    g.drawRoundedRect(QRectF(1, 1, canvas->width() - 2, canvas->height() - 2), 3, 3);
}

void Window1::GroupBox1_Paint(QPainter& g) { drawPanelFrame(g, GroupBox1); }
void Window1::GroupBox2_Paint(QPainter& g) { drawPanelFrame(g, GroupBox2); }
void Window1::GroupBox3_Paint(QPainter& g) { drawPanelFrame(g, GroupBox3); }
void Window1::GroupBox5_Paint(QPainter& g) { drawPanelFrame(g, GroupBox5); }
void Window1::GroupBox6_Paint(QPainter& g) { drawPanelFrame(g, GroupBox6); }

// Every button here gets a bold 12 font, and the two count badges below get bold 14.
void Window1::Pushbutton1_Open() { Pushbutton1->setFont(platform::layoutFont(12, true)); }
void Window1::Pushbutton7_Open() { Pushbutton7->setFont(platform::layoutFont(12, true)); }
void Window1::PushButton8_Open() { PushButton8->setFont(platform::layoutFont(12, true)); }
void Window1::PushButton2_Open() { PushButton2->setFont(platform::layoutFont(12, true)); }
void Window1::savelistodatabase_Open() { savelistodatabase->setFont(platform::layoutFont(12, true)); }
void Window1::PushButton4_Open() { PushButton4->setFont(platform::layoutFont(12, true)); }
void Window1::PushButton6_Open() { PushButton6->setFont(platform::layoutFont(12, true)); }
void Window1::PushButton5_Open() { PushButton5->setFont(platform::layoutFont(12, true)); }
void Window1::unsortedcount_Open() { unsortedcount->setFont(platform::layoutFont(14, true)); }
void Window1::sortedcount_Open() { sortedcount->setFont(platform::layoutFont(14, true)); }

} // namespace orvanel::shell
