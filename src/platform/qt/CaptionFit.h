// Captions laid out in boxes of a set size (labels, button texts) keep to
// their box: where the desktop's font is larger or wider than the one the
// layout was drawn for, a caption's face steps down instead of being cut.
#pragma once

#include <QList>

class QWidget;

namespace orvanel::platform {

// Steps the control's font down, a pixel at a time, until its text fits its
// box. Never grows the font, and stops at a smallest readable size.
void fitCaption(QWidget* control);

// Captions that are read together (a column of titles, a row of buttons) get
// one size: the largest at which each of them fits its own box.
void fitCaptions(const QList<QWidget*>& controls);

} // namespace orvanel::platform
