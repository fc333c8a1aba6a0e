/*
 * Wraps a toolbar button and its label in a fixed-size column. The button is moved into a row of
 * the given height and centred there, and an event filter on the label forwards a left click to
 * the button.
 */
#include "shell/NSToolbarItemView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvanel::shell {

NSToolbarItemView::NSToolbarItemView(QToolButton* button, const QString& label, int buttonRowHeight, QWidget* parent)
    : QWidget(parent)
    , button_(button)
    , label_(new QLabel(label, this))
{
    setObjectName(button->objectName() + QStringLiteral("Item"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);

    // The button keeps its own size, centred in a row as tall as the
    // toolbar's tallest button.
    auto* buttonRow = new QWidget(this);
    buttonRow->setFixedHeight(buttonRowHeight);
    auto* buttonRowLayout = new QVBoxLayout(buttonRow);
    buttonRowLayout->setContentsMargins(0, 0, 0, 0);
    // Reparenting moves the button out of wherever it was, so from here on it is deleted along
    // with this item.
    button->setParent(buttonRow);
    buttonRowLayout->addWidget(button, 0, Qt::AlignCenter);
    column->addWidget(buttonRow);

    label_->setObjectName(button->objectName() + QStringLiteral("Label"));
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setWordWrap(false);
    label_->setToolTip(button->toolTip());
    label_->installEventFilter(this);
    column->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool NSToolbarItemView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        // Only a left-button release still inside the label counts, so a press dragged off the
        // label clicks nothing. A counted release is consumed.
        if (release->button() == Qt::LeftButton && label_->rect().contains(release->position().toPoint())) {
            button_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvanel::shell
