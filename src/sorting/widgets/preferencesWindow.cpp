#include "preferencesWindow.h"

#include "CustomSwitch.h"
#include "platform/Appearance.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/qt/CaptionFit.h"
#include "platform/qt/PaneText.h"
#include "platform/qt/TextAreaSpellChecker.h"
#include "platform/qt/WindowEffects.h"
#include "sorting/EntryFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVariant>

#include <vector>

namespace orvanel::sorting {

namespace {

const QColor kOffColour(0x41, 0x41, 0x41);
const QColor kFallbackAccent(0x00, 0x80, 0x80);

// The layout asks for "SF Pro"; where the desktop lacks it we keep its own
// interface font at the size and weight asked for. pixelSize 0 keeps the
// desktop's standard size.
QFont layoutFont(int pixelSize, bool bold)
{
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("SF Pro")))
        font.setFamily(QStringLiteral("SF Pro"));
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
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
    QPlainTextEdit* ignoreprefix = nullptr;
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
        bool shown;  // false for the three "Sort By" controls, never shown
    };
    std::vector<Placed> placed;

    // The prefix list exactly as last set or typed: the text area turns a
    // carriage return into a paragraph break and could not give it back.
    QString prefixText;
    bool settingPrefixes = false;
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
    if (auto* spelling = platform::TextAreaSpellChecker::attach(controls_->ignoreprefix, services_.spellChecker)) {
        spelling->reportProblem = [this](const QString& message) {
            if (services_.dialogs)
                services_.dialogs->showMessage(message);
        };
    }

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
    auto place = [&](QWidget* widget, const char* name, int tab, QRect geometry, bool shown = true) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
        widget->setProperty("orvanel.tab", tab);
        c.placed.push_back({widget, tab, shown});
    };
    auto titleLabel = [&](const char* name, QRect geometry, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setFont(layoutFont(0, true));
        label->setWordWrap(false);
        // Drawn without a fill of their own: the labels sit on the tab page,
        // whose background differs from the window's in many styles.
        label->setAutoFillBackground(false);
        label->setForegroundRole(QPalette::WindowText);
        place(label, name, SettingsTab, geometry);
        return label;
    };
    auto descriptionLabel = [&](const char* name, int tab, QRect geometry, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setFont(layoutFont(11, false));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(false);  // transparent
        place(label, name, tab, geometry);
        return label;
    };
    auto optionSwitch = [&](const char* name, QRect geometry, bool on) {
        auto* control = new CustomSwitch(this);
        control->setTexts(QStringLiteral("Yes"), QStringLiteral("No"));
        QFont font = layoutFont(13, false);
        control->setFont(font);
        control->setOffColor(kOffColour);
        control->setButtonColor(Qt::black);
        control->setValue(on);
        control->setFocusPolicy(Qt::NoFocus);  // switches do not take the keyboard focus
        place(control, name, SettingsTab, geometry);
        return control;
    };
    auto pushButton = [&](const char* name, int tab, QRect geometry, const char* text) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        // Neither Return nor Escape presses a button of this window.
        button->setAutoDefault(false);
        button->setDefault(false);
        place(button, name, tab, geometry);
        return button;
    };

    c.TabPanel1 = new QTabWidget(this);
    c.TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    c.TabPanel1->setGeometry(9, 0, 582, 381);
    c.TabPanel1->setFont(layoutFont(13, true));
    c.TabPanel1->setFocusPolicy(Qt::TabFocus);
    for (const char* title : {"Settings", "Ignore Prefix List", "Database"}) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(title));
        c.TabPanel1->addTab(page, QString::fromLatin1(title));
    }

    c.Label1 = titleLabel("Label1", {26, 55, 116, 20}, "Enable Smart Sort");
    c.smartsort = optionSwitch("smartsort", {206, 55, 100, 20}, true);
    c.Label2 = descriptionLabel("Label2", SettingsTab, {29, 112, 542, 19},
        "Group and Add Alphabetic Headers to Each Group. Will Not Work with No Sort Option");
    c.Label3 = titleLabel("Label3", {26, 94, 175, 20}, "Add Alphabetical Headers");
    c.addalphaheader = optionSwitch("addalphaheader", {206, 94, 100, 20}, false);
    c.Label4 = descriptionLabel("Label4", SettingsTab, {29, 73, 542, 20},
        "Treat Non-Padded Numbers as Equal to Padded Numbers (ie Sort 10 1 5 to 1 5 10)");

    c.ignoreprefix = new QPlainTextEdit(this);
    c.ignoreprefix->setFont(layoutFont(0, false));
    c.ignoreprefix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.ignoreprefix->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c.ignoreprefix->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c.ignoreprefix->setTabChangesFocus(true);
    c.ignoreprefix->setFrameShape(QFrame::StyledPanel);
    c.ignoreprefix->setBackgroundVisible(false);
    place(c.ignoreprefix, "ignoreprefix", PrefixTab, {17, 38, 565, 311});
    c.prefixText = SortOptions().ignoreprefix;
    c.settingPrefixes = true;
    c.ignoreprefix->setPlainText(QString(c.prefixText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    c.settingPrefixes = false;
    connect(c.ignoreprefix, &QPlainTextEdit::textChanged, this, [this] {
        if (!controls_->settingPrefixes)
            controls_->prefixText = platform::paneText(*controls_->ignoreprefix->document());
    });

    c.spiltby = new QComboBox(this);
    c.spiltby->addItems(spiltbyRowTexts());
    c.spiltby->setCurrentIndex(0);
    c.spiltby->setFont(layoutFont(0, false));
    c.spiltby->setEnabled(false);
    place(c.spiltby, "spiltby", SettingsTab, {455, 340, 116, 18}, false);

    c.PushButton2 = pushButton("PushButton2", PrefixTab, {260, 352, 80, 20}, "Clear List");

    c.Label5 = titleLabel("Label5", {26, 134, 163, 20}, "Group 0-9 Together");
    c.groupnumbers = optionSwitch("groupnumbers", {206, 134, 100, 20}, false);
    c.Label6 = descriptionLabel("Label6", SettingsTab, {29, 152, 542, 19},
        "Group All Numbers as a Single Group. This option is disabled when No Sort Option is Used");
    c.Label7 = titleLabel("Label7", {26, 173, 163, 20}, "Remove Duplicates");
    c.checkdups = optionSwitch("checkdups", {206, 173, 100, 20}, false);
    c.Label8 = descriptionLabel("Label8", SettingsTab, {29, 191, 542, 19}, "Remove All Duplicate Entries");
    c.Label9 = titleLabel("Label9", {26, 212, 163, 20}, "Add Index Number");
    c.addindexno = optionSwitch("addindexno", {206, 212, 100, 20}, false);
    c.Label10 = descriptionLabel("Label10", SettingsTab, {29, 230, 542, 19},
        "Add Index Number (eg 1. text) to Each Entry");
    c.Label11 = titleLabel("Label11", {26, 252, 163, 20}, "Case Change");
    c.Label12 = descriptionLabel("Label12", SettingsTab, {29, 270, 542, 19}, "Change the Case of All the Entries");

    c.casechange = new QComboBox(this);
    c.casechange->addItems(caseChangeRowTexts());
    c.casechange->setCurrentIndex(0);
    c.casechange->setFont(layoutFont(0, false));
    place(c.casechange, "casechange", SettingsTab, {206, 251, 351, 20});

    c.emptydatabase = pushButton("emptydatabase", DatabaseTab, {194, 119, 203, 20}, "Empty Database");

    c.Label15 = titleLabel("Label15", {26, 294, 180, 20}, "Accented Character Sort");
    c.accentsort = optionSwitch("accentsort", {206, 294, 100, 20}, true);
    c.Label16 = descriptionLabel("Label16", SettingsTab, {29, 314, 542, 20},
        "Sort Accented Characters Natively such as À Œ");

    c.Label13 = titleLabel("Label13", {394, 328, 163, 20}, "Sort By");
    c.Label13->setEnabled(false);
    c.placed.back().shown = false;

    c.PushButton1 = pushButton("PushButton1", OnWindow, {260, 393, 80, 20}, "OK");

    c.Label14 = descriptionLabel("Label14", OnWindow, {370, 362, 542, 19}, "Treat Each Entry as a Line or Paragraph");
    c.Label14->setEnabled(false);
    c.placed.back().shown = false;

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
        button->setFont(layoutFont(14, true));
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
    o.ignoreprefix = c.prefixText;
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
    c.settingPrefixes = true;
    c.ignoreprefix->setPlainText(QString(o.ignoreprefix)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    c.settingPrefixes = false;
    c.prefixText = o.ignoreprefix;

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
    Controls& c = *controls_;
    const QString normalised = normalisePrefixText(c.prefixText);
    if (normalised == c.prefixText)
        return;
    c.prefixText = normalised;
    // The area already shows a line break for each carriage return, unless
    // a carriage return came with a line feed ("\r\n" is two line ends now).
    if (platform::paneText(*c.ignoreprefix->document()) != normalised) {
        c.settingPrefixes = true;
        c.ignoreprefix->setPlainText(normalised);
        c.settingPrefixes = false;
    }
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
