// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/DesktopLauncher.h"

namespace ombrixal
{
namespace
{
class SystemLauncher final : public DesktopLauncher
{
public:
    void revealToUser (const juce::File& file) override { file.revealToUser(); }
    void openInBrowser (const juce::URL& url) override  { url.launchInDefaultBrowser(); }
};
} // namespace

DesktopLauncher& DesktopLauncher::getSystemLauncher()
{
    // Holds no JUCE object, so a function-local static is safe past shutdown.
    static SystemLauncher launcher;
    return launcher;
}

} // namespace ombrixal
