// One toolbar item as a desktop toolbar shows it: the item's button, with the
// item's label under it. The label sets the item's width; it is never
// squeezed into the button.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace orvanel::shell {

class NSToolbarItemView : public QWidget {
    Q_OBJECT
public:
    // buttonRowHeight: the height of the toolbar's tallest button, so that
    // every item's label sits on the same line.
    NSToolbarItemView(QToolButton* button, const QString& label, int buttonRowHeight, QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }
    QLabel* label() const { return label_; }

protected:
    // A click on the label is a click on the item.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button_;
    QLabel* label_;
};

} // namespace orvanel::shell
