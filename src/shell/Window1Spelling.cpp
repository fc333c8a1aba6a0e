// Spell checking in the main window's text areas. The title field is a
// one-line field and is not checked; the hidden staging pane is never seen.
#include "shell/Window1.h"

#include "platform/Dialogs.h"
#include "platform/qt/TextAreaSpellChecker.h"

#include <QPointer>
#include <QTextEdit>

namespace orvanel::shell {

void Window1::attachSpellChecking()
{
    for (QTextEdit* pane : {TextArea1, TextArea2, TextArea3, TextArea5}) {
        auto* spelling = platform::TextAreaSpellChecker::attach(pane, services_.spellChecker);
        if (!spelling)
            continue;
        QPointer<Window1> self(this);
        spelling->reportProblem = [self](const QString& message) {
            if (self && self->services_.dialogs)
                self->services_.dialogs->showMessage(message);
        };
    }
}

} // namespace orvanel::shell
