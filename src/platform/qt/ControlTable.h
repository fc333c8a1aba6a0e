// A window's controls kept as data: one row per control as the layout gives
// it, made in order by one loop. Each row names its container by the window's
// member that holds it and keeps what it makes in another; code that works on
// the controls is given those members, never a name to look up.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace orvanel::platform {

// A font as the layout names it, turned into one by layoutFont().
struct FontFace {
    int pixelSize = 0; // 0: the desktop's standard size
    bool bold = false;
    bool italic = false;
};

// A palette colour a control keeps in every state (active, inactive, disabled).
struct RoleColour {
    QPalette::ColorRole role;
    QColor colour;
};

constexpr int noLockedEdges = 0; // the control keeps its rectangle
constexpr int noTabStop = -1;

// A row's container: the window's member that holds it, read when the row's
// control is made, so that a row can name a container an earlier row makes.
class Container {
public:
    template <class T>
    Container(T*& member)
        : widget_([&member]() -> QWidget* { return member; })
    {
        static_assert(std::is_base_of_v<QWidget, T>, "a container is a widget");
    }
    QWidget* widget() const { return widget_(); }

private:
    std::function<QWidget*()> widget_;
};

struct ControlRow {
    const char* name; // the control's object name (tests and screen readers read it)
    // Makes the control on the given parent: its kind, its texts and the
    // settings only its kind has.
    std::function<QWidget*(QWidget* parent)> make;
    Container container; // the window, a tab page or a panel
    QRect rect;          // in window coordinates
    int edges = noLockedEdges;
    int tabIndex = noTabStop;     // order among its container's tab stops
    std::optional<FontFace> font; // none: the control keeps the font it inherits
    std::vector<RoleColour> colours;
};

struct ControlPlacement {
    // The widget a container's controls are made on; none: the container itself.
    std::function<QWidget*(QWidget* container)> parentFor;
    // Puts a made control where its row says (geometry, anchoring, tab order).
    std::function<void(const ControlRow& row, QWidget* control)> place;
};

// Makes each row's control in order, names it, gives it its font and colours
// and has it placed; a later row may name an earlier one as its container.
void makeControls(const std::vector<ControlRow>& rows, const ControlPlacement& placement);

void setColours(QWidget* control, const std::vector<RoleColour>& colours);

} // namespace orvanel::platform
