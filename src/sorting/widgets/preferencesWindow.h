// The Preferences window: its controls hold the live sort options for the
// whole run. Made once at start-up, shown as a sheet of the main window and
// only ever hidden.
#pragma once

#include "platform/Services.h"
#include "sorting/SortOptions.h"

#include <QDialog>
#include <functional>

namespace orvanel::sorting {

class preferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit preferencesWindow(const platform::Services& services, QWidget* parent = nullptr);

    // The nine options as the controls hold them now.
    SortOptions options() const;
    // Puts the options into the controls (start-up loading).
    void setOptions(const SortOptions& options);

    // Recolours the six switches for the current appearance.
    void colortheme();

    // Shows the window as a sheet (window-modal) of the given window.
    void showAsSheet(QWidget* mainWindow);

    // Wired by the main window: "OK" stores the options before hiding;
    // "Empty Database" empties the saved lists.
    std::function<void()> Savesettings;
    std::function<void()> emptyDatabase;

private:
    struct Controls;
    Controls* controls_ = nullptr;  // owned by the widget tree
    platform::Services services_;
};

} // namespace orvanel::sorting
