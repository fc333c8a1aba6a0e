// The "About Orvanel" window: shown modelessly, hidden by a mouse press inside it.
#pragma once

#include "platform/Services.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace orvanel::shell {

class aboutwindow : public QWidget {
    Q_OBJECT
public:
    explicit aboutwindow(const platform::Services& services, QWidget* parent = nullptr);

    // The About command: brings the open About window to the front, or makes
    // a new one when there is none (the first time, or after the user closed
    // it; closing deletes the window).
    static aboutwindow* showWindow(const platform::Services& services);

    // Our own page, opened from the link label.
    static QString webAddress();
    // "Orvanel v" and the long version text.
    static QString versionLine();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPicture(const QPixmap& picture);

    platform::Services services_;
    QLabel* ImageMBS1 = nullptr; // product picture
    QLabel* Label1 = nullptr;    // link label
    QLabel* Label3 = nullptr;    // notice line
    QLabel* Label4 = nullptr;    // name and version
};

} // namespace orvanel::shell
