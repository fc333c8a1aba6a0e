// The list-document commands and handlers of the main window. Each hands over
// to the list-document code (documents/widgets/ListDocuments), which owns the
// saved-list selection; the window reads it from there.
#include "shell/Window1.h"

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Folders.h"
#include "shell/AppImages.h"

#include <QIcon>

namespace orvanel::shell {

// Builds the list-document object that every handler below reaches through documents(). When no
// folders service is present, dbfile stays an empty QString and is passed on as it is.
void Window1::makeListDocuments()
{
    // The same folder rule that App::CreateTable followed at start-up.
    QString dbfile;
    // The database file comes from the application-data folder and the bundle contents together,
    // through documents::databaseLocation.
    if (services_.folders)
        dbfile = documents::databaseLocation(services_.folders->applicationData(),
                                             services_.folders->bundleContents()).dbfile;
    documents_ = new documents::ListDocuments(content_, services_, dbfile, this);
}

// Each of these forwards to the same-named method on documents(), passing its arguments through
// and returning its result.
void Window1::loadlist() { documents().loadlist(); }
void Window1::saveunsortlist() { documents().saveunsortlist(); }
void Window1::savesortlist() { documents().savesortlist(); }
void Window1::Clearlist() { documents().Clearlist(); }
void Window1::updatelist() { documents().updatelist(); }
// Refreshes only when listBehind() reports the list is behind, so a list that is already current
// is not rebuilt.
void Window1::updatelistIfBehind()
{
    if (documents().listBehind())
        documents().updatelist();
}
QString Window1::getcount(platform::ListPane* pane) { return documents().getcount(pane); }
void Window1::goshow(int row, int column) { documents().goshow(row, column); }
void Window1::dotitleupdate(int row) { documents().dotitleupdate(row); }
QString Window1::Convertrtftoprint() { return documents().Convertrtftoprint(); }
void Window1::Pushbutton1_Action() { documents().Pushbutton1_Action(); }
void Window1::Pushbutton7_Action() { documents().Pushbutton7_Action(); }
void Window1::TextArea1_Open() { documents().TextArea1_Open(); }
void Window1::TextArea1_TextChange() { documents().TextArea1_TextChange(); }
void Window1::TextArea2_TextChange() { documents().TextArea2_TextChange(); }
void Window1::PushButton8_Action() { documents().PushButton8_Action(); }
void Window1::PushButton6_Action() { documents().PushButton6_Action(); }
void Window1::PushButton2_Action() { documents().PushButton2_Action(); }
void Window1::sharebtn_Action() { documents().sharebtn_Action(); }
void Window1::sharebtn1_Action() { documents().sharebtn1_Action(); }
// Both Share buttons are handed to the list-document code together with an icon made from
// images::share() on each call.
void Window1::sharebtn_Open() { documents().sharebtn_Open(sharebtn, QIcon(images::share())); }
void Window1::sharebtn1_Open() { documents().sharebtn1_Open(sharebtn1, QIcon(images::share())); }
void Window1::savelistodatabase_Action() { documents().savelistodatabase_Action(); }
void Window1::PushButton4_Action() { documents().PushButton4_Action(); }
void Window1::PushButton5_Action() { documents().PushButton5_Action(); }
void Window1::thelist_Open() { documents().thelist_Open(); }
void Window1::thelist_Change() { documents().thelist_Change(); }
// The two trailing int arguments are dropped: only row and column go on. The bool is returned just
// as the list-document code gives it.
bool Window1::thelist_CellClick(int row, int column, int, int) { return documents().thelist_CellClick(row, column); }
void Window1::thelist_CellTextChange(int row, int column) { documents().thelist_CellTextChange(row, column); }
void Window1::thelist_CellLostFocus(int row, int column) { documents().thelist_CellLostFocus(row, column); }
void Window1::thelist_KeyUp() { documents().thelist_KeyUp(); }
// The dropped text goes on unchanged; any handling of it happens in the list-document code.
void Window1::TextArea1_DropObject(const QString& droppedText) { documents().TextArea1_DropObject(droppedText); }

} // namespace orvanel::shell
