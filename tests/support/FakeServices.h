// In-memory stand-ins for the clipboard, desktop, appearance and share sheet.
#pragma once

#include "platform/Appearance.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/ShareService.h"

#include <QStringList>
#include <vector>

namespace orvanel::testing {

// Holds one text: setText replaces it, and text returns whatever was set last or put straight into
// contents.
class FakeClipboard : public platform::Clipboard {
public:
    QString contents;
    QString text() const override { return contents; }
    void setText(const QString& text) override { contents = text; }
};

class FakeDesktop : public platform::Desktop {
public:
    QStringList openedWebAddresses;
    QStringList openedDocuments;
    // Records each address and reports success every time.
    bool openWebAddress(const QString& url) override
    {
        openedWebAddresses << url;
        return true;
    }
    bool documentsOpen = true; // false: no program can show a document
    // Records the path first; when documentsOpen is false, it calls failed before returning.
    void openDocument(const QString& path, std::function<void()> failed) override
    {
        openedDocuments << path;
        if (!documentsOpen)
            failed();
    }
};

class FakeAppearance : public platform::Appearance {
public:
    bool dark = false;
    std::vector<std::function<void()>> handlers;
    bool isDark() const override { return dark; }
    void onChange(std::function<void()> handler) override { handlers.push_back(std::move(handler)); }
    // Sets the value first and then calls every handler in the order they were registered, even if
    // the value did not change, so handlers already see the new isDark.
    void switchTo(bool newDark)
    {
        dark = newDark;
        for (auto& handler : handlers)
            handler();
    }
};

class FakeShareService : public platform::ShareService {
public:
    bool available = true;
    QStringList sharedTexts;
    QList<QRect> anchors;
    bool isAvailable() const override { return available; }
    // Texts and anchors are kept side by side: the same index in both lists belongs to one call.
    // The call is recorded whatever available says.
    void shareText(const QString& text, const QRect& anchor) override
    {
        sharedTexts << text;
        anchors << anchor;
    }
};

} // namespace orvanel::testing
