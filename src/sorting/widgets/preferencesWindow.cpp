#include "preferencesWindow.h"

#include "CustomSwitch.h"
#include "platform/Appearance.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/ControlTable.h"
#include "platform/qt/LayoutFont.h"
#include "platform/pane/ListPane.h"
#include "platform/qt/TextAreaSpellChecker.h"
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
#include <QVariant>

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

// Containers by name: the window itself and its three tab pages.
const char* const onWindow = "preferencesWindow";
const char* const settingsPage = "Settings";
const char* const prefixPage = "Ignore Prefix List";
const char* const databasePage = "Database";

// The kinds of control the layout uses. Each makes its control on the
// window, with its texts and what only its kind sets.

Maker tabPanel(QTabWidget*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new QTabWidget(parent);
        slot->setFocusPolicy(Qt::TabFocus);
        for (const char* page : {settingsPage, prefixPage, databasePage}) {
            auto* widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(page));
            slot->addTab(widget, QString::fromLatin1(page));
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
        slot->setAutoFillBackground(false);  // transparent
        return slot;
    };
}

Maker optionSwitch(CustomSwitch*& slot, bool on)
{
    return [&slot, on](QWidget* parent) {
        slot = new CustomSwitch(parent);
        slot->setTexts(QStringLiteral("Yes"), QStringLiteral("No"));
        slot->setOffColor(kOffColour);
        slot->setButtonColor(Qt::black);
        slot->setValue(on);
        slot->setFocusPolicy(Qt::NoFocus);  // switches do not take the keyboard focus
        return slot;
    };
}

Maker popup(QComboBox*& slot, const QStringList& rows)
{
    return [&slot, rows](QWidget* parent) {
        slot = new QComboBox(parent);
        slot->addItems(rows);
        slot->setCurrentIndex(0);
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
// at its width and lets Tab move on to the next control. Its scroll bar
// stays: the pane sets its scroll range without telling the scroll area, so
// a bar shown only as needed would not follow the list until a resize.
Maker prefixList(platform::ListPane*& slot)
{
    return [&slot](QWidget* parent) {
        slot = new platform::ListPane(parent);
        slot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return slot;
    };
}

// The prefix list as the options hold it: exactly as the program set it or,
// once the user has edited it, with every line end a line feed (what Return
// types), so that an edited list is not stored with a mix of line ends.
QString prefixText(const platform::ListPane& pane)
{
    if (!pane.isUndoAvailable() && !pane.isRedoAvailable())
        return pane.text();
    QString text = pane.text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

// The "Sort By" line is laid out, but stays disabled and is never shown.
// Marks a control that is made, kept and stored but never shown.
constexpr const char* kNeverShown = "orvanel.neverShown";

Maker neverShown(Maker make)
{
    return [make = std::move(make)](QWidget* parent) {
        QWidget* control = make(parent);
        control->setEnabled(false);
        control->setProperty(kNeverShown, true);
        return control;
    };
}

enum Tab { SettingsTab = 0, PrefixTab = 1, DatabaseTab = 2, OnWindow = -1 };

} // namespace

struct preferencesWindow::Controls {
    QTabWidget* TabPanel1 = nullptr;
    QLabel* Label1 = nullptr;
    CustomSwitch* smartsort = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    CustomSwitch* addalphaheader = nullptr;
    QLabel* Label4 = nullptr;
    platform::ListPane* ignoreprefix = nullptr;
    QComboBox* spiltby = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* Label5 = nullptr;
    CustomSwitch* groupnumbers = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    CustomSwitch* checkdups = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    CustomSwitch* addindexno = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* casechange = nullptr;
    QPushButton* emptydatabase = nullptr;
    QLabel* Label15 = nullptr;
    CustomSwitch* accentsort = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* Label14 = nullptr;

    // Every control is a child of the window at the layout's window
    // coordinates; a tab's controls are shown while their tab is in front.
    struct Placed {
        QWidget* widget;
        int tab;
        bool shown;  // false for the "Sort By" line
    };
    std::vector<Placed> placed;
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

preferencesWindow::~preferencesWindow()
{
    delete controls_;
}

void preferencesWindow::createControls()
{
    Controls& c = *controls_;
    // One control a row, kept as written.
    // clang-format off
    const std::vector<platform::ControlRow> rows = {
        // name, kind, container, rectangle, locked edges, tab index, font, colours
        {"TabPanel1", tabPanel(c.TabPanel1), onWindow, {9, 0, 582, 381}, noLockedEdges, noTabStop, tabFace, {}},
        {"Label1", title(c.Label1, "Enable Smart Sort"), settingsPage, {26, 55, 116, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"smartsort", optionSwitch(c.smartsort, true), settingsPage, {206, 55, 100, 20}, noLockedEdges, noTabStop,
         switchFace, {}},
        {"Label2", description(c.Label2, "Group and Add Alphabetic Headers to Each Group. Will Not Work with No Sort Option"),
         settingsPage, {29, 112, 542, 19}, noLockedEdges, noTabStop, descriptionFace, {}},
        {"Label3", title(c.Label3, "Add Alphabetical Headers"), settingsPage, {26, 94, 175, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"addalphaheader", optionSwitch(c.addalphaheader, false), settingsPage, {206, 94, 100, 20}, noLockedEdges,
         noTabStop, switchFace, {}},
        {"Label4", description(c.Label4, "Treat Non-Padded Numbers as Equal to Padded Numbers (ie Sort 10 1 5 to 1 5 10)"),
         settingsPage, {29, 73, 542, 20}, noLockedEdges, noTabStop, descriptionFace, {}},
        {"ignoreprefix", prefixList(c.ignoreprefix), prefixPage, {17, 38, 565, 311}, noLockedEdges, noTabStop, fieldFace,
         {}},
        {"spiltby", neverShown(popup(c.spiltby, spiltbyRowTexts())), settingsPage, {455, 340, 116, 18}, noLockedEdges,
         noTabStop, fieldFace, {}},
        {"PushButton2", pushButton(c.PushButton2, "Clear List"), prefixPage, {260, 352, 80, 20}, noLockedEdges, noTabStop,
         std::nullopt, {}},
        {"Label5", title(c.Label5, "Group 0-9 Together"), settingsPage, {26, 134, 163, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"groupnumbers", optionSwitch(c.groupnumbers, false), settingsPage, {206, 134, 100, 20}, noLockedEdges, noTabStop,
         switchFace, {}},
        {"Label6",
         description(c.Label6, "Group All Numbers as a Single Group. This option is disabled when No Sort Option is Used"),
         settingsPage, {29, 152, 542, 19}, noLockedEdges, noTabStop, descriptionFace, {}},
        {"Label7", title(c.Label7, "Remove Duplicates"), settingsPage, {26, 173, 163, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"checkdups", optionSwitch(c.checkdups, false), settingsPage, {206, 173, 100, 20}, noLockedEdges, noTabStop,
         switchFace, {}},
        {"Label8", description(c.Label8, "Remove All Duplicate Entries"), settingsPage, {29, 191, 542, 19}, noLockedEdges,
         noTabStop, descriptionFace, {}},
        {"Label9", title(c.Label9, "Add Index Number"), settingsPage, {26, 212, 163, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"addindexno", optionSwitch(c.addindexno, false), settingsPage, {206, 212, 100, 20}, noLockedEdges, noTabStop,
         switchFace, {}},
        {"Label10", description(c.Label10, "Add Index Number (eg 1. text) to Each Entry"), settingsPage, {29, 230, 542, 19},
         noLockedEdges, noTabStop, descriptionFace, {}},
        {"Label11", title(c.Label11, "Case Change"), settingsPage, {26, 252, 163, 20}, noLockedEdges, noTabStop, titleFace,
         {}},
        {"Label12", description(c.Label12, "Change the Case of All the Entries"), settingsPage, {29, 270, 542, 19},
         noLockedEdges, noTabStop, descriptionFace, {}},
        {"casechange", popup(c.casechange, caseChangeRowTexts()), settingsPage, {206, 251, 351, 20}, noLockedEdges,
         noTabStop, fieldFace, {}},
        {"emptydatabase", pushButton(c.emptydatabase, "Empty Database"), databasePage, {194, 119, 203, 20}, noLockedEdges,
         noTabStop, std::nullopt, {}},
        {"Label15", title(c.Label15, "Accented Character Sort"), settingsPage, {26, 294, 180, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"accentsort", optionSwitch(c.accentsort, true), settingsPage, {206, 294, 100, 20}, noLockedEdges, noTabStop,
         switchFace, {}},
        {"Label16", description(c.Label16, "Sort Accented Characters Natively such as À Œ"), settingsPage,
         {29, 314, 542, 20}, noLockedEdges, noTabStop, descriptionFace, {}},
        {"Label13", neverShown(title(c.Label13, "Sort By")), settingsPage, {394, 328, 163, 20}, noLockedEdges, noTabStop,
         titleFace, {}},
        {"PushButton1", pushButton(c.PushButton1, "OK"), onWindow, {260, 393, 80, 20}, noLockedEdges, noTabStop,
         std::nullopt, {}},
        {"Label14", neverShown(description(c.Label14, "Treat Each Entry as a Line or Paragraph")), onWindow,
         {370, 362, 542, 19}, noLockedEdges, noTabStop, descriptionFace, {}},
    };
    // clang-format on

    // A row's container is the tab page that shows the control; its Qt
    // parent is always the window.
    platform::ControlPlacement placement;
    placement.parentFor = [this](const char*) -> QWidget* { return this; };
    placement.place = [&c](const platform::ControlRow& row, QWidget* control) {
        control->setGeometry(row.rect);
        if (control == c.TabPanel1)
            return;
        const int tab = c.TabPanel1->indexOf(c.TabPanel1->findChild<QWidget*>(QString::fromLatin1(row.container)));
        control->setProperty("orvanel.tab", tab);
        c.placed.push_back({control, tab, !control->property(kNeverShown).toBool()});
    };
    platform::makeControls(rows, placement);

    c.ignoreprefix->setText(SortOptions().ignoreprefix);

    // A title's box runs from where it starts to a small gap before its
    // switch, so that a longer title never touches the switch. The titles are
    // read as one column and keep one size; so do the descriptions.
    constexpr int gapBeforeControl = 8;
    for (QLabel* label : {c.Label1, c.Label3, c.Label5, c.Label7, c.Label9, c.Label11, c.Label15})
        label->resize(c.smartsort->x() - gapBeforeControl - label->x(), label->height());
    platform::fitCaptions({c.Label1, c.Label3, c.Label5, c.Label7, c.Label9, c.Label11, c.Label15});
    platform::fitCaption(c.Label13);
    platform::fitCaptions({c.Label2, c.Label4, c.Label6, c.Label8, c.Label10, c.Label12, c.Label16});
    platform::fitCaption(c.Label14);

    // Screen readers name each switch and pop-up after the title on its line.
    const std::pair<QWidget*, QLabel*> titled[] = {
        {c.smartsort, c.Label1}, {c.addalphaheader, c.Label3}, {c.groupnumbers, c.Label5},
        {c.checkdups, c.Label7}, {c.addindexno, c.Label9},     {c.casechange, c.Label11},
        {c.accentsort, c.Label15}, {c.spiltby, c.Label13},
    };
    for (const auto& [control, title] : titled)
        control->setAccessibleName(title->text());

    connect(c.TabPanel1, &QTabWidget::currentChanged, this, &preferencesWindow::showTab);
    c.TabPanel1->setCurrentIndex(SettingsTab);
    showTab(SettingsTab);

    connect(c.PushButton2, &QPushButton::clicked, this, [this] {
        controls_->ignoreprefix->clear();  // stored at the next save, not now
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
    const Controls& c = *controls_;
    SortOptions o;
    o.ignoreprefix = prefixText(*c.ignoreprefix);
    o.spiltby = c.spiltby->currentIndex();
    o.casechange = c.casechange->currentIndex();
    o.smartsort = c.smartsort->value();
    o.checkdups = c.checkdups->value();
    o.addalphaheader = c.addalphaheader->value();
    o.groupnumbers = c.groupnumbers->value();
    o.addindexno = c.addindexno->value();
    o.accentsort = c.accentsort->value();
    return o;
}

void preferencesWindow::setOptions(const SortOptions& o)
{
    Controls& c = *controls_;
    c.ignoreprefix->setText(o.ignoreprefix);

    // The sort needs one of the case rows selected, so a row number the pop-up
    // does not have falls back to its first row.
    auto selectRow = [](QComboBox* popup, int row) {
        popup->setCurrentIndex(row >= 0 && row < popup->count() ? row : 0);
    };
    selectRow(c.spiltby, o.spiltby);
    selectRow(c.casechange, o.casechange);
    c.smartsort->setValue(o.smartsort);
    c.checkdups->setValue(o.checkdups);
    c.addalphaheader->setValue(o.addalphaheader);
    c.groupnumbers->setValue(o.groupnumbers);
    c.addindexno->setValue(o.addindexno);
    c.accentsort->setValue(o.accentsort);
}

void preferencesWindow::prefixesLookedUp()
{
    platform::ListPane& pane = *controls_->ignoreprefix;
    const QString now = prefixText(pane);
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
    Controls& c = *controls_;
    const QColor colour = appearanceIsDark() ? accentColour() : QColor(Qt::black);
    for (CustomSwitch* control : {c.accentsort, c.smartsort, c.addalphaheader, c.groupnumbers, c.checkdups, c.addindexno})
        control->setButtonColor(colour);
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

void preferencesWindow::reject()
{
}

} // namespace orvanel::sorting
