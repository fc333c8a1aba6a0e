// The main window's list-document commands: loading, dropping, saving,
// counting, copying, clearing and sharing the panes, and the saved lists of
// the "Sorted List" tab. The window makes the controls and hands them over;
// the commands wire them here. Tests do the same with bare controls.
#pragma once

#include "documents/HtmlExport.h"
#include "documents/SavedLists.h"
#include "documents/widgets/SavedListsModel.h"
#include "platform/Services.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace orvanel::platform {
class ListPane;
}

namespace orvanel::documents {

class StagingPane;

class ListDocuments : public QObject {
    Q_OBJECT
public:
    // The controls the commands work on, named as in the layout. Every one
    // must be given: a missing one is a mistake in the program.
    struct Controls {
        platform::ListPane* TextArea1 = nullptr; // source pane
        platform::ListPane* TextArea2 = nullptr; // sorted pane
        platform::ListPane* TextArea3 = nullptr; // saved list shown: unsorted text, read-only
        platform::ListPane* TextArea5 = nullptr; // saved list shown: sorted text, read-only
        StagingPane* printarea = nullptr;        // hidden staging pane, styled text allowed
        QLabel* unsortedcount = nullptr;
        QLabel* sortedcount = nullptr;
        QLineEdit* sortedlisttitle = nullptr;
        QTabWidget* p = nullptr;       // tab 0 "Sorting List", tab 1 "Sorted List"
        QTableView* thelist = nullptr; // columns: date stamp, title (editable), id (hidden)
        // The command buttons; each one's handler and rule are its row in commands().
        QPushButton* Pushbutton1 = nullptr;       // "Copy Unsorted List"
        QPushButton* Pushbutton7 = nullptr;       // "Clear Unsorted List"
        QPushButton* sharebtn = nullptr;          // "Share", tab 0
        QPushButton* PushButton2 = nullptr;       // "Clear Sorted List"
        QPushButton* PushButton8 = nullptr;       // "Copy Sorted List", tab 0
        QPushButton* PushButton4 = nullptr;       // "Sort List Again"
        QPushButton* PushButton6 = nullptr;       // "Copy Sorted List", tab 1
        QPushButton* sharebtn1 = nullptr;         // "Share", tab 1
        QPushButton* PushButton5 = nullptr;       // "Delete List"
        QPushButton* savelistodatabase = nullptr; // "Save This List to Database"
    };

    // dbfile: the saved-lists database that CreateTable set up.
    ListDocuments(const Controls& controls, const platform::Services& services, QString dbfile,
                  QObject* parent = nullptr);

    // Connects the buttons, the panes' text changes, the drop on the source
    // pane and the saved-lists list's events to the handlers below, each run
    // through the command guard. Only the first call wires anything.
    void connectControls();

    // How an RTF file reaches the staging pane: the RTF reader (setRTFBytes,
    // given the file's bytes) unless a test puts another in. read returns the
    // pane's plain text and throws whatever the reader throws. outOfBounds
    // tells the reader's out-of-bounds error from the others.
    struct RtfReader {
        std::function<QString(StagingPane& pane, const QByteArray& rtfBytes)> read;
        std::function<bool(const std::exception& error)> outOfBounds;
    };
    void setRtfReader(RtfReader reader) { rtfReader_ = std::move(reader); }

    // The main window's button rules: each command button is enabled by its
    // own rule, on the runs its rule is for. Re-applied after every change of
    // the panes, the tab shown or the saved-list selection.
    void dobuttons();

    // Commands
    void loadlist();
    void saveunsortlist();
    void savesortlist();
    void Clearlist();
    void updatelist();
    // The last listing met a lock: the list shows older rows (or none) until
    // the next command that shows it lists again.
    bool listBehind() const { return listBehind_; }
    QString getcount(platform::ListPane* area);
    void goshow(int row, int column);
    void dotitleupdate(int row);
    QString Convertrtftoprint() const;

    // Handlers
    void TextArea1_DropObject(const QString& droppedText);
    void TextArea1_Open() {}
    void TextArea1_TextChange();
    void TextArea2_TextChange();
    void Pushbutton1_Action(); // "Copy Unsorted List"
    void Pushbutton7_Action(); // "Clear Unsorted List"
    void PushButton8_Action(); // "Copy Sorted List", tab 0
    void PushButton2_Action(); // "Clear Sorted List"
    void PushButton6_Action(); // "Copy Sorted List", tab 1
    void PushButton4_Action(); // "Sort List Again"
    void PushButton5_Action(); // "Delete List"
    void savelistodatabase_Action();
    void sharebtn_Action();
    void sharebtn1_Action();
    void sharebtn_Open(QPushButton* button, const QIcon& share);
    void sharebtn1_Open(QPushButton* button, const QIcon& share);
    void emptydatabase_Action(); // the preferences window's "Empty Database"
    void thelist_Open();
    void thelist_Change();
    bool thelist_CellClick(int row, int column);
    void thelist_CellTextChange(int row, int column);
    void thelist_CellLostFocus(int row, int column);
    void thelist_KeyUp() {}
    bool thelist_KeyDown() { return false; }
    bool thelist_CellKeyDown() { return false; }
    bool thelist_CellTextPaint() { return false; }
    bool thelist_CellBackgroundPaint() { return false; }
    bool thelist_HeaderBackgroundPaint() { return false; }

    // Clipboard staging of a pane: its exact text goes to the clipboard and the
    // staging pane, its selection collapses to the start; returns that text.
    QString stage(platform::ListPane* pane);

    // The style runs of the staging pane, in order, with line ends as "\n".
    QList<StyleRun> stagingRuns() const;

    // Saved-list selection
    std::int64_t nowid = -1;
    int nowrow = -1;
    QString oldtitle;
    bool isdirty = false;
    bool currentyupdated = false;
    // Whether the share service was there when last asked.
    bool canshare = false;

    const SavedLists& savedLists() const { return lists_; }
    // Waiting time for a busy database (tests shorten it).
    void setBusyTimeout(int milliseconds) { lists_.setBusyTimeout(milliseconds); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the source pane (through the staging pane) from the list file.
    platform::Result<void> loadListFile(const QString& path);
    // The RTF file's plain text, laid into the staging pane by the reader. The
    // reader's own errors stop at this boundary: running past the end of its
    // input falls back to the file's own text, anything else is the failure.
    platform::Result<QString> readRtf(const QByteArray& bytes);
    // Shows the source pane's count.
    void countSource();
    void guarded(const std::function<void()>& handler);
    void copyButton(platform::ListPane* pane, const QString& message);
    void saveList(bool sorted);
    void share(platform::ListPane* pane, QPushButton* button);
    void reportFailure(const QString& message, const DatabaseFailure& failure);
    // Fills thelist from the table, without a message; the listing's result.
    DatabaseResult<> fillList();
    // What a listing (or showing a list) met that the user must hear of: a lock, or damage.
    void reportListing(const DatabaseResult<>& listed);
    // stored: the title is now the table's too.
    void setTitleCell(int row, const QString& title, bool stored = false);

    // A button, the handler its click runs and the rule that enables it.
    struct Command;
    static const std::vector<Command>& commands();

    Controls c_;
    platform::Services services_;
    SavedLists lists_;
    RtfReader rtfReader_;
    bool connected_ = false;
    // Where drops on the source pane arrive; kept, so that a pane being
    // destroyed is never asked for it.
    QPointer<QWidget> dropTarget_;
    bool filling_ = false; // the list is being refilled: its signals are ours, not the user's
    // The rows of thelist as the table held them when listed; a title cell the
    // user edits shows its own text until it is decided.
    SavedListsModel* rows_ = nullptr;
    bool listBehind_ = false; // the last listing met a lock and showed nothing new
    bool damageReported_ = false;
};

} // namespace orvanel::documents
