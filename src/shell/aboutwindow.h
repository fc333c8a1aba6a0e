// The "About Orvanel" window: shown modelessly, hidden by a mouse press inside it.
#pragma once

#include "platform/Services.h"

#include <QWidget>

namespace orvanel::shell {

class aboutwindow : public QWidget {
    Q_OBJECT
public:
    explicit aboutwindow(const platform::Services& services, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::Services services_;
};

} // namespace orvanel::shell
