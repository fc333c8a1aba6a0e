// The Preferences window: its controls hold the live sort options for the
// whole run. Made once at start-up, shown as a sheet of the main window and
// only ever hidden.
#pragma once

#include "platform/Services.h"
#include "sorting/SortOptions.h"

#include <QColor>
#include <QDialog>
#include <functional>

namespace orvanel::sorting {

class preferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit preferencesWindow(const platform::Services& services, QWidget* parent = nullptr);
    ~preferencesWindow() override;

    // The options as the controls hold them now, spiltby's hidden pop-up included.
    SortOptions options() const;
    // Puts the options into the controls (start-up loading). A row number
    // outside its pop-up selects the pop-up's first row.
    void setOptions(const SortOptions& options);

    // A sort has looked up prefixes: from now on the prefix list holds line
    // feeds where it held carriage returns, on screen and when stored.
    void prefixesLookedUp();

    // Recolours the six switches for the current appearance.
    void colortheme();
    // The on colour the switches get in the dark appearance: the desktop's
    // accent colour, or teal when the desktop gives none.
    static QColor accentColour();

    // Shows the window as a sheet (window-modal) of the given window. Returns
    // at once; the window stays up until "OK".
    void showAsSheet(QWidget* mainWindow);

    // Wired by the main window: "OK" stores the options before hiding;
    // "Empty Database" empties the saved lists.
    std::function<void()> Savesettings;
    std::function<void()> emptyDatabase;

public slots:
    // The only way out is "OK": Escape and the window manager's close request
    // land here and are refused.
    void reject() override;

private:
    void createControls();
    void openControls();
    void showTab(int index);
    bool appearanceIsDark() const;

    struct Controls;
    Controls* controls_ = nullptr; // owned by this window
    platform::Services services_;
};

} // namespace orvanel::sorting
