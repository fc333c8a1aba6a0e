// Light or dark, read from the application palette: Qt 6.4 has no colour-scheme
// call, so the appearance is dark when the window colour is darker than the
// text colour. Palette and theme changes are followed; the handlers hear only
// of real switches between light and dark.
#pragma once

#include "platform/Appearance.h"

#include <QObject>
#include <vector>

class QPalette;

namespace orvanel::platform {

class QtAppearance : public QObject, public Appearance {
    Q_OBJECT
public:
    explicit QtAppearance(QObject* parent = nullptr);
    ~QtAppearance() override;

    bool isDark() const override;
    void onChange(std::function<void()> handler) override;

    static bool isDarkPalette(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recheck();

    bool dark_ = false;
    std::vector<std::function<void()>> handlers_;
};

} // namespace orvanel::platform
