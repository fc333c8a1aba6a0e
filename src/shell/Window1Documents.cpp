// The list-document commands and handlers of the main window. Each is one line
// that hands over to the list-document code; commands that code does not
// offer yet say so instead of pretending.
#include "shell/Window1.h"

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/qt/PaneContent.h"
#include "shell/ShellMessages.h"

#include <QLabel>
#include <QTextEdit>

namespace orvanel::shell {

namespace {
void notYet(const platform::Services& services)
{
    if (services.dialogs)
        services.dialogs->showMessage(messages::notAvailableYet());
}
} // namespace

void Window1::loadlist() { notYet(services_); }
void Window1::saveunsortlist() { notYet(services_); }
void Window1::savesortlist() { notYet(services_); }
void Window1::Clearlist() { notYet(services_); }
void Window1::updatelist() { nowid = -1; nowrow = -1; dobuttons(); }
QString Window1::getcount(QTextEdit* pane) { const int n = platform::nonBlankLineCount(*pane->document()); dobuttons(); return QString::number(n); }
void Window1::goshow(int, int) { notYet(services_); }
void Window1::dotitleupdate(int) { notYet(services_); }
QString Window1::Convertrtftoprint() { return QString(); }
void Window1::Pushbutton1_Action() { notYet(services_); }
void Window1::Pushbutton7_Action() { notYet(services_); }
void Window1::TextArea1_Open() {}
void Window1::TextArea1_TextChange() { unsortedcount->setText(getcount(TextArea1)); dobuttons(); }
void Window1::TextArea2_TextChange() { dobuttons(); }
void Window1::PushButton8_Action() { notYet(services_); }
void Window1::PushButton6_Action() { notYet(services_); }
void Window1::PushButton2_Action() { notYet(services_); }
void Window1::sharebtn_Action() { notYet(services_); }
void Window1::sharebtn1_Action() { notYet(services_); }
void Window1::sharebtn_Open() {}
void Window1::sharebtn1_Open() {}
void Window1::savelistodatabase_Action() { notYet(services_); }
void Window1::PushButton4_Action() { notYet(services_); }
void Window1::PushButton5_Action() { notYet(services_); }
void Window1::thelist_Open() { isdirty = false; currentyupdated = false; oldtitle.clear(); nowid = -1; nowrow = -1; }
void Window1::thelist_Change() {}
bool Window1::thelist_CellClick(int, int, int, int) { return false; }
void Window1::thelist_CellTextChange(int, int) { isdirty = !currentyupdated; }
void Window1::thelist_CellLostFocus(int, int) {}
void Window1::thelist_KeyUp() {}
void Window1::TextArea1_DropObject(const QString&) { notYet(services_); }

} // namespace orvanel::shell
