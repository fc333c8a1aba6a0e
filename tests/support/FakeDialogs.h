// Scripted dialogs: answers are queued by the test and handed out in order;
// everything shown is recorded so tests can check texts exactly.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <stdexcept>

namespace orvanel::testing {

class FakeDialogs : public platform::Dialogs {
public:
    // Recorded
    QStringList messages;
    QList<platform::Confirmation> confirmations;
    QList<platform::OpenPanel> openPanels;
    QList<platform::SavePanel> savePanels;

    // Scripted (a missing answer is a test error, not a silent default)
    std::deque<platform::Answer> answers;
    std::deque<std::optional<QString>> openChoices;
    std::deque<std::optional<QString>> saveChoices;

    void showMessage(const QString& text) override { messages << text; }

    platform::Answer confirm(const platform::Confirmation& confirmation) override
    {
        confirmations << confirmation;
        if (answers.empty())
            throw std::logic_error("FakeDialogs: no scripted answer for a confirmation");
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> openPanel(const platform::OpenPanel& panel) override
    {
        openPanels << panel;
        if (openChoices.empty())
            throw std::logic_error("FakeDialogs: no scripted open-panel choice");
        auto choice = openChoices.front();
        openChoices.pop_front();
        return choice;
    }

    std::optional<QString> savePanel(const platform::SavePanel& panel) override
    {
        savePanels << panel;
        if (saveChoices.empty())
            throw std::logic_error("FakeDialogs: no scripted save-panel choice");
        auto choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
};

} // namespace orvanel::testing
