// The main window: two tabs with the panes, their panels, badges, splitters
// and buttons, the title field, the saved-lists list and the footer notice;
// the menu commands, the toolbar and the button rules.
#pragma once

#include "platform/Services.h"
#include "sorting/SortEngine.h"
#include "sorting/SortOptions.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;

namespace orvanel::documents {
class ListDocuments;
class StagingPane;
} // namespace orvanel::documents
namespace orvanel::platform {
class ListPane;
struct ControlRow;
} // namespace orvanel::platform

namespace orvanel::shell {

class AnchorLayout;
class FooterLabel;
class MenuBarMac;
class NSToolbarMain;
enum class ToolbarCommand;
class PanelCanvas;
class RoundRectangle;
class WindowSplitter;

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // The content area's size as the window opens; every control's rectangle
    // is given at this size.
    static constexpr QSize openingSize{1070, 647};

    // What the window asks of the rest of the program (wired by the
    // application object; tests give their own).
    struct Hooks {
        // The sort options as the preferences window's controls hold them now.
        std::function<sorting::SortOptions()> options;
        // Shows the preferences window as a sheet of this window.
        std::function<void()> showPreferences;
        // A named application picture (toolbar icons).
        std::function<QPixmap(const QString&)> picture;
        // Runs when the window has closed (the application quits).
        std::function<void()> closed;
        // The sort engine (sorting::sortList when not set; the application
        // also passes on what the sort did to the prefix list).
        std::function<platform::Result<sorting::SortResult>(
            const QString& source, const QString& title, const sorting::SortOptions& options, sorting::SortMode mode)>
            sort;
    };

    // menuBar: the program's one menu bar (taken over by the window); null
    // makes one.
    Window1(const platform::Services& services, Hooks hooks, MenuBarMac* menuBar = nullptr, QWidget* parent = nullptr);
    ~Window1() override;

    // --- layout (controls in creation order) ---
    QGroupBox* Rectangle1 = nullptr;
    FooterLabel* Label1 = nullptr;
    QTabWidget* p = nullptr;
    documents::StagingPane* printarea = nullptr;
    PanelCanvas* GroupBox1 = nullptr;
    QPushButton* Pushbutton7 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Pushbutton1 = nullptr;
    RoundRectangle* Oval1 = nullptr;
    QLabel* unsortedcount = nullptr;
    platform::ListPane* TextArea1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* sortedlisttitle = nullptr;
    QTableWidget* boldlist = nullptr;
    WindowSplitter* WindowSplitter2 = nullptr;
    PanelCanvas* GroupBox3 = nullptr;
    QTableView* thelist = nullptr;
    PanelCanvas* GroupBox5 = nullptr;
    platform::ListPane* TextArea3 = nullptr;
    QLabel* Label6 = nullptr;
    PanelCanvas* GroupBox6 = nullptr;
    platform::ListPane* TextArea5 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* savelistodatabase = nullptr;
    QLabel* Label5 = nullptr;
    WindowSplitter* WindowSplitter1 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    PanelCanvas* GroupBox2 = nullptr;
    platform::ListPane* TextArea2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* PushButton8 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* sharebtn = nullptr;
    RoundRectangle* RoundRectangle1 = nullptr;
    QLabel* sortedcount = nullptr;
    QPushButton* sharebtn1 = nullptr;
    QTableWidget* Listbox1 = nullptr;

    MenuBarMac* menuBarMac() const { return menuBar_; }
    NSToolbarMain* MainToolbar() const { return mainToolbar_; }

    // --- window events ---
    void Event_Open();
    void Event_Activate();
    void Event_Resized();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

    // --- button rules, sort, options ---
    void dobuttons();
    void Dosort(sorting::SortMode mode);
    void Savesettings();

    // --- menu handlers ---
    void AddMenuHandlers(MenuBarMac* menuBar);
    bool _FileLoadList_Action();
    bool _FileSaveUnsortedList_Action();
    bool _FileSaveSortedList_Action();
    bool _EditClearList_Action();
    bool _EditAscendingSort_Action();
    bool _EditDescendingSort_Action();

    // Runs the command of a toolbar item (what its button does).
    void runToolbarItem(ToolbarCommand command);

    // --- the list-document commands and handlers, and the saved-list selection ---
    documents::ListDocuments& documents() { return *documents_; }
    const documents::ListDocuments& documents() const { return *documents_; }

    // --- handlers of the window's own controls ---
    void Label1_Open();
    bool Label1_MouseDown(int x, int y);
    void p_Open();
    void p_Change();
    void sortedlisttitle_Open();
    void WindowSplitter2_Open();
    void WindowSplitter1_Open();
    void WindowSplitter2_SplitterMoved(int x, int y);
    void WindowSplitter1_SplitterMoved(int x, int y);
    void GroupBox1_Paint(QPainter& g);
    void GroupBox2_Paint(QPainter& g);
    void GroupBox3_Paint(QPainter& g);
    void GroupBox5_Paint(QPainter& g);
    void GroupBox6_Paint(QPainter& g);
    void Pushbutton1_Open();
    void Pushbutton7_Open();
    void PushButton8_Open();
    void PushButton2_Open();
    void savelistodatabase_Open();
    void PushButton4_Open();
    void PushButton6_Open();
    void PushButton5_Open();
    void unsortedcount_Open();
    void sortedcount_Open();

    // Runs a handler; an exception becomes a message and the program goes on.
    void guarded(const std::function<void()>& handler);

    static QString footerAddress();
    static QString ukraineAddress();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void makeListDocuments();
    void _CreateControls0();
    void _CreateControls1();
    void makeControls(const std::vector<platform::ControlRow>& rows); // Window1Controls.cpp
    void runOpenHandlers();
    // Where the desktop's font is larger than the layout's, fixed captions
    // step down to fit their boxes.
    void fitCaptionsToTheirBoxes();
    void bindHandlers();
    void setTabOrder();
    void drawPanelFrame(QPainter& g, QWidget* canvas);
    void replaceToolbar();
    void retireToolbars();
    void attachSpellChecking(); // Window1Spelling.cpp

    platform::Services services_;
    Hooks hooks_;
    documents::ListDocuments* documents_ = nullptr;
    MenuBarMac* menuBar_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* page0_ = nullptr;
    QWidget* page1_ = nullptr;
    NSToolbarMain* mainToolbar_ = nullptr;
    std::vector<NSToolbarMain*> retiredToolbars_;
    int toolbarCommandsRunning_ = 0;
    bool closing_ = false;
    bool closed_ = false;
    // The user has been told that the options cannot be stored, and no store
    // has succeeded since: every toolbar command stores, so telling again each
    // time would only nag.
    bool optionsFailureShown_ = false;
    struct TabStop {
        QWidget* parent;
        int index;
        QWidget* control;
        bool stop;
    };
    std::vector<TabStop> tabStops_;
    // Each container's layout: the window's content, the tab pages, the panels.
    std::map<QWidget*, AnchorLayout*> layouts_;
};

} // namespace orvanel::shell
