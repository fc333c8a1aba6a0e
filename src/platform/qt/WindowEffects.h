// Window translucency and the accessibility patch of the macOS build. Neither
// has a counterpart here: each call is recorded (so a test can see it was
// made) and changes nothing on screen.
#pragma once

class QWidget;

namespace orvanel::platform {

// Records the material on the window (property "orvanelTranslucency").
void makeTranslucent(QWidget* window, int material);
int translucencyMaterial(const QWidget* window);  // -1 when never asked

void installAccessibilityPatch();
bool accessibilityPatchInstalled();

} // namespace orvanel::platform
