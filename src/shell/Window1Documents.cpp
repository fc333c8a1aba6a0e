// The list-document commands and handlers of the main window. Each hands over
// to the list-document code (documents/widgets/ListDocuments), which owns the
// saved-list selection; the window keeps a copy of it for its button rules.
#include "shell/Window1.h"

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Folders.h"
#include "shell/AppImages.h"

#include <QIcon>

namespace orvanel::shell {

namespace {
// Copies the selection the list-document code keeps into the window's properties.
void syncSelection(Window1& window, const documents::ListDocuments& docs)
{
    window.nowid = int(docs.nowid);
    window.nowrow = docs.nowrow;
    window.oldtitle = docs.oldtitle;
    window.isdirty = docs.isdirty;
    window.currentyupdated = docs.currentyupdated;
}
} // namespace

documents::ListDocuments& Window1::documents()
{
    if (!documents_) {
        // The same folder rule that App::CreateTable followed at start-up.
        QString dbfile;
        if (services_.folders)
            dbfile = documents::databaseLocation(services_.folders->applicationData(),
                                                 services_.folders->bundleContents()).dbfile;
        documents::MainWindowControls c = controls();
        // The button rules read the window's copy of the selection: bring it up to date first.
        c.dobuttons = [this] {
            syncSelection(*this, *documents_);
            dobuttons();
        };
        documents_ = new documents::ListDocuments(c, services_, dbfile, this);
    }
    return *documents_;
}

#define FORWARD(call)                   \
    do {                                \
        auto& docs = documents();       \
        docs.call;                      \
        syncSelection(*this, docs);     \
    } while (false)

void Window1::loadlist() { FORWARD(loadlist()); }
void Window1::saveunsortlist() { FORWARD(saveunsortlist()); }
void Window1::savesortlist() { FORWARD(savesortlist()); }
void Window1::Clearlist() { FORWARD(Clearlist()); }
void Window1::updatelist() { FORWARD(updatelist()); }
void Window1::updatelistIfBehind()
{
    if (documents().listBehind())
        FORWARD(updatelist());
}
QString Window1::getcount(QTextEdit* pane) { return documents().getcount(pane); }
void Window1::goshow(int row, int column) { FORWARD(goshow(row, column)); }
void Window1::dotitleupdate(int row) { FORWARD(dotitleupdate(row)); }
QString Window1::Convertrtftoprint() { return documents().Convertrtftoprint(); }
void Window1::Pushbutton1_Action() { FORWARD(Pushbutton1_Action()); }
void Window1::Pushbutton7_Action() { FORWARD(Pushbutton7_Action()); }
void Window1::TextArea1_Open() { FORWARD(TextArea1_Open()); }
void Window1::TextArea1_TextChange() { FORWARD(TextArea1_TextChange()); }
void Window1::TextArea2_TextChange() { FORWARD(TextArea2_TextChange()); }
void Window1::PushButton8_Action() { FORWARD(PushButton8_Action()); }
void Window1::PushButton6_Action() { FORWARD(PushButton6_Action()); }
void Window1::PushButton2_Action() { FORWARD(PushButton2_Action()); }
void Window1::sharebtn_Action() { FORWARD(sharebtn_Action()); }
void Window1::sharebtn1_Action() { FORWARD(sharebtn1_Action()); }
void Window1::sharebtn_Open() { documents().sharebtn_Open(sharebtn, QIcon(images::share())); }
void Window1::sharebtn1_Open() { documents().sharebtn1_Open(sharebtn1, QIcon(images::share())); }
void Window1::savelistodatabase_Action() { FORWARD(savelistodatabase_Action()); }
void Window1::PushButton4_Action() { FORWARD(PushButton4_Action()); }
void Window1::PushButton5_Action() { FORWARD(PushButton5_Action()); }
void Window1::thelist_Open() { FORWARD(thelist_Open()); }
void Window1::thelist_Change() { FORWARD(thelist_Change()); }
bool Window1::thelist_CellClick(int row, int column, int, int)
{
    auto& docs = documents();
    const bool result = docs.thelist_CellClick(row, column);
    syncSelection(*this, docs);
    return result;
}
void Window1::thelist_CellTextChange(int row, int column) { FORWARD(thelist_CellTextChange(row, column)); }
void Window1::thelist_CellLostFocus(int row, int column) { FORWARD(thelist_CellLostFocus(row, column)); }
void Window1::thelist_KeyUp() { documents().thelist_KeyUp(); }
void Window1::TextArea1_DropObject(const QString& droppedText) { FORWARD(TextArea1_DropObject(droppedText)); }

#undef FORWARD

} // namespace orvanel::shell
