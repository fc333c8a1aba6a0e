// Bare main-window controls, scripted desktop services and a temporary home
// with its saved-lists database, for driving the list-document commands.
#pragma once

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "../../support/FakeDialogs.h"
#include "../../support/FakeServices.h"
#include "../../support/TempHome.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/StagingPane.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace orvanel::testing {

class DocumentsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
        const documents::DatabaseLocation location =
            documents::databaseLocation(home.applicationData(), home.bundleContents());
        ASSERT_TRUE(documents::CreateTable(location).ok());
        dbfile = location.dbfile;

        window = std::make_unique<QWidget>();
        controls.p = new QTabWidget(window.get());
        auto* sorting = new QWidget;
        auto* sortedTab = new QWidget;
        controls.p->addTab(sorting, QStringLiteral("Sorting List"));
        controls.p->addTab(sortedTab, QStringLiteral("Sorted List"));
        controls.TextArea1 = new platform::ListPane(sorting);
        controls.TextArea2 = new platform::ListPane(sorting);
        controls.printarea = new platform::StagingPane(sorting);
        controls.printarea->hide();
        controls.unsortedcount = new QLabel(QStringLiteral("0"), sorting);
        controls.sortedcount = new QLabel(QStringLiteral("0"), sorting);
        controls.sortedlisttitle = new QLineEdit(sorting);
        controls.sharebtn = new QPushButton(QStringLiteral("Share"), sorting);
        controls.TextArea3 = new platform::ListPane(sortedTab);
        controls.TextArea5 = new platform::ListPane(sortedTab);
        controls.TextArea3->setReadOnly(true);
        controls.TextArea5->setReadOnly(true);
        controls.thelist = new QTableView(sortedTab);
        controls.thelist->setModel(new documents::SavedListsModel(controls.thelist));
        controls.thelist->setSelectionMode(QAbstractItemView::SingleSelection);
        controls.thelist->setSelectionBehavior(QAbstractItemView::SelectRows);
        controls.sharebtn1 = new QPushButton(QStringLiteral("Share"), sortedTab);
        for (QPushButton** button : {&controls.Pushbutton1, &controls.Pushbutton7, &controls.PushButton8,
                                     &controls.PushButton2, &controls.savelistodatabase})
            *button = new QPushButton(sorting);
        for (QPushButton** button : {&controls.PushButton4, &controls.PushButton6, &controls.PushButton5})
            *button = new QPushButton(sortedTab);
        controls.dobuttons = [this] { ++dobuttonsRuns; };

        services.dialogs = &dialogs;
        services.clipboard = &clipboard;
        services.folders = &home;
        services.shareService = &share;

        docs = std::make_unique<documents::ListDocuments>(controls, services, dbfile);
        docs->connectControls();
        docs->thelist_Open();
        docs->updatelist();
    }

    void TearDown() override
    {
        docs.reset();
        window.reset();
    }

    QString text(platform::ListPane* pane) const { return pane->text(); }
    QString text(platform::StagingPane* pane) const { return pane->text(); }
    QString cell(int row, int column) const
    {
        return controls.thelist->model()->index(row, column).data().toString();
    }
    int rowCount() const { return controls.thelist->model()->rowCount(); }
    // What the cell editor hands over when the user ends an edit.
    void editCell(int row, int column, const QString& text)
    {
        QAbstractItemModel* rows = controls.thelist->model();
        rows->setData(rows->index(row, column), text);
    }
    // Stores the panes with a click on the button; the message is checked and dropped.
    void storeList(const QString& unsorted, const QString& sorted, const QString& title)
    {
        controls.TextArea1->setText(unsorted);
        controls.TextArea2->setText(sorted);
        controls.sortedlisttitle->setText(title);
        controls.savelistodatabase->click();
        ASSERT_FALSE(dialogs.messages.isEmpty());
        ASSERT_EQ(dialogs.messages.takeLast(), QStringLiteral("Lists Saved to the Database"));
    }
    // A click on a row: the click and the selection change, as the list reports them.
    void clickRow(int row)
    {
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
    documents::MainWindowControls controls;
    std::unique_ptr<documents::ListDocuments> docs;
    int dobuttonsRuns = 0;
};

} // namespace orvanel::testing
