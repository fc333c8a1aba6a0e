#include "platform/qt/WindowEffects.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#if defined(ORVANEL_HAVE_XCB) && QT_CONFIG(xcb)
#define ORVANEL_ASK_X11 1
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace orvanel::platform {

namespace {

constexpr const char* translucencyProperty = "orvanelTranslucency";
constexpr const char* backgroundName = "orvanelTranslucentBackground";

// Paints the window's own background, which Qt leaves out for a window with
// a translucent background, before the window paints anything else.
class TranslucentBackground : public QObject {
public:
    explicit TranslucentBackground(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QString::fromLatin1(backgroundName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            // The colour of the moment, so a switch of appearance follows.
            QColor colour = window_->palette().color(QPalette::Window);
            colour.setAlphaF(kTranslucentBackgroundAlpha);
            QPainter painter(window_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(window_->rect(), colour);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

#if defined(ORVANEL_ASK_X11)
// A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
bool x11CompositorRunning()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever made the name, so nobody owns it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}
#else
bool x11CompositorRunning() { return false; }
#endif

} // namespace

bool desktopComposites(const QString& platformName, const std::function<bool()>& x11CompositorRunning)
{
    if (platformName.startsWith(QLatin1String("wayland")) || platformName == QLatin1String("cocoa")
        || platformName == QLatin1String("windows"))
        return true;
    if (platformName == QLatin1String("xcb"))
        return x11CompositorRunning && x11CompositorRunning();
    return false;
}

bool desktopComposites() { return desktopComposites(QGuiApplication::platformName(), x11CompositorRunning); }

void makeTranslucent(QWidget* window, int material) { makeTranslucent(window, material, desktopComposites()); }

void makeTranslucent(QWidget* window, int material, bool composites)
{
    if (!window)
        return;
    window->setProperty(translucencyProperty, material);
    // Without a compositor a see-through background shows black or garbage;
    // and a window already made keeps the opaque surface it was made with.
    if (!composites || window->testAttribute(Qt::WA_WState_Created)
        || window->findChild<QObject*>(QString::fromLatin1(backgroundName), Qt::FindDirectChildrenOnly))
        return;
    window->setAttribute(Qt::WA_TranslucentBackground);
    new TranslucentBackground(window);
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
    // The macOS toolkit's screen-reader support needed a patch at start-up; Qt
    // brings its own bridge to the platform's accessibility, so there is nothing
    // to install and nothing a test could see.
}

} // namespace orvanel::platform
