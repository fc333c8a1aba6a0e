// A window's controls kept as data: one row per control as the layout gives
// it, made in order by one loop. The window says where a container's controls
// are made and how a made control is put in its place; code that works on the
// controls finds them by the names their rows give them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanel::platform {

// A font as the layout names it, turned into one by layoutFont().
struct FontFace {
    int pixelSize = 0;  // 0: the desktop's standard size
    bool bold = false;
    bool italic = false;
};

// A palette colour a control keeps in every state (active, inactive, disabled).
struct RoleColour {
    QPalette::ColorRole role;
    QColor colour;
};

constexpr int noLockedEdges = 0;  // the control keeps its rectangle
constexpr int noTabStop = -1;

struct ControlRow {
    const char* name;
    // Makes the control on the given parent: its kind, its texts and the
    // settings only its kind has.
    std::function<QWidget*(QWidget* parent)> make;
    const char* container;  // by name: the window, a tab page or a panel
    QRect rect;             // in window coordinates
    int edges = noLockedEdges;
    int tabIndex = noTabStop;        // order among its container's tab stops
    std::optional<FontFace> font;    // none: the control keeps the font it inherits
    std::vector<RoleColour> colours;
};

struct ControlPlacement {
    // The widget a container's controls are made on.
    std::function<QWidget*(const char* container)> parentFor;
    // Puts a made control where its row says (geometry, anchoring, tab order).
    std::function<void(const ControlRow& row, QWidget* control)> place;
};

// Makes each row's control in order, names it, gives it its font and colours
// and has it placed; a later row may name an earlier one as its container.
void makeControls(const std::vector<ControlRow>& rows, const ControlPlacement& placement);

void setColours(QWidget* control, const std::vector<RoleColour>& colours);

// The control made under a row's name inside the window, of the kind asked
// for. A window without it is a mistake in the program, so it throws.
template <class T>
T* controlNamed(const QWidget* window, const char* name)
{
    if (T* control = window->findChild<T*>(QString::fromLatin1(name)))
        return control;
    throw std::logic_error(std::string("the window has no control ") + name + " of the kind asked for");
}

} // namespace orvanel::platform
