/*
 * Pushes the wait cursor as an application override while the object lives; destruction pops it.
 */
#include "platform/qt/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvanel::platform {

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace orvanel::platform
