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
class QTextEdit;

namespace orvanel::platform {
class StagingPane;
}

namespace orvanel::documents {

struct MainWindowControls {
    QTextEdit* TextArea1 = nullptr;     // source pane, plain text
    QTextEdit* TextArea2 = nullptr;     // sorted pane, plain text
    QTextEdit* TextArea3 = nullptr;     // saved list shown: unsorted text, read-only
    QTextEdit* TextArea5 = nullptr;     // saved list shown: sorted text, read-only
    platform::StagingPane* printarea = nullptr;  // hidden staging pane, styled text allowed
    QLabel* unsortedcount = nullptr;
    QLabel* sortedcount = nullptr;
    QLineEdit* sortedlisttitle = nullptr;
    QTabWidget* p = nullptr;            // tab 0 "Sorting List", tab 1 "Sorted List"
    QTableView* thelist = nullptr;      // columns: date stamp, title (editable), id (hidden)
    QPushButton* sharebtn = nullptr;    // tab 0
    QPushButton* sharebtn1 = nullptr;   // tab 1

    // The main window's button rules, re-applied after every change of the panes.
    std::function<void()> dobuttons;
    // Told when a command has just counted the source pane's lines, so that a
    // count the window put off for the same change need not run again.
    std::function<void()> sourceCounted;
};

} // namespace orvanel::documents
