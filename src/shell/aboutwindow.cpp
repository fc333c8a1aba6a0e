#include "aboutwindow.h"

#include "AppImages.h"
#include "Version.h"
#include "platform/Desktop.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/LayoutFont.h"
#include "platform/qt/WindowEffects.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace orvanel::shell {

namespace {

const QSize kWindowSize(272, 313);
const QRect kImageWell(8, 7, 254, 231);

QLabel* centredLabel(QWidget* parent, const char* name, QRect geometry, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(platform::layoutFont(pixelSize, true));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(false);
    return label;
}

QPointer<aboutwindow>& openWindow()
{
    static QPointer<aboutwindow> window;
    return window;
}

} // namespace

QString aboutwindow::webAddress() { return QStringLiteral("https://pellacor.example/orvanel/"); }

QString aboutwindow::versionLine()
{
    // The same long version the main window's title carries.
    return QStringLiteral("Orvanel v") + version::LongVersion();
}

aboutwindow::aboutwindow(const platform::Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , services_(services)
{
    setObjectName(QStringLiteral("aboutwindow"));
    setWindowTitle(QStringLiteral("About Orvanel"));
    setFixedSize(kWindowSize);

    // Controls in the order the window is laid out.
    ImageMBS1 = new QLabel(this);
    ImageMBS1->setObjectName(QStringLiteral("ImageMBS1"));
    ImageMBS1->setGeometry(kImageWell);
    ImageMBS1->setAlignment(Qt::AlignCenter);
    ImageMBS1->setFrameShape(QFrame::NoFrame);
    setPicture(images::orvanel());

    Label1 = centredLabel(this, "Label1", {0, 293, 272, 20}, 11);
    Label1->setText(QStringLiteral("pellacor.example/orvanel"));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Label1->setFocusPolicy(Qt::StrongFocus);
    Label1->setToolTip(webAddress());
    Label1->installEventFilter(this);

    Label3 = centredLabel(this, "Label3", {0, 273, 272, 20}, 11);
    Label4 = centredLabel(this, "Label4", {0, 238, 272, 20}, 14);
    Label4->setText(QStringLiteral("Orvanel"));

    // What the controls do when the window opens.
    Label4->setText(versionLine());
    // The year is read once: a window kept open over New Year keeps the old one.
    Label3->setText(QStringLiteral("\u00A9 2019-%1 Pellacor Software").arg(QDate::currentDate().year()));

    for (QLabel* label : {Label1, Label3, Label4})
        platform::fitCaption(label);

    platform::makeTranslucent(this, 8);
}

void aboutwindow::setPicture(const QPixmap& picture)
{
    if (picture.isNull()) {
        ImageMBS1->clear();
        return;
    }
    // Scaled down to fit the well, keeping its proportions; never scaled up.
    const QSizeF natural = picture.deviceIndependentSize();
    if (natural.width() <= kImageWell.width() && natural.height() <= kImageWell.height()) {
        ImageMBS1->setPixmap(picture);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const qreal factor = std::min(kImageWell.width() / natural.width(), kImageWell.height() / natural.height());
    const int targetWidth = qRound(natural.width() * factor * ratio);
    QPixmap scaled = picture.scaledToWidth(targetWidth, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    ImageMBS1->setPixmap(scaled);
}

aboutwindow* aboutwindow::showWindow(const platform::Services& services)
{
    QPointer<aboutwindow>& window = openWindow();
    if (!window) {
        window = new aboutwindow(services);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window->move(area.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void aboutwindow::mousePressEvent(QMouseEvent* event)
{
    // Hidden, not closed: the next About shows this same window again.
    hide();
    event->ignore();
}

bool aboutwindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any key while the link label has the focus opens our page; the key
    // still goes on to the label. A key held down counts once: its repeats
    // would open the page again and again.
    if (watched == Label1 && event->type() == QEvent::KeyPress && services_.desktop
        && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock: break; // a modifier alone is not a key press of its own
        default: services_.desktop->openWebAddress(webAddress());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvanel::shell
