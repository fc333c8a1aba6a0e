// The main window's toolbar: nine items in a fixed order, each a button with
// an icon and a label. A new toolbar object is made at every activation of
// the main window; it owns every item and button its factory made.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <vector>

#include <QToolBar>

namespace orvanel::shell {

// What a toolbar item's button runs on the main window, one for each item.
enum class ToolbarCommand {
    LoadList,
    SaveUnsortedList,
    AscendingSort,
    NoSort,
    DescendingSort,
    SaveSortedList,
    ClearBothLists,
    Preferences,
    Quit,
    StandWithUkraine,
};

// One button class per command; the button runs its command when clicked.
// It is as large as its frame, or as its picture where that is larger, and
// draws its picture at the item's image size, not at the toolbar's.
class NSToolbarButton : public QToolButton {
    Q_OBJECT
public:
    NSToolbarButton(QString className, QSize frame, std::function<void()> action);
    QString className() const { return className_; }
    QSize frame() const { return frame_; }
    int bezelStyle = 11;
    // The command; runs on a click.
    void Event_Action();
    // The picture and its size; the button grows to hold a larger picture whole.
    void setPicture(const QPixmap& picture, QSize size);

protected:
    // QToolButton takes the icon size of the toolbar it sits on; the item's
    // own image size wins here.
    void initStyleOption(QStyleOptionToolButton* option) const override;

private:
    QString className_;
    QSize frame_;
    std::function<void()> action_;
};

class NSToolbarItem : public QObject {
    Q_OBJECT
public:
    explicit NSToolbarItem(QString identifier)
        : identifier_(std::move(identifier))
    {
    }
    QString identifier() const { return identifier_; }
    QString Label;
    QString PaletteLabel;
    QString ToolTip;
    QPixmap Image; // already at imageSize
    QSize imageSize;
    bool isTemplate = false;
    NSToolbarButton* View = nullptr;

private:
    QString identifier_;
};

class NSToolbarMain : public QObject {
    Q_OBJECT
public:
    // What the buttons run, on the main window.
    struct Commands {
        std::function<void(ToolbarCommand command)> run; // the command of an item
        std::function<QPixmap(const QString& pictureName)> picture;
        std::function<QColor()> templateColour; // tint of template images
    };

    explicit NSToolbarMain(Commands commands, QObject* parent = nullptr);
    ~NSToolbarMain() override;

    QString identifier() const { return QStringLiteral("my_application_mainToolbar"); }
    bool allowsUserCustomization = true;
    int displayMode = 0;
    int sizeMode = 0;

    QStringList AllowEdit;
    QStringList ItemIdentifiers;
    std::vector<QObject*> myItems; // each item followed by its button

    // Null for an identifier outside the item table (compared ignoring case).
    NSToolbarItem* Event_itemForItemIdentifier(const QString& identifier, bool willBeInserted);
    const QStringList& Event_toolbarAllowedItemIdentifiers() const { return AllowEdit; }
    const QStringList& Event_toolbarDefaultItemIdentifiers() const { return ItemIdentifiers; }

    // Builds the widget that shows the default items (made once per toolbar).
    QToolBar* makeToolBar(QWidget* window);
    QToolBar* toolBar() const { return toolBar_; }

private:
    Commands commands_;
    QPointer<QToolBar> toolBar_;
};

} // namespace orvanel::shell
