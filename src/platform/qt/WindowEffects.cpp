#include "platform/qt/WindowEffects.h"

#include <QVariant>
#include <QWidget>

namespace orvanel::platform {

namespace {
bool patchInstalled = false;
constexpr const char* translucencyProperty = "orvanelTranslucency";
}

void makeTranslucent(QWidget* window, int material)
{
    if (window)
        window->setProperty(translucencyProperty, material);
}

int translucencyMaterial(const QWidget* window)
{
    if (!window)
        return -1;
    const QVariant value = window->property(translucencyProperty);
    return value.isValid() ? value.toInt() : -1;
}

void installAccessibilityPatch()
{
    patchInstalled = true;
}

bool accessibilityPatchInstalled()
{
    return patchInstalled;
}

} // namespace orvanel::platform
