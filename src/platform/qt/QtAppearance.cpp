#include "platform/qt/QtAppearance.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace orvanel::platform {

QtAppearance::QtAppearance(QObject* parent)
    : QObject(parent)
    , dark_(isDarkPalette(QApplication::palette()))
{
    qApp->installEventFilter(this);
}

QtAppearance::~QtAppearance()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool QtAppearance::isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window).lightness()
           < palette.color(QPalette::Active, QPalette::WindowText).lightness();
}

bool QtAppearance::isDark() const { return isDarkPalette(QApplication::palette()); }

void QtAppearance::onChange(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

bool QtAppearance::eventFilter(QObject* watched, QEvent* event)
{
    // The application object hears of palette changes; a theme change reaches
    // the windows and ends in a palette change too, but check it either way.
    if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        recheck();
    return QObject::eventFilter(watched, event);
}

void QtAppearance::recheck()
{
    const bool dark = isDark();
    if (dark == dark_)
        return;
    dark_ = dark;
    // A copy: a handler may add another.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        handler();
}

} // namespace orvanel::platform
