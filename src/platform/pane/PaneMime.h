// What a pane gives the clipboard and a drag, and how a drop tells a drag
// that started in the same pane.
#pragma once

#include "platform/pane/PaneBuffer.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

class QDropEvent;

namespace orvanel::platform::pane {

// The exact text, line ends and no-break spaces as they are.
QMimeData* textData(const QString& text);

// Marks a drag's data with the pane it comes from (any object that stands
// for the pane), for a drop to tell a move within the pane even where the
// platform's drag does not name its source.
void markDraggedFrom(QMimeData& data, const void* pane);
bool isDraggedFrom(const QMimeData* data, const void* pane);

// The X11 primary selection, read from the pane's text when another program
// asks for it: selecting all of a long list copies nothing. Before the
// pane's text changes (or the pane goes), it takes a copy of its own.
class PrimarySelection : public QMimeData {
public:
    PrimarySelection(const PaneBuffer& buffer, qsizetype from, qsizetype to);

    void keep();
    qsizetype end() const { return to_; }

    QStringList formats() const override;
    bool hasFormat(const QString& format) const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    const PaneBuffer* buffer_; // none once kept
    qsizetype from_;
    qsizetype to_;
    QString text_;
};

} // namespace orvanel::platform::pane
