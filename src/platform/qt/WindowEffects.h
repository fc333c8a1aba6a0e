// Window translucency, and the accessibility patch of the macOS build (which
// has no counterpart here: the call is recorded and changes nothing).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orvanel::platform {

// How opaque a translucent window's own background is: enough that its
// controls stay readable over anything behind it.
constexpr double kTranslucentBackgroundAlpha = 0.84;

// Whether windows can let what lies behind them show through: on Wayland,
// macOS and Windows always; on X11 while a compositing manager runs;
// elsewhere (offscreen, a bare X server) never.
bool desktopComposites();
// The same decision for a given Qt platform name; x11CompositorRunning is
// asked only for X11.
bool desktopComposites(const QString& platformName, const std::function<bool()>& x11CompositorRunning);

// Gives the window a semi-opaque background in its palette's window colour,
// behind its opaque controls, where the desktop composites; elsewhere the
// window stays opaque. Call before the window is first shown (a window
// already on screen stays opaque). The material is recorded
// (property "orvanelTranslucency").
void makeTranslucent(QWidget* window, int material);
void makeTranslucent(QWidget* window, int material, bool composites);
int translucencyMaterial(const QWidget* window); // -1 when never asked

// Called once at start-up; Qt's own accessibility bridge needs no patch, so it does nothing.
void installAccessibilityPatch();

} // namespace orvanel::platform
