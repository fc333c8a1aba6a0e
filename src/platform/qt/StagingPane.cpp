#include "platform/qt/StagingPane.h"

#include "platform/qt/PaneFill.h"

#include <QTextDocument>

#include <utility>

namespace orvanel::platform {

StagingPane::StagingPane(QWidget* parent) : ListPane(parent)
{
    // textChanged follows the document the pane shows, also a replaced one.
    connect(this, &QTextEdit::textChanged, this, &StagingPane::documentChanged);
}

void StagingPane::stage(const QString& text)
{
    // The document is emptied so that nothing stale stays behind the staged text.
    filling_ = true;
    if (!document()->isEmpty())
        clearPane(*this);
    filling_ = false;
    staged_ = text;
    styled_.reset();
    pending_ = true;
}

void StagingPane::stageStyled(StyledFill fill)
{
    stage(fill.plainText());
    styled_ = std::move(fill);
}

QTextDocument& StagingPane::filledDocument() const
{
    auto* self = const_cast<StagingPane*>(this);
    if (pending_) {
        filling_ = true;
        if (styled_)
            styled_->layInto(*self->document(), self);
        else
            fillPane(*self, staged_);
        filling_ = false;
        pending_ = false;
        staged_ = QString();
        styled_.reset();
    }
    return *self->document();
}

void StagingPane::dropStaged()
{
    pending_ = false;
    staged_ = QString();
    styled_.reset();
}

void StagingPane::documentChanged()
{
    if (!filling_)
        dropStaged();
}

} // namespace orvanel::platform
