/*
 * Checks motion::desktopAllowsAnimations against faked GNOME and KDE settings. For each case,
 * FakeDesktop puts a gsettings script printing the given text on PATH, writes the given kdeglobals
 * into the config home and restores the environment when destroyed. GNOME's "false" turns
 * animations off, and other output such as an error is ignored. A KDE factor of 0 counts only in
 * the [KDE] group, and KDE switching animations off wins over GNOME's "true".
 */
#include "fake_desktop.h"
#include "ui/desktop_motion.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopMotion, GnomeAndKdeSettingsCanSwitchAnimationsOff)
{
    const struct {
        const char* what;
        std::optional<QByteArray> gnome;
        std::optional<QByteArray> kde;
        bool allowed;
    } cases[] = {
        {"neither desktop says anything", std::nullopt, std::nullopt, true},
        {"GNOME animates", "true", std::nullopt, true},
        {"GNOME does not", "false", std::nullopt, false},
        {"GNOME without the schema", "No such schema", std::nullopt, true},
        {"KDE at speed 0", std::nullopt, "[General]\nName=x\n[KDE]\nAnimationDurationFactor=0\n", false},
        {"KDE slowed down", std::nullopt, "[KDE]\nAnimationDurationFactor=0.5\n", true},
        {"the factor of another group", std::nullopt, "[Other]\nAnimationDurationFactor=0\n", true},
        {"KDE off, GNOME on", "true", "[KDE]\nAnimationDurationFactor=0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds and destroys its own fake desktop, so no settings carry over to the
        // next case.
        test::FakeDesktop desktop(c.gnome, c.kde);
        EXPECT_EQ(motion::desktopAllowsAnimations(), c.allowed);
    }
}

} // namespace
