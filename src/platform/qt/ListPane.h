// A text pane whose own paste, copy and drag go through the one way into and
// out of a pane (PaneFill, PaneText), so that a long pasted list goes in as
// one operation and what is copied is the text as it went in. Typing never
// takes on the marks that the pane's line ends carry.
#pragma once

#include <QTextEdit>

namespace orvanel::platform {

class ListPane : public QTextEdit {
    Q_OBJECT
public:
    explicit ListPane(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void keepTypingUnmarked(const QTextCharFormat& format);
};

} // namespace orvanel::platform
