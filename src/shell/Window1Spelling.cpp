// Spell checking in the main window's text areas. The title field is a
// one-line field and is not checked; the hidden staging pane is never seen.
#include "shell/Window1.h"

#include "platform/pane/ListPane.h"
#include "platform/pane/TextAreaSpellChecker.h"

namespace orvanel::shell {

void Window1::attachSpellChecking()
{
    for (platform::ListPane* pane : {TextArea1, TextArea2, TextArea3, TextArea5})
        platform::TextAreaSpellChecker::attach(pane, services_);
}

} // namespace orvanel::shell
