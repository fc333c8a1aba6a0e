// Text dragged within the source pane moves there, exactly and as one step
// to undo; a drag from the other pane or from another program still goes to
// the end of the list.
#include "DocumentsFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <memory>

using namespace orvanel;
using orvanel::testing::DocumentsFixture;

namespace {

class PaneMoveDrag : public DocumentsFixture {
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        // The pane gets a fixed size and the window is shown, so that cursorRect gives real points
        // inside a visible viewport. processEvents lets the show and layout finish.
        window->resize(900, 600);
        controls.TextArea1->setGeometry(0, 0, 400, 300);
        controls.TextArea2->setGeometry(420, 0, 400, 300);
        window->show();
        QApplication::processEvents();
    }

    // Drops the data on the source pane where the caret would stand at `at`.
    void dropOnSource(const QMimeData& data, qsizetype at, Qt::DropAction action)
    {
        platform::ListPane* pane = controls.TextArea1;
        // The selection is saved first because moving the caret to find the drop point clears it.
        // A move drop needs the dragged text to still be selected.
        const qsizetype anchor = pane->anchor();
        const qsizetype position = pane->cursorPosition();
        pane->setCursorPosition(at);
        const QPoint point = pane->cursorRect().center();
        pane->setSelection(anchor, position);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        // Sending enter, then move, then drop to the viewport follows the same event order a real
        // drag delivers.
        QApplication::sendEvent(pane->viewport(), &enter);
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &move);
        QDropEvent drop(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(action);
        QApplication::sendEvent(pane->viewport(), &drop);
    }
};

TEST_F(PaneMoveDrag, anEntryDraggedWithinTheSourcePaneMovesThereAsOneStep)
{
    const QString list = QStringLiteral("pear\rapple\rfig\r");
    platform::ListPane* pane = controls.TextArea1;
    pane->setText(list);
    // In "pear\rapple\rfig\r", "pear\r" is 0 to 5 and "apple\r" is 5 to 11.
    pane->setSelection(5, 11); // "apple\r"
    const std::unique_ptr<QMimeData> data(pane->dragData());

    // 15 is the end of the 15-character list, so apple moves after fig.
    dropOnSource(*data, 15, Qt::MoveAction);
    EXPECT_EQ(text(pane), QStringLiteral("pear\rfig\rapple\r"));
    pane->undo();
    EXPECT_EQ(text(pane), list);
    // A single undo restores the list and leaves nothing more to undo, so the move was one step.
    EXPECT_FALSE(pane->isUndoAvailable());

    // Onto itself, nothing changes.
    pane->setSelection(5, 11);
    // Position 7 lies inside the selected range 5 to 11.
    dropOnSource(*data, 7, Qt::MoveAction);
    EXPECT_EQ(text(pane), list);
    EXPECT_FALSE(pane->isUndoAvailable());
}

TEST_F(PaneMoveDrag, dropsFromTheOtherPaneOrElsewhereStillGoToTheEnd)
{
    controls.TextArea1->setText(QStringLiteral("pear\napple\n"));
    controls.TextArea2->setText(QStringLiteral("fig\rkiwi\r"));
    // This selects "fig\r" in the sorted pane.
    controls.TextArea2->setSelection(0, 4);
    const std::unique_ptr<QMimeData> fromSorted(controls.TextArea2->dragData());
    dropOnSource(*fromSorted, 0, Qt::MoveAction);
    // The drop point 0 is ignored, and the sorted pane's \r arrives in the source pane as \n at
    // the end.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("pear\napple\nfig\n"));

    QMimeData fromElsewhere;
    fromElsewhere.setText(QStringLiteral("plum"));
    dropOnSource(fromElsewhere, 0, Qt::CopyAction);
    // Text from outside is appended as it is, with no line end added after it.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("pear\napple\nfig\nplum"));
}

} // namespace
