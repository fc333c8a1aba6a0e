// The controls of the main window that the list-document commands work on.
// The main window fills this in once its controls exist; tests build bare
// controls and fill it the same way.
#pragma once

#include "platform/Services.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace orvanel::platform {
class ListPane;
class StagingPane;
}

namespace orvanel::documents {

struct MainWindowControls {
    platform::ListPane* TextArea1 = nullptr;     // source pane, plain text
    platform::ListPane* TextArea2 = nullptr;     // sorted pane, plain text
    platform::ListPane* TextArea3 = nullptr;     // saved list shown: unsorted text, read-only
    platform::ListPane* TextArea5 = nullptr;     // saved list shown: sorted text, read-only
    platform::StagingPane* printarea = nullptr;  // hidden staging pane, styled text allowed
    QLabel* unsortedcount = nullptr;
    QLabel* sortedcount = nullptr;
    QLineEdit* sortedlisttitle = nullptr;
    QTabWidget* p = nullptr;            // tab 0 "Sorting List", tab 1 "Sorted List"
    QTableView* thelist = nullptr;      // columns: date stamp, title (editable), id (hidden)
    QPushButton* sharebtn = nullptr;    // tab 0
    QPushButton* sharebtn1 = nullptr;   // tab 1
    QPushButton* Pushbutton1 = nullptr;       // "Copy Unsorted List"
    QPushButton* Pushbutton7 = nullptr;       // "Clear Unsorted List"
    QPushButton* PushButton8 = nullptr;       // "Copy Sorted List", tab 0
    QPushButton* PushButton2 = nullptr;       // "Clear Sorted List"
    QPushButton* savelistodatabase = nullptr;
    QPushButton* PushButton4 = nullptr;       // "Sort List Again"
    QPushButton* PushButton6 = nullptr;       // "Copy Sorted List", tab 1
    QPushButton* PushButton5 = nullptr;       // "Delete List"

    // The main window's button rules, re-applied after every change of the panes.
    std::function<void()> dobuttons;
};

} // namespace orvanel::documents
