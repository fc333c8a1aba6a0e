/*
 * Builds a window's controls from rows in order: each is made on its container, or on the widget
 * placement.parentFor returns for it, then named, given its font and colours, and handed to
 * placement.place.
 */
#include "platform/qt/ControlTable.h"

#include "platform/qt/LayoutFont.h"

#include <QWidget>

namespace orvanel::platform {

void makeControls(const std::vector<ControlRow>& rows, const ControlPlacement& placement)
{
    for (const ControlRow& row : rows) {
        // The container member is read only now, so a member that an earlier row's control filled
        // in is already set.
        QWidget* container = row.container.widget();
        QWidget* control = row.make(placement.parentFor ? placement.parentFor(container) : container);
        control->setObjectName(QString::fromLatin1(row.name));
        if (row.font)
            control->setFont(layoutFont(row.font->pixelSize, row.font->bold, row.font->italic));
        setColours(control, row.colours);
        placement.place(row, control);
    }
}

void setColours(QWidget* control, const std::vector<RoleColour>& colours)
{
    if (colours.empty())
        return; // the palette stays the one it inherits
    QPalette palette = control->palette();
    // Each colour goes into all three groups, so an unfocused or disabled control shows the same
    // colour.
    for (const RoleColour& colour : colours)
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, colour.role, colour.colour);
    control->setPalette(palette);
}

} // namespace orvanel::platform
