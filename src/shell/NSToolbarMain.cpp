/*
 * Makes the main window's toolbar from a table of item rows. Looking up an identifier in itemTable
 * yields an NSToolbarItem with its label, tooltip and picture. Alongside it comes an
 * NSToolbarButton that passes the row's command to commands_.run. makeToolBar asks for one item
 * per default identifier, finds the tallest button, and wraps each button in an NSToolbarItemView
 * of that row height.
 */
#include "shell/NSToolbarMain.h"

#include "shell/AppImages.h"
#include "shell/NSToolbarItemView.h"

#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <algorithm>
#include <array>

namespace orvanel::shell {

namespace {

// One row per toolbar identifier. It holds the command its button runs, the button's object name,
// the texts, the picture's name and size, and whether the picture is tinted. It also holds the
// button's height before a picture enlarges it.
struct ItemRow {
    const char* identifier;
    ToolbarCommand command;
    const char* buttonClass;
    const char* label;
    const char* paletteLabel; // also the tooltip
    const char* picture;
    int imageSize;
    bool isTemplate;
    int buttonHeight;
};

// The factory's table; "quit" is answered but listed nowhere, so never shown.
// clang-format off
constexpr std::array<ItemRow, 10> itemTable{{
    {"loadlist", ToolbarCommand::LoadList, "NSToolbarLoadList", "Load List", "Load List", "loadlist", 18, true, 33},
    {"saveunsortedlist", ToolbarCommand::SaveUnsortedList, "NSToolbarSaveUnsortedList", "Save Unsorted List", "Save Unsorted List", "saveunsortedlist", 18, true, 33},
    {"ascendingsort", ToolbarCommand::AscendingSort, "NSToolbarAscendingSort", "Ascending Sort", "Ascending Sort", "ascendingsort", 18, true, 33},
    {"nosort", ToolbarCommand::NoSort, "NSToolbarNoSort", "No Sort", "No Sort", "nosort", 18, true, 33},
    {"descendingsort", ToolbarCommand::DescendingSort, "NSToolbarDescendingSort", "Descending Sort", "Descending Sort", "descendingsort", 18, true, 33},
    {"savesortedlist", ToolbarCommand::SaveSortedList, "NSToolbarSaveSortedList", "Save Sorted List", "Save Sorted List", "savesortedlist", 18, true, 33},
    {"clearbothlists", ToolbarCommand::ClearBothLists, "NSToolbarClearBothLists", "Clear Both List", "Clear Both List", "clearbothlists", 18, true, 33},
    {"preferences", ToolbarCommand::Preferences, "NSToolbarPreferences", "Preferences", "Preferences", "preferences", 18, true, 33},
    {"quit", ToolbarCommand::Quit, "NSToolbarQuit", "Quit", "Quit", "quit", 18, true, 33},
    {"standwithukraine", ToolbarCommand::StandWithUkraine, "NSToolbarUkraine", "#StandWIthUkraine", "#StandWithUkraine", "ukraine", 32, false, 23},
}};
// clang-format on

constexpr std::array<const char*, 9> shownItems{"loadlist",       "saveunsortedlist", "ascendingsort",
                                                "nosort",         "descendingsort",   "savesortedlist",
                                                "clearbothlists", "preferences",      "standwithukraine"};

} // namespace

NSToolbarButton::NSToolbarButton(QString className, QSize frame, std::function<void()> action)
    : className_(std::move(className))
    , frame_(frame)
    , action_(std::move(action))
{
    setObjectName(className_);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // The item's label is shown under the button, not on it; the text stays
    // for screen readers.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The frame is the least size; setPicture may enlarge the button but never shrinks it.
    setFixedSize(frame_);
    connect(this, &QToolButton::clicked, this, [this] { Event_Action(); });
}

void NSToolbarButton::setPicture(const QPixmap& picture, QSize size)
{
    setIcon(QIcon(picture));
    setIconSize(size);
    // The style draws the picture inside the button's frame line.
    const int frameLine = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button grows to hold the picture plus a frame line on each side. With an 18-pixel
    // picture and a frame line of 2, 22×22 fits inside 52×33, so 52×33 is kept.
    setFixedSize(frame_.expandedTo(size + QSize(2 * frameLine, 2 * frameLine)));
}

void NSToolbarButton::initStyleOption(QStyleOptionToolButton* option) const
{
    QToolButton::initStyleOption(option);
    // Puts the icon size that setPicture gave into the style option, whatever the base call set
    // there, so the picture is drawn at that size.
    option->iconSize = iconSize();
}

void NSToolbarButton::Event_Action()
{
    if (action_)
        action_();
}

NSToolbarMain::NSToolbarMain(Commands commands, QObject* parent)
    : QObject(parent)
    , commands_(std::move(commands))
{
    allowsUserCustomization = false;
    displayMode = 1; // icon and label
    sizeMode = 2;    // small
    // AllowEdit and ItemIdentifiers both take the nine shown identifiers, in toolbar order.
    for (const char* identifier : shownItems) {
        AllowEdit << QString::fromLatin1(identifier);
        ItemIdentifiers << QString::fromLatin1(identifier);
    }
}

// Deleting the toolbar also takes it out of the window. When no toolbar was made, toolBar_ is null
// and the delete does nothing.
NSToolbarMain::~NSToolbarMain()
{
    // The widget is not our child (it lives in the window); it goes with us.
    delete toolBar_;
}

NSToolbarItem* NSToolbarMain::Event_itemForItemIdentifier(const QString& identifier, bool)
{
    const ItemRow* row = nullptr;
    for (const ItemRow& candidate : itemTable) {
        // The lookup is linear and ignores case, so "LoadList" finds the "loadlist" row; an
        // unknown identifier gives null.
        if (identifier.compare(QLatin1String(candidate.identifier), Qt::CaseInsensitive) == 0) {
            row = &candidate;
            break;
        }
    }
    if (!row)
        return nullptr;

    const QString rowIdentifier = QString::fromLatin1(row->identifier);
    // The width is always 52 and the height comes from the row. The lambda captures a copy of run
    // with the command, so an empty run makes a click do nothing.
    auto* button = new NSToolbarButton(QString::fromLatin1(row->buttonClass), QSize(52, row->buttonHeight),
                                       [run = commands_.run, command = row->command] {
                                           if (run)
                                               run(command);
                                       });
    button->setParent(nullptr);
    auto* item = new NSToolbarItem(rowIdentifier);
    item->setParent(this);
    item->Label = QString::fromUtf8(row->label);
    item->PaletteLabel = QString::fromUtf8(row->paletteLabel);
    item->View = button;
    item->imageSize = QSize(row->imageSize, row->imageSize);
    QPixmap picture = commands_.picture ? commands_.picture(QString::fromLatin1(row->picture)) : QPixmap();
    if (!picture.isNull()) {
        // The picture is scaled to twice the item size (18 to 36 pixels) and marked with device
        // pixel ratio 2. It therefore shows at 18 logical pixels and stays sharp on double-density
        // screens.
        picture = picture.scaled(item->imageSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(2.0);
    }
    item->isTemplate = row->isTemplate;
    // Template pictures are tinted only when a colour source is given; the Ukraine row is not a
    // template and keeps its own colours.
    if (item->isTemplate && !picture.isNull() && commands_.templateColour)
        picture = images::tinted(picture, commands_.templateColour());
    item->Image = picture;
    item->ToolTip = QString::fromUtf8(row->paletteLabel);

    button->setText(item->Label);
    button->setToolTip(item->ToolTip);
    button->setPicture(item->Image, item->imageSize);

    myItems.push_back(item);
    myItems.push_back(button);
    // The buttons are owned here too, whether or not they end up on a toolbar.
    button->setParent(nullptr);
    // The connection ends if the button is deleted first, as happens when the toolbar holding it
    // goes, so no button is deleted twice.
    connect(this, &QObject::destroyed, button, [button] { delete button; });
    return item;
}

QToolBar* NSToolbarMain::makeToolBar(QWidget* window)
{
    // Later calls return the same toolbar, so its items and buttons are made only once.
    if (toolBar_)
        return toolBar_;
    toolBar_ = new QToolBar(window);
    toolBar_->setObjectName(QStringLiteral("MainToolbar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu); // no customising
    // With its view action disabled and its context menu blocked, the user cannot hide or
    // customise the toolbar.
    toolBar_->toggleViewAction()->setEnabled(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(18, 18));
    std::vector<NSToolbarItem*> items;
    int buttonRowHeight = 0;
    for (const QString& identifier : Event_toolbarDefaultItemIdentifiers()) {
        if (NSToolbarItem* item = Event_itemForItemIdentifier(identifier, true)) {
            items.push_back(item);
            // The row height is that of the tallest button after its picture was set, such as 33
            // for the 18-pixel items, so every label lines up.
            buttonRowHeight = std::max(buttonRowHeight, item->View->height());
        }
    }
    for (NSToolbarItem* item : items)
        toolBar_->addWidget(new NSToolbarItemView(item->View, item->Label, buttonRowHeight));
    return toolBar_;
}

} // namespace orvanel::shell
