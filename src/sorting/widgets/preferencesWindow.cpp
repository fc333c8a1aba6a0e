#include "preferencesWindow.h"

#include "CustomSwitch.h"
#include "platform/Appearance.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/TextAreaSpellChecker.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/ControlTable.h"
#include "platform/qt/LayoutFont.h"
#include "platform/qt/WindowEffects.h"
#include "sorting/EntryFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanel::sorting {

namespace {

const QColor kOffColour(0x41, 0x41, 0x41);
const QColor kFallbackAccent(0x00, 0x80, 0x80);

using platform::FontFace;
using platform::noLockedEdges;
using platform::noTabStop;
using Maker = std::function<QWidget*(QWidget* parent)>;

const FontFace tabFace{13, true};
const FontFace titleFace{0, true};
const FontFace descriptionFace{11};
const FontFace switchFace{13};
const FontFace fieldFace{0};

// Where a control shows: on one of the three tab pages, or on the window
// whichever tab is in front. A page's number is its tab's.
enum Tab { SettingsTab = 0, PrefixTab = 1, DatabaseTab = 2, OnWindow = -1 };

// The kinds of control the layout uses. Each makes its control on the
// window, with its texts and what only its kind sets.

// The tab panel and its pages, in tab order; each page is also named by its caption.
Maker tabPanel(QTabWidget*& slot, std::array<QWidget*, 3>& pages)
{
    return [&slot, &pages](QWidget* parent) {
        slot = new QTabWidget(parent);
        slot->setFocusPolicy(Qt::TabFocus);
        const char* const captions[] = {"Settings", "Ignore Prefix List", "Database"};
        for (int tab : {SettingsTab, PrefixTab, DatabaseTab}) {
            pages[tab] = new QWidget;
            pages[tab]->setObjectName(QString::fromLatin1(captions[tab]));
            slot->addTab(pages[tab], QString::fromLatin1(captions[tab]));
        }
        return slot;
    };
}

Maker title(QLabel*& slot, const char* text)
{
    return [&slot, text](QWidget* parent) {
        slot = new QLabel(QString::fromUtf8(text), parent);
        slot->setWordWrap(false);
        // Drawn without a fill of their own: the labels sit on the tab page,
        // whose background differs from the window's in many styles.
        slot->setAutoFillBackground(false);
        slot->setForegroundRole(QPalette::WindowText);
        return slot;
    };
}

Maker description(QLabel*& slot, const char* text)
{
    return [&slot, text](QWidget* parent) {
        slot = new QLabel(QString::fromUtf8(text), parent);
        slot->setWordWrap(true);
        slot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        slot->setAutoFillBackground(false); // transparent
        return slot;
    };
}

Maker optionSwitch(CustomSwitch*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new CustomSwitch(parent);
        slot->setTexts(QStringLiteral("Yes"), QStringLiteral("No"));
        slot->setOffColor(kOffColour);
        slot->setButtonColor(Qt::black);
        slot->setFocusPolicy(Qt::NoFocus); // switches do not take the keyboard focus
        return slot;
    };
}

Maker popup(QComboBox*& slot, const QStringList& rows)
{
    return [&slot, rows](QWidget* parent) {
        slot = new QComboBox(parent);
        slot->addItems(rows);
        return slot;
    };
}

Maker pushButton(QPushButton*& slot, const char* text)
{
    return [&slot, text](QWidget* parent) {
        slot = new QPushButton(QString::fromUtf8(text), parent);
        // Neither Return nor Escape presses a button of this window.
        slot->setAutoDefault(false);
        slot->setDefault(false);
        return slot;
    };
}

// A list pane: it holds the list exactly, carriage returns included, wraps
// at its width and lets Tab move on to the next control.
Maker prefixList(platform::ListPane*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new platform::ListPane(parent);
        slot->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return slot;
    };
}

// The "Sort By" line is laid out, but stays disabled and is never shown:
// its controls are made, kept and stored.
Maker neverShown(Maker make)
{
    return [make = std::move(make)](QWidget* parent) {
        QWidget* control = make(parent);
        control->setEnabled(false);
        return control;
    };
}

// A label of an option: where the layout makes it, its name, text and rectangle.
struct Caption {
    int place = 0; // 0: the option has none
    const char* name = nullptr;
    const char* text = nullptr;
    QRect rect;
    std::optional<Tab> shownOn = std::nullopt; // none: the option's page
};

// One option a row: the control that holds it, named by the option's key
// (optionFields says where SortOptions keeps it, and so its kind and its
// default), the title on its line and the description below. A place is a
// control's row in the layout's table: the window makes its controls in that
// order, which is also the order it stacks them and tabs through them.
struct OptionRow {
    const char* key;
    Tab page;
    int place;
    QRect rect;
    Caption title;
    Caption description;
    bool shown = true; // false: made, kept and stored, but never shown or enabled
};

// clang-format off
const OptionRow optionRows[] = {
    // key, page, place, rectangle; title; description
    {"smartsort", SettingsTab, 3, {206, 55, 100, 20},
     {2, "Label1", "Enable Smart Sort", {26, 55, 116, 20}},
     {7, "Label4", "Treat Non-Padded Numbers as Equal to Padded Numbers (ie Sort 10 1 5 to 1 5 10)",
      {29, 73, 542, 20}}},
    {"addalphaheader", SettingsTab, 6, {206, 94, 100, 20},
     {5, "Label3", "Add Alphabetical Headers", {26, 94, 175, 20}},
     {4, "Label2", "Group and Add Alphabetic Headers to Each Group. Will Not Work with No Sort Option",
      {29, 112, 542, 19}}},
    {"groupnumbers", SettingsTab, 12, {206, 134, 100, 20},
     {11, "Label5", "Group 0-9 Together", {26, 134, 163, 20}},
     {13, "Label6", "Group All Numbers as a Single Group. This option is disabled when No Sort Option is Used",
      {29, 152, 542, 19}}},
    {"checkdups", SettingsTab, 15, {206, 173, 100, 20},
     {14, "Label7", "Remove Duplicates", {26, 173, 163, 20}},
     {16, "Label8", "Remove All Duplicate Entries", {29, 191, 542, 19}}},
    {"addindexno", SettingsTab, 18, {206, 212, 100, 20},
     {17, "Label9", "Add Index Number", {26, 212, 163, 20}},
     {19, "Label10", "Add Index Number (eg 1. text) to Each Entry", {29, 230, 542, 19}}},
    {"casechange", SettingsTab, 22, {206, 251, 351, 20},
     {20, "Label11", "Case Change", {26, 252, 163, 20}},
     {21, "Label12", "Change the Case of All the Entries", {29, 270, 542, 19}}},
    {"accentsort", SettingsTab, 25, {206, 294, 100, 20},
     {24, "Label15", "Accented Character Sort", {26, 294, 180, 20}},
     {26, "Label16", "Sort Accented Characters Natively such as À Œ", {29, 314, 542, 20}}},
    {"ignoreprefix", PrefixTab, 8, {17, 38, 565, 311}, {}, {}},
    {"spiltby", SettingsTab, 9, {455, 340, 116, 18},
     {27, "Label13", "Sort By", {394, 328, 163, 20}},
     {29, "Label14", "Treat Each Entry as a Line or Paragraph", {370, 362, 542, 19}, OnWindow},
     false},
};
// clang-format on

const OptionField& fieldFor(const char* key)
{
    for (const OptionField& field : optionFields) {
        if (qstrcmp(field.key, key) == 0)
            return field;
    }
    throw std::logic_error(std::string("no stored setting ") + key);
}

} // namespace

struct preferencesWindow::Controls {
    QWidget* window = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    std::array<QWidget*, 3> pages{}; // by Tab
    QPushButton* PushButton2 = nullptr;
    QPushButton* emptydatabase = nullptr;
    QPushButton* PushButton1 = nullptr;

    // The controls of each option, in the order of optionRows; the one that
    // holds it is of the kind its field asks for.
    struct Option {
        const OptionRow* row = nullptr;
        const OptionField* field = nullptr;
        CustomSwitch* onOff = nullptr;
        QComboBox* popup = nullptr;
        platform::ListPane* list = nullptr;
        QLabel* title = nullptr;
        QLabel* description = nullptr;

        QWidget* control() const
        {
            return onOff ? static_cast<QWidget*>(onOff) : popup ? static_cast<QWidget*>(popup) : list;
        }
    };
    std::vector<Option> options;
    // The prefix list, which "Clear List" empties and the sort's lookups rewrite.
    platform::ListPane* ignoreprefix = nullptr;

    // Every control is a child of the window at the layout's window
    // coordinates; a tab's controls are shown while their tab is in front.
    struct Placed {
        QWidget* widget;
        int tab;
        bool shown; // false for the "Sort By" line
    };
    std::vector<Placed> placed;

    // Where a control of that tab is shown: its page, or the window.
    QWidget*& container(Tab tab) { return tab == OnWindow ? window : pages[size_t(tab)]; }
};

preferencesWindow::preferencesWindow(const platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , controls_(new Controls)
    , services_(services)
{
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    // A sheet on macOS; elsewhere a dialog. Title only: no close, minimise,
    // maximise or full-screen button.
#ifdef Q_OS_MACOS
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
#else
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
#endif
    setFixedSize(600, 426);
    setSizeGripEnabled(false);

    createControls();
    openControls();
    platform::TextAreaSpellChecker::attach(controls_->ignoreprefix, services_);

    // The window's own open: translucent, then the switch colours.
    platform::makeTranslucent(this, 3);
    colortheme();
}

preferencesWindow::~preferencesWindow() { delete controls_; }

void preferencesWindow::createControls()
{
    Controls& c = *controls_;
    c.window = this;
    // Each control with its place in the layout's table: the window's own
    // controls here, the options' from their rows.
    // Each row also keeps the tab it is shown on and whether it is shown at all.
    struct Row {
        int place;
        platform::ControlRow row;
        Tab tab;
        bool shown = true;
    };
    // clang-format off
    std::vector<Row> rows = {
        // place; name, kind, container, rectangle, locked edges, tab index, font, colours; tab
        {1, {"TabPanel1", tabPanel(c.TabPanel1, c.pages), c.container(OnWindow), {9, 0, 582, 381}, noLockedEdges,
             noTabStop, tabFace, {}}, OnWindow},
        {10, {"PushButton2", pushButton(c.PushButton2, "Clear List"), c.container(PrefixTab), {260, 352, 80, 20},
              noLockedEdges, noTabStop, std::nullopt, {}}, PrefixTab},
        {23, {"emptydatabase", pushButton(c.emptydatabase, "Empty Database"), c.container(DatabaseTab),
              {194, 119, 203, 20}, noLockedEdges, noTabStop, std::nullopt, {}}, DatabaseTab},
        {28, {"PushButton1", pushButton(c.PushButton1, "OK"), c.container(OnWindow), {260, 393, 80, 20},
              noLockedEdges, noTabStop, std::nullopt, {}}, OnWindow},
    };
    // clang-format on
    c.options.resize(std::size(optionRows));
    for (size_t i = 0; i < std::size(optionRows); ++i) {
        const OptionRow& row = optionRows[i];
        Controls::Option& option = c.options[i];
        option.row = &row;
        option.field = &fieldFor(row.key);
        auto kept = [&row](Maker make) { return row.shown ? make : neverShown(std::move(make)); };
        const OptionField& field = *option.field;
        const Maker control = field.on    ? optionSwitch(option.onOff)
                              : field.row ? popup(option.popup, field.rows())
                                          : prefixList(option.list);
        const FontFace& face = field.on ? switchFace : fieldFace;
        rows.push_back({row.place,
                        {row.key, kept(control), c.container(row.page), row.rect, noLockedEdges, noTabStop, face, {}},
                        row.page,
                        row.shown});
        auto addCaption = [&](const Caption& caption, const Maker& make, const FontFace& face) {
            if (caption.place == 0)
                return;
            const Tab shownOn = caption.shownOn.value_or(row.page);
            rows.push_back(
                {caption.place,
                 {caption.name, kept(make), c.container(shownOn), caption.rect, noLockedEdges, noTabStop, face, {}},
                 shownOn,
                 row.shown});
        };
        addCaption(row.title, title(option.title, row.title.text), titleFace);
        addCaption(row.description, description(option.description, row.description.text), descriptionFace);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.place < b.place; });
    std::vector<platform::ControlRow> inOrder;
    for (Row& row : rows)
        inOrder.push_back(std::move(row.row));

    // A row's container is the tab page that shows the control; its Qt
    // parent is always the window.
    platform::ControlPlacement placement;
    placement.parentFor = [this](QWidget*) -> QWidget* { return this; };
    // Controls are placed in the rows' order.
    size_t placing = 0;
    placement.place = [&c, &rows, &placing](const platform::ControlRow& row, QWidget* control) {
        control->setGeometry(row.rect);
        const Row& made = rows[placing++];
        if (control != c.TabPanel1)
            c.placed.push_back({control, made.tab, made.shown});
    };
    platform::makeControls(inOrder, placement);
    for (const Controls::Option& option : c.options) {
        if (option.list)
            c.ignoreprefix = option.list;
    }
    setOptions(SortOptions{}); // each control starts at its option's default

    // Screen readers name each control after the title on its line. A
    // title's box runs from where it starts to a small gap before its control,
    // so that a longer title never touches it. The titles shown are read as
    // one column and keep one size; so do the descriptions.
    constexpr int gapBeforeControl = 8;
    QList<QWidget*> titles, descriptions;
    for (const Controls::Option& option : c.options) {
        if (option.title)
            option.control()->setAccessibleName(option.title->text());
        if (!option.row->shown) {
            for (QLabel* label : {option.title, option.description})
                if (label)
                    platform::fitCaption(label);
            continue;
        }
        if (option.title) {
            option.title->resize(option.control()->x() - gapBeforeControl - option.title->x(), option.title->height());
            titles << option.title;
        }
        if (option.description)
            descriptions << option.description;
    }
    platform::fitCaptions(titles);
    platform::fitCaptions(descriptions);

    connect(c.TabPanel1, &QTabWidget::currentChanged, this, &preferencesWindow::showTab);
    c.TabPanel1->setCurrentIndex(SettingsTab);
    showTab(SettingsTab);

    connect(c.PushButton2, &QPushButton::clicked, this, [this] {
        controls_->ignoreprefix->clear(); // stored at the next save, not now
    });
    connect(c.PushButton1, &QPushButton::clicked, this, [this] {
        // The window stays up when the options could not be stored.
        if (!Savesettings
            || platform::runGuarded(Savesettings, services_.dialogs,
                                    QStringLiteral("Orvanel could not store the preferences.")))
            hide();
    });
    connect(c.emptydatabase, &QPushButton::clicked, this, [this] {
        if (emptyDatabase)
            platform::runGuarded(emptyDatabase, services_.dialogs,
                                 QStringLiteral("Orvanel could not empty the database."));
    });
}

// Runs once, after every control exists: the three buttons get the layout's
// bold 14-point face.
void preferencesWindow::openControls()
{
    Controls& c = *controls_;
    for (QPushButton* button : {c.PushButton2, c.emptydatabase, c.PushButton1})
        button->setFont(platform::layoutFont(14, true));
    platform::fitCaptions({c.PushButton2, c.emptydatabase, c.PushButton1});
}

void preferencesWindow::showTab(int index)
{
    for (const auto& placed : controls_->placed) {
        if (placed.tab == OnWindow)
            placed.widget->setVisible(placed.shown);
        else
            placed.widget->setVisible(placed.shown && placed.tab == index);
        placed.widget->raise();
    }
}

SortOptions preferencesWindow::options() const
{
    SortOptions o;
    for (const Controls::Option& option : controls_->options) {
        const OptionField& field = *option.field;
        if (field.on)
            o.*field.on = option.onOff->value();
        else if (field.row)
            o.*field.row = option.popup->currentIndex();
        else
            o.*field.text = option.list->text();
    }
    return o;
}

void preferencesWindow::setOptions(const SortOptions& o)
{
    for (const Controls::Option& option : controls_->options) {
        const OptionField& field = *option.field;
        if (field.on) {
            option.onOff->setValue(o.*field.on);
        } else if (field.row) {
            // The sort needs one of the case rows selected, so a row number the
            // pop-up does not have falls back to its first row.
            const int row = o.*field.row;
            option.popup->setCurrentIndex(row >= 0 && row < option.popup->count() ? row : 0);
        } else {
            option.list->setText(o.*field.text);
        }
    }
}

void preferencesWindow::prefixesLookedUp()
{
    platform::ListPane& pane = *controls_->ignoreprefix;
    const QString now = pane.text();
    const QString normalised = normalisePrefixText(now);
    if (normalised != now)
        pane.setText(normalised);
}

QColor preferencesWindow::accentColour()
{
    // Qt 6.4 has no accent role; the palette's highlight is the desktop's
    // choice of emphasis colour and stands in for it.
    const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return highlight.isValid() ? highlight : kFallbackAccent;
}

bool preferencesWindow::appearanceIsDark() const
{
    if (services_.appearance)
        return services_.appearance->isDark();
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void preferencesWindow::colortheme()
{
    const QColor colour = appearanceIsDark() ? accentColour() : QColor(Qt::black);
    for (const Controls::Option& option : controls_->options) {
        if (option.onOff)
            option.onOff->setButtonColor(colour);
    }
}

void preferencesWindow::showAsSheet(QWidget* mainWindow)
{
    if (mainWindow && parentWidget() != mainWindow) {
        const Qt::WindowFlags flags = windowFlags();
        setParent(mainWindow, flags);
    }
    setWindowModality(Qt::WindowModal);
    if (mainWindow) {
        // Where a sheet hangs: centred under the main window's title.
        const QRect frame = mainWindow->geometry();
        move(frame.x() + (frame.width() - width()) / 2, frame.y());
    }
    show();
    raise();
    activateWindow();
}

void preferencesWindow::reject() {}

} // namespace orvanel::sorting
