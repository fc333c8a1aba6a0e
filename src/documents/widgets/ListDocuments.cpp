#include "documents/widgets/ListDocuments.h"

#include "documents/ListText.h"
#include "documents/Messages.h"
#include "documents/widgets/staging/QtTextDocumentPane.h"
#include "documents/widgets/staging/StagingPane.h"
#include "platform/Clipboard.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/ShareService.h"
#include "platform/WholeFileWriter.h"
#include "platform/pane/ListPane.h"
#include "platform/qt/BusyCursor.h"
#include "platform/qt/LayoutFont.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <stdexcept>

namespace orvanel::documents {

namespace {

// Restores a flag when the scope ends, also on an exception.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag)
        : flag_(flag)
        , old_(flag)
    {
        flag_ = true;
    }
    ~FlagGuard() { flag_ = old_; }

private:
    bool& flag_;
    bool old_;
};

// Which runs of the button rules set a button: every run, those with the
// "Sorting List" tab (0) shown, those with the "Sorted List" tab (1) shown, or
// those with any tab but the first.
enum class When { EveryRun, SortingTab, SortedTab, NotSortingTab };

bool runsOn(When when, int tab)
{
    switch (when) {
    case When::EveryRun: return true;
    case When::SortingTab: return tab == 0;
    case When::SortedTab: return tab == 1;
    case When::NotSortingTab: return tab != 0;
    }
    return false;
}

} // namespace

struct ListDocuments::Command {
    QPushButton* Controls::*button;
    void (ListDocuments::*action)();
    When when = When::EveryRun;
    bool (*enabled)(const ListDocuments&) = nullptr; // none: the rules never touch it
    bool followsShareService = false;                // shown only while the service is there
};

// The command buttons, each with the handler its click runs and the rule that
// enables it, in the order the button rules set them. A new command is a row
// here, with its button in Controls.
const std::vector<ListDocuments::Command>& ListDocuments::commands()
{
    using D = ListDocuments;
    using C = Controls;
    constexpr auto source = [](const D& d) { return d.c_.TextArea1->hasContent(); };
    constexpr auto sorted = [](const D& d) { return d.c_.TextArea2->hasContent(); };
    constexpr auto savedSource = [](const D& d) { return d.c_.TextArea3->hasContent(); };
    constexpr auto savedSorted = [](const D& d) { return d.c_.TextArea5->hasContent(); };
    constexpr auto listShown = [](const D& d) { return d.nowrow != -1; };
    static const std::vector<Command> table = {
        // button, handler, the runs of the rules that set it, its rule
        {&C::Pushbutton1, &D::Pushbutton1_Action, When::EveryRun, source},
        {&C::Pushbutton7, &D::Pushbutton7_Action, When::EveryRun, source},
        {&C::sharebtn, &D::sharebtn_Action, When::SortingTab, sorted},
        {&C::PushButton2, &D::PushButton2_Action, When::SortingTab, sorted},
        {&C::PushButton8, &D::PushButton8_Action, When::SortingTab, sorted},
        {&C::PushButton4, &D::PushButton4_Action, When::SortedTab, savedSource},
        {&C::PushButton6, &D::PushButton6_Action, When::SortedTab, savedSorted},
        {&C::sharebtn1, &D::sharebtn1_Action, When::SortedTab, savedSorted, true},
        {&C::PushButton5, &D::PushButton5_Action, When::NotSortingTab, listShown},
        {&C::savelistodatabase, &D::savelistodatabase_Action},
    };
    return table;
}

ListDocuments::ListDocuments(const Controls& controls, const platform::Services& services, QString dbfile,
                             QObject* parent)
    : QObject(parent)
    , c_(controls)
    , services_(services)
    , lists_(std::move(dbfile))
{
    const QObject* given[] = {c_.TextArea1,     c_.TextArea2,   c_.TextArea3,       c_.TextArea5, c_.printarea,
                              c_.unsortedcount, c_.sortedcount, c_.sortedlisttitle, c_.p,         c_.thelist};
    const bool complete = std::all_of(std::begin(given), std::end(given), [](const QObject* c) { return c; })
                          && std::all_of(commands().begin(), commands().end(),
                                         [this](const Command& command) { return c_.*command.button; });
    if (!complete)
        throw std::logic_error("the list-document commands were given a control that is missing");

    rtfReader_.read = [this](StagingPane& pane, const QByteArray& rtfBytes) {
        QtTextDocumentPane styled(pane);
        // The plain text is taken while the pane still holds it whole, before
        // it is laid into the document, not read back out of the document.
        platform::BulkEdit bulk(styled);
        rtf::setRTFBytes(styled, rtfBytes, true, services_.pictures);
        return styled.plainText();
    };
    rtfReader_.outOfBounds = [](const std::exception& error) {
        return dynamic_cast<const rtf::RTFOutOfBoundsError*>(&error) != nullptr;
    };
    rows_ = qobject_cast<SavedListsModel*>(c_.thelist->model());
    if (!rows_) {
        rows_ = new SavedListsModel(c_.thelist);
        c_.thelist->setModel(rows_);
    }
}

void ListDocuments::connectControls()
{
    // Wired once: a second call would run every handler twice.
    if (connected_)
        return;
    connected_ = true;
    auto on = [this](void (ListDocuments::*handler)()) {
        return [this, handler] { guarded([&] { (this->*handler)(); }); };
    };
    for (const Command& command : commands())
        connect(c_.*command.button, &QPushButton::clicked, this, on(command.action));

    // The panes keep their counts as they change: counting costs nothing, also on every keystroke.
    connect(c_.TextArea1, &platform::ListPane::textChanged, this, on(&ListDocuments::TextArea1_TextChange));
    connect(c_.TextArea2, &platform::ListPane::textChanged, this, on(&ListDocuments::TextArea2_TextChange));
    dropTarget_ = c_.TextArea1->viewport();
    dropTarget_->installEventFilter(this);

    QTableView* list = c_.thelist;
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, on(&ListDocuments::thelist_Change));
    connect(list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { guarded([&] { thelist_CellClick(index.row(), index.column()); }); });
    // The cell editor hands its text over when editing ends (return key, focus
    // leaving, a click on another row) and only when the text changed: that is
    // both the text change and the lost focus of the edited cell.
    connect(rows_, &SavedListsModel::titleEdited, this, [this](int row, int column) {
        if (filling_)
            return;
        guarded([&] {
            thelist_CellTextChange(row, column);
            thelist_CellLostFocus(row, column);
        });
    });
}

// A failure in a handler a control started becomes a message, never
// reaching Qt's event loop.
void ListDocuments::guarded(const std::function<void()>& handler) { platform::runGuarded(handler, services_.dialogs); }

bool ListDocuments::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Drop && dropTarget_ && watched == dropTarget_) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        // What holds no text is left to the pane, and so is text dragged
        // within the pane: that is the pane's own move.
        if (!data || !data->hasText() || c_.TextArea1->isOwnDrag(*drop))
            return QObject::eventFilter(watched, event);
        const QString text = data->text();
        // The drop goes to the end of the list, not to the drop point.
        drop->acceptProposedAction();
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(dropTarget_, &leave); // clears the drop caret
        guarded([&] { TextArea1_DropObject(text); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ListDocuments::dobuttons()
{
    const int tab = c_.p->currentIndex();
    for (const Command& command : commands()) {
        if (!command.enabled || !runsOn(command.when, tab))
            continue;
        QPushButton* button = c_.*command.button;
        if (command.followsShareService) {
            // Asked on every run, so the button comes and goes with the service.
            canshare = services_.shareService && services_.shareService->isAvailable();
            button->setVisible(canshare);
        }
        button->setEnabled(command.enabled(*this));
    }
}

// --- Panes, counts and staging ------------------------------------------------

QString ListDocuments::getcount(platform::ListPane* area)
{
    const int count = area->nonBlankLineCount();
    dobuttons();
    return QString::number(count);
}

QString ListDocuments::stage(platform::ListPane* pane)
{
    // The pane's own text, also when it is empty: staging never hands on
    // whatever the clipboard held before. A copy of its own, which the
    // clipboard and the staging pane keep, so that typing on in the pane
    // never has to copy a long list first.
    const QString text(pane->text().constData(), pane->text().size());
    services_.clipboard->setText(text);
    pane->setCursorPosition(0);
    c_.printarea->stage(text);
    return text;
}

void ListDocuments::copyButton(platform::ListPane* pane, const QString& message)
{
    stage(pane); // which leaves the text on the clipboard
    services_.dialogs->showMessage(message);
}

void ListDocuments::Pushbutton1_Action() { copyButton(c_.TextArea1, messages::unsortedCopied); }
void ListDocuments::PushButton8_Action() { copyButton(c_.TextArea2, messages::sortedCopied); }
void ListDocuments::PushButton6_Action() { copyButton(c_.TextArea5, messages::savedSortedCopied); }

void ListDocuments::Pushbutton7_Action() { c_.TextArea1->clear(); }

void ListDocuments::PushButton2_Action()
{
    c_.TextArea2->clear();
    c_.sortedcount->setText(QStringLiteral("0"));
}

void ListDocuments::Clearlist()
{
    c_.TextArea1->clear();
    c_.TextArea2->clear();
    // The sort engine keeps no rows between sorts, so there is no sort list to empty.
    c_.sortedcount->setText(QStringLiteral("0"));
    c_.unsortedcount->setText(QStringLiteral("0"));
    dobuttons();
}

void ListDocuments::countSource() { c_.unsortedcount->setText(getcount(c_.TextArea1)); }

void ListDocuments::TextArea1_TextChange()
{
    countSource();
    dobuttons();
}

void ListDocuments::TextArea2_TextChange() { dobuttons(); }

// --- Loading and dropping -------------------------------------------------------

void ListDocuments::loadlist()
{
    platform::OpenPanel panel;
    panel.startFolder = services_.folders->documents();
    panel.prompt = messages::openPrompt;
    panel.types = FileTypes1::openPanelTypes();
    const std::optional<QString> chosen = services_.dialogs->openPanel(panel);

    // Reading and filling a long list takes a while; the message comes after
    // the busy cursor has gone. Anything that stops the load part-way, running
    // out of memory included, is told as the file that could not be opened.
    auto load = [&]() -> platform::Result<void> {
        // The message names only the file, so no reason is built here: after
        // running out of memory, building one could fail again.
        try {
            return loadListFile(*chosen);
        } catch (...) {
            return platform::fail(QString());
        }
    };
    if (chosen && !platform::underBusyCursor(load))
        services_.dialogs->showMessage(messages::unableToOpen + QFileInfo(*chosen).fileName());
    countSource();
    dobuttons();
}

platform::Result<void> ListDocuments::loadListFile(const QString& path)
{
    const platform::Result<QByteArray> bytes = readListFile(path);
    if (!bytes)
        return bytes.failure();
    const bool rtfFile = hasRtfExtension(QFileInfo(path).fileName());
    // An RTF file's own text is needed only when its reader fails.
    const QString text = rtfFile ? QString() : decodeListFile(*bytes);

    c_.printarea->clearStaged();
    QString plain;
    if (rtfFile) {
        platform::Result<QString> read = readRtf(*bytes);
        if (!read)
            return read.failure();
        plain = std::move(read).value();
    } else {
        c_.printarea->stage(text);
        plain = text;
    }
    c_.TextArea1->setText(std::move(plain));
    return {};
}

platform::Result<QString> ListDocuments::readRtf(const QByteArray& bytes)
{
    try {
        return rtfReader_.read(*c_.printarea, bytes);
    } catch (const std::exception& error) {
        if (!rtfReader_.outOfBounds || !rtfReader_.outOfBounds(error))
            return platform::fail(QString::fromUtf8(error.what()));
    } catch (...) {
        return platform::fail(QStringLiteral("the RTF reader failed"));
    }
    // The reader ran past the end of its input: the file's own text is used.
    const QString plain = decodeListFile(bytes);
    c_.printarea->stage(plain);
    return plain;
}

void ListDocuments::TextArea1_DropObject(const QString& droppedText)
{
    // The drop passes through the staging pane and leaves it empty: only its end is done.
    c_.printarea->clearStaged();
    // Appended as an edit of the user's, which Undo takes back.
    platform::underBusyCursor([&] { c_.TextArea1->appendText(crToLf(droppedText)); });
    countSource();
}

// --- Saving list files ------------------------------------------------------------

void ListDocuments::saveList(bool sorted)
{
    platform::ListPane* pane = nullptr;
    QString suggested;
    switch (c_.p->currentIndex()) {
    case 0:
        pane = sorted ? c_.TextArea2 : c_.TextArea1;
        if (sorted)
            suggested = suggestedFileName(c_.sortedlisttitle->text());
        break;
    case 1:
        pane = sorted ? c_.TextArea5 : c_.TextArea3;
        if (sorted)
            suggested = suggestedFileName(oldtitle);
        break;
    default: return;
    }
    if (!pane->hasContent()) {
        services_.dialogs->showMessage(sorted ? messages::sortedBlank : messages::unsortedBlank);
        return;
    }

    platform::SavePanel panel;
    panel.startFolder = services_.folders->documents();
    panel.prompt = sorted ? messages::sortedSavePrompt : messages::unsortedSavePrompt;
    panel.title = sorted ? messages::sortedSaveTitle : messages::unsortedSaveTitle;
    panel.types = {platform::FileType{messages::textFileType, {QStringLiteral("txt")}}};
    panel.suggestedName = suggested;
    const std::optional<QString> chosen = services_.dialogs->savePanel(panel);

    const QString text = stage(pane);
    if (!chosen)
        return;

    // Written whole or not at all: the old file stays until the new one is complete.
    const platform::Result<void> written =
        platform::underBusyCursor([&] { return platform::writeWholeFile(*chosen, text.toUtf8()); });
    if (!written) {
        services_.dialogs->showMessage(messages::unableToSave.arg(QFileInfo(*chosen).fileName(), written.error()));
        return;
    }
    services_.dialogs->showMessage(sorted ? messages::sortedSaved : messages::unsortedSaved);
}

void ListDocuments::saveunsortlist() { saveList(false); }
void ListDocuments::savesortlist() { saveList(true); }

// --- Saved lists ----------------------------------------------------------------

void ListDocuments::reportFailure(const QString& message, const DatabaseFailure& failure)
{
    QString reason = failure.reason;
    if (failure.status == Status::Busy)
        reason = messages::databaseBusy;
    else if (failure.status == Status::Damaged)
        reason = messages::databaseDamagedReason.arg(failure.reason);
    services_.dialogs->showMessage(reason.isEmpty() ? message : message + QLatin1Char('\n') + reason);
}

void ListDocuments::reportListing(const DatabaseResult<>& listed)
{
    if (statusOf(listed) == Status::Busy) {
        reportFailure(messages::listsNotRead, listed.error());
    } else if (statusOf(listed) == Status::Damaged && !damageReported_) {
        // Said once: every later listing meets the same damage.
        damageReported_ = true;
        services_.dialogs->showMessage(
            messages::databaseUnreadable.arg(QDir::toNativeSeparators(lists_.dbfile()), listed.error().reason));
    }
}

DatabaseResult<> ListDocuments::fillList()
{
    std::vector<SavedListRow> rows;
    const DatabaseResult<> outcome = platform::underBusyCursor([&] { return lists_.list(rows); });
    // A lock keeps what the list showed; the next command that needs the list reads it again.
    listBehind_ = statusOf(outcome) == Status::Busy;
    if (statusOf(outcome) != Status::OpenFailed && statusOf(outcome) != Status::Busy) {
        platform::BusyCursor busy;
        FlagGuard filling(filling_);
        rows_->setRows(std::move(rows));
    }
    nowid = -1;
    nowrow = -1;
    dobuttons();
    return outcome;
}

void ListDocuments::updatelist() { reportListing(fillList()); }

void ListDocuments::savelistodatabase_Action()
{
    if (!c_.TextArea1->hasContent() && !c_.TextArea2->hasContent()) {
        services_.dialogs->showMessage(messages::nothingToSave);
        return;
    }
    // The panes are staged only once the file is open: a refused open leaves
    // the clipboard and the staging pane as they were.
    const DatabaseResult<std::int64_t> outcome = platform::underBusyCursor([&] {
        return lists_.store([this] {
            NewList list;
            list.DateStamp = SavedLists::currentDateStamp();
            list.unsorted = stage(c_.TextArea1);
            list.sorted = stage(c_.TextArea2);
            const QString titleText = c_.sortedlisttitle->text();
            list.title = isBlank(titleText) ? messages::untitled : titleText;
            return list;
        });
    });
    if (!outcome.ok()) {
        reportFailure(messages::listNotSaved, outcome.error());
        return;
    }
    updatelist();
    services_.dialogs->showMessage(messages::listsSaved);
}

void ListDocuments::emptydatabase_Action()
{
    platform::Confirmation confirmation;
    confirmation.title = messages::emptyTitle;
    confirmation.message = messages::emptyMessage;
    confirmation.explanation = messages::emptyExplanation;
    confirmation.defaultAnswer = platform::Answer::No;
    if (services_.dialogs->confirm(confirmation) != platform::Answer::Yes)
        return;

    const DatabaseResult<> outcome = platform::underBusyCursor([&] { return lists_.empty(); });
    if (statusOf(outcome) == Status::OpenFailed) {
        services_.dialogs->showMessage(messages::cannotEmpty);
        return;
    }
    const DatabaseResult<> listed = fillList();
    if (!outcome.ok()) {
        reportFailure(messages::cannotEmpty, outcome.error());
        return;
    }
    reportListing(listed);
    services_.dialogs->showMessage(messages::emptied);
}

void ListDocuments::PushButton5_Action()
{
    if (nowid < 0)
        return;
    platform::Confirmation confirmation;
    confirmation.title = messages::deleteTitle;
    confirmation.message = messages::deleteMessage + rows_->shownTitle(nowrow) + QLatin1Char('?');
    confirmation.explanation = messages::deleteExplanation;
    if (services_.dialogs->confirm(confirmation) != platform::Answer::Yes)
        return;

    const DatabaseResult<> outcome = platform::underBusyCursor([&] { return lists_.remove(nowid); });
    nowid = -1;
    nowrow = -1;
    c_.TextArea3->clear();
    c_.TextArea5->clear();
    const DatabaseResult<> listed = fillList();
    dobuttons();
    // One message: the delete's own failure says more than the listing's.
    if (!outcome.ok())
        reportFailure(messages::listNotDeleted, outcome.error());
    else
        reportListing(listed);
}

void ListDocuments::PushButton4_Action()
{
    if (!c_.TextArea3->hasContent())
        return;
    // The text passes through the staging pane and leaves it empty: only its end is done.
    c_.printarea->clearStaged();
    platform::underBusyCursor([&] { c_.TextArea1->setText(crToLf(c_.TextArea3->text())); });
    c_.TextArea2->clear();
    countSource();
    c_.sortedcount->setText(getcount(c_.TextArea2));
    c_.p->setCurrentIndex(0);
    dobuttons();
    c_.sortedlisttitle->setText(oldtitle);
}

// --- Browsing and retitling -------------------------------------------------------

void ListDocuments::thelist_Open()
{
    c_.thelist->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed);
    isdirty = false;
    currentyupdated = false;
    oldtitle.clear();
    nowid = -1;
    nowrow = -1;
}

void ListDocuments::thelist_Change()
{
    if (filling_ || rows_->rowCount() == 0)
        return;
    const QModelIndexList selected = c_.thelist->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    goshow(selected.first().row(), 0);
}

bool ListDocuments::thelist_CellClick(int row, int column)
{
    if (rows_->rowCount() > 0)
        goshow(row, column);
    return false;
}

void ListDocuments::thelist_CellTextChange(int, int) { isdirty = !currentyupdated; }

void ListDocuments::thelist_CellLostFocus(int row, int column)
{
    if (column == 1 && isdirty) {
        currentyupdated = true;
        if (row != nowrow) {
            // The edited row is not the list on screen (showing it failed), so the
            // edit cannot be asked about as that list's title: its own title comes back.
            isdirty = false;
            if (row >= 0 && row < rows_->rowCount())
                setTitleCell(row, rows_->row(row).title);
            return;
        }
        dotitleupdate(row);
    }
}

void ListDocuments::goshow(int row, int)
{
    if (rows_->rowCount() == 0 || row < 0 || row >= rows_->rowCount())
        return;
    const std::int64_t id = rows_->row(row).id;

    // A click also changes the selection: the second call finds the list shown.
    if (id == nowid && row == nowrow) {
        currentyupdated = false;
        dobuttons();
        return;
    }

    DatabaseResult<std::optional<savedlist>> loaded = platform::underBusyCursor([&] { return lists_.load(id); });
    if (statusOf(loaded) == Status::OpenFailed || statusOf(loaded) == Status::Busy) {
        // The panes still show the list they showed, and the selection stays with it.
        currentyupdated = false;
        dobuttons();
        return;
    }
    if (statusOf(loaded) == Status::Damaged)
        reportListing(loaded.failure());
    // Taken out of the result: each text is let go once its pane holds it.
    std::optional<savedlist> found;
    if (loaded.ok())
        found = std::move(loaded).value();
    if (!found) {
        c_.TextArea3->clear();
        c_.TextArea5->clear();
        nowid = -1;
        nowrow = -1;
    } else {
        // Recorded only now that the list is read, so "Delete List" removes the list on screen.
        nowid = id;
        nowrow = row;
        oldtitle = found->title;
        try {
            const platform::BusyCursor busy;
            c_.TextArea5->setText(std::move(found->sorted));
            c_.TextArea3->setText(std::move(found->unsorted));
        } catch (...) {
            // Out of memory part-way: no pane shows half of a pair, and the
            // command reports the failure. The list is safe in the database.
            c_.TextArea3->clear();
            c_.TextArea5->clear();
            nowid = -1;
            nowrow = -1;
            currentyupdated = false;
            dobuttons();
            throw;
        }
    }
    currentyupdated = false;
    dobuttons();
}

void ListDocuments::setTitleCell(int row, const QString& title, bool stored)
{
    FlagGuard filling(filling_);
    rows_->setTitle(row, title, stored);
}

void ListDocuments::dotitleupdate(int)
{
    if (nowrow < 0 || !isdirty) {
        currentyupdated = true;
        return;
    }
    currentyupdated = true;
    const QString newTitle = rows_->shownTitle(nowrow);

    platform::Confirmation confirmation;
    confirmation.message = messages::retitleMessage + newTitle + QLatin1Char('?');
    confirmation.explanation = messages::retitleExplanation;
    if (services_.dialogs->confirm(confirmation) == platform::Answer::Yes) {
        const DatabaseResult<> outcome = platform::underBusyCursor([&] { return lists_.retitle(nowid, newTitle); });
        if (outcome.ok()) {
            oldtitle = newTitle;
            setTitleCell(nowrow, newTitle, true);
        } else {
            setTitleCell(nowrow, oldtitle);
            reportFailure(messages::titleNotChanged, outcome.error());
        }
    } else {
        setTitleCell(nowrow, oldtitle);
    }
    isdirty = false;
    currentyupdated = true;
}

// --- Sharing ------------------------------------------------------------------------

void ListDocuments::share(platform::ListPane* pane, QPushButton* button)
{
    const QString text = stage(pane);
    if (!services_.shareService || !services_.shareService->isAvailable())
        return;
    // The picker hangs below the button, anchored a little inside it.
    const QRect anchor(button->mapToGlobal(QPoint(22, 15)), button->size());
    services_.shareService->shareText(text.trimmed(), anchor);
}

void ListDocuments::sharebtn_Action() { share(c_.TextArea2, c_.sharebtn); }
void ListDocuments::sharebtn1_Action() { share(c_.TextArea5, c_.sharebtn1); }

void ListDocuments::sharebtn_Open(QPushButton* button, const QIcon& shareImage)
{
    button->setIcon(shareImage); // left of the caption, scaled down only
}

void ListDocuments::sharebtn1_Open(QPushButton* button, const QIcon& shareImage)
{
    sharebtn_Open(button, shareImage);
    button->setFont(platform::layoutFont(12, true));
}

// --- HTML export ------------------------------------------------------------------

QList<StyleRun> ListDocuments::stagingRuns() const
{
    const QTextDocument* document = &c_.printarea->filledDocument();
    const QFont base = document->defaultFont();
    QList<StyleRun> runs;
    auto runOf = [&](const QTextCharFormat& format, const QString& text) {
        StyleRun run;
        run.text = text;
        const QStringList families = format.fontFamilies().toStringList();
        run.font = families.isEmpty() ? base.family() : families.first();
        const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : base.pointSizeF();
        run.size = float(points > 0 ? points : 12.0);
        run.bold = format.fontWeight() >= QFont::Bold;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        run.colour = format.foreground().style() == Qt::NoBrush ? 0u : (format.foreground().color().rgb() & 0xFFFFFFu);
        return run;
    };
    // A style run is all the text of one style: Qt splits fragments at every
    // paragraph, so neighbours of the same style are joined again (a blank line
    // in plain text is then one "<p>", not two breaks).
    auto append = [&runs](StyleRun run) {
        if (!runs.isEmpty()) {
            StyleRun& last = runs.last();
            if (last.font == run.font && last.size == run.size && last.bold == run.bold && last.italic == run.italic
                && last.underline == run.underline && last.colour == run.colour) {
                last.text += run.text;
                return;
            }
        }
        runs << std::move(run);
    };
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        bool blockHasText = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            append(runOf(fragment.charFormat(), text));
            blockHasText = true;
        }
        if (block.next().isValid()) {
            // The paragraph end belongs to the paragraph's last run.
            if (blockHasText)
                runs.last().text += QLatin1Char('\n');
            else
                append(runOf(block.charFormat(), QStringLiteral("\n")));
        }
    }
    return runs;
}

QString ListDocuments::Convertrtftoprint() const { return documents::Convertrtftoprint(stagingRuns()); }

} // namespace orvanel::documents
