// Bare main-window controls under the layout's names, scripted desktop
// services and a temporary home with its saved-lists database, for driving
// the list-document commands.
#pragma once

#include "../../support/FakeDialogs.h"
#include "../../support/FakeServices.h"
#include "../../support/TempHome.h"
#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "documents/widgets/staging/StagingPane.h"
#include "platform/pane/ListPane.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace orvanel::testing {

// The fixture builds a bare widget tree whose objectNames match the layout, puts a SavedListsModel
// on the table, and points the services at fakes. A ListDocuments is then wired to all of these,
// over a fresh saved-lists database.
class DocumentsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
        const documents::DatabaseLocation location =
            documents::databaseLocation(home.applicationData(), home.bundleContents());
        // A fatal failure here keeps gtest from running the test body, so no test runs without the
        // table.
        ASSERT_TRUE(documents::CreateTable(location).ok());
        dbfile = location.dbfile;

        window = std::make_unique<QWidget>();
        // Tab 0 holds the source, sorted and staging panes, the counts and the title. Tab 1 holds
        // the saved list's panes and the table. Tests switch between them with setCurrentIndex.
        controls.p = make<QTabWidget>("p", window.get());
        auto* sorting = new QWidget;
        auto* sortedTab = new QWidget;
        controls.p->addTab(sorting, QStringLiteral("Sorting List"));
        controls.p->addTab(sortedTab, QStringLiteral("Sorted List"));
        controls.TextArea1 = make<platform::ListPane>("TextArea1", sorting);
        controls.TextArea2 = make<platform::ListPane>("TextArea2", sorting);
        controls.printarea = make<documents::StagingPane>("printarea", sorting);
        // The staging pane stays hidden. Tests only read its text and its HTML export.
        controls.printarea->hide();
        controls.unsortedcount = make<QLabel>("unsortedcount", sorting);
        controls.sortedcount = make<QLabel>("sortedcount", sorting);
        // The counts start as the text "0", just as the commands write them.
        controls.unsortedcount->setText(QStringLiteral("0"));
        controls.sortedcount->setText(QStringLiteral("0"));
        controls.sortedlisttitle = make<QLineEdit>("sortedlisttitle", sorting);
        controls.TextArea3 = make<platform::ListPane>("TextArea3", sortedTab);
        controls.TextArea5 = make<platform::ListPane>("TextArea5", sortedTab);
        controls.TextArea3->setReadOnly(true);
        controls.TextArea5->setReadOnly(true);
        controls.thelist = make<QTableView>("thelist", sortedTab);
        // The model is parented to the table view, so it is deleted along with the view.
        controls.thelist->setModel(new documents::SavedListsModel(controls.thelist));
        // Selecting only whole single rows means a selection always names exactly one saved list.
        controls.thelist->setSelectionMode(QAbstractItemView::SingleSelection);
        controls.thelist->setSelectionBehavior(QAbstractItemView::SelectRows);
        using Controls = documents::ListDocuments::Controls;
        // Each entry pairs a Controls member with its layout name. The loop parents every button
        // to window, which is where button() searches.
        const std::pair<QPushButton * Controls::*, const char*> buttons[] = {
            {&Controls::Pushbutton1, "Pushbutton1"}, {&Controls::Pushbutton7, "Pushbutton7"},
            {&Controls::sharebtn, "sharebtn"},       {&Controls::PushButton2, "PushButton2"},
            {&Controls::PushButton8, "PushButton8"}, {&Controls::PushButton4, "PushButton4"},
            {&Controls::PushButton6, "PushButton6"}, {&Controls::sharebtn1, "sharebtn1"},
            {&Controls::PushButton5, "PushButton5"}, {&Controls::savelistodatabase, "savelistodatabase"},
        };
        for (const auto& [slot, name] : buttons)
            controls.*slot = make<QPushButton>(name, window.get());

        // services holds pointers to fakes owned by the fixture, and the temporary home also
        // serves as the folders service. All of them are members that outlive docs.
        services.dialogs = &dialogs;
        services.clipboard = &clipboard;
        services.folders = &home;
        services.shareService = &share;

        // docs is made only after every control and service exists. thelist_Open and updatelist
        // then run once before each test body.
        docs = std::make_unique<documents::ListDocuments>(controls, services, dbfile);
        docs->connectControls();
        docs->thelist_Open();
        docs->updatelist();
    }

    void TearDown() override
    {
        // docs goes first, while the widgets it was given still exist. This is also the reverse of
        // member order.
        docs.reset();
        window.reset();
    }

    template <class T>
    static T* make(const char* name, QWidget* parent)
    {
        // The parent owns the new control, so the caller keeps only a non-owning pointer.
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }
    // A command button, by its name in the layout.
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }

    QString text(platform::ListPane* pane) const { return pane->text(); }
    QString text(documents::StagingPane* pane) const { return pane->text(); }
    // data() with no role reads the display text of the model's cell.
    QString cell(int row, int column) const { return controls.thelist->model()->index(row, column).data().toString(); }
    int rowCount() const { return controls.thelist->model()->rowCount(); }
    // What the cell editor hands over when the user ends an edit.
    void editCell(int row, int column, const QString& text)
    {
        QAbstractItemModel* rows = controls.thelist->model();
        // setData with its default edit role is the same call a delegate makes when an edit is
        // committed.
        rows->setData(rows->index(row, column), text);
    }
    // Stores the panes with a click on the button; the message is checked and dropped.
    void storeList(const QString& unsorted, const QString& sorted, const QString& title)
    {
        controls.TextArea1->setText(unsorted);
        controls.TextArea2->setText(sorted);
        controls.sortedlisttitle->setText(title);
        button("savelistodatabase")->click();
        // An ASSERT inside a void helper returns only from the helper, so the calling test keeps
        // running after a failure here.
        ASSERT_FALSE(dialogs.messages.isEmpty());
        ASSERT_EQ(dialogs.messages.takeLast(), QStringLiteral("Lists Saved to the Database"));
    }
    // A click on a row: the click and the selection change, as the list reports them.
    void clickRow(int row)
    {
        // The handler runs before the selection changes, in the order the list reports a click.
        docs->thelist_CellClick(row, 0);
        controls.thelist->selectRow(row);
    }

    TempHome home;
    QString dbfile;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeShareService share;
    platform::Services services;
    std::unique_ptr<QWidget> window;
    // The controls the commands are given; tests find the buttons by name.
    documents::ListDocuments::Controls controls;
    std::unique_ptr<documents::ListDocuments> docs;
};

} // namespace orvanel::testing
