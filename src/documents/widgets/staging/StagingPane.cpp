#include "documents/widgets/staging/StagingPane.h"

#include "documents/widgets/staging/DocumentText.h"

#include <QTextDocument>

#include <utility>

namespace orvanel::documents {

StagingPane::StagingPane(QWidget* parent)
    : QTextEdit(parent)
{
    // textChanged follows the document the pane shows, also a replaced one.
    connect(this, &QTextEdit::textChanged, this, &StagingPane::documentChanged);
}

void StagingPane::stage(const QString& text)
{
    // The document is emptied so that nothing stale stays behind the staged text.
    filling_ = true;
    if (!document()->isEmpty())
        document()->clear();
    filling_ = false;
    text_ = text;
    styled_.reset();
    pending_ = !text.isEmpty();
    documentHoldsText_ = false;
}

void StagingPane::stageStyled(StyledFill fill)
{
    stage(fill.plainText());
    styled_ = std::move(fill);
    pending_ = true;
}

QString StagingPane::text() const { return documentHoldsText_ ? documentText(*document()) : text_; }

QTextDocument& StagingPane::filledDocument() const
{
    auto* self = const_cast<StagingPane*>(this);
    if (pending_) {
        filling_ = true;
        if (styled_)
            styled_->layInto(*self->document());
        else
            self->document()->setPlainText(text_);
        filling_ = false;
        pending_ = false;
        styled_.reset();
    }
    return *self->document();
}

void StagingPane::documentChanged()
{
    if (filling_)
        return;
    // Written into directly: the document is the pane's text now.
    documentHoldsText_ = true;
    pending_ = false;
    text_ = QString();
    styled_.reset();
}

} // namespace orvanel::documents
