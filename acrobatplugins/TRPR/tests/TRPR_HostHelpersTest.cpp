// The file check of the screening mode and the screening mode's start with
// its screen-system description beside the plug-in.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "TRPR/TRPR_HostHelpers.h"
#include "TRPR_TestSupport.h"

namespace
{
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(TRPR_HostHelpersTest, FileChangeCheckComparesPathAndSize)
{
    TRPR_TestHost host;
    TRPR_ResetFileChangeCheck();
    std::string a = host.PathIn("a.sif");
    std::string b = host.PathIn("b.sif");
    WriteText(a, "12345");
    WriteText(b, "12345");
    bool first = false;
    EXPECT_FALSE(TRPR_FileChangedSinceLastLoad(a, first));
    EXPECT_TRUE(first);
    EXPECT_FALSE(TRPR_FileChangedSinceLastLoad(a, first));
    EXPECT_FALSE(first);
    WriteText(a, "123456");
    EXPECT_TRUE(TRPR_FileChangedSinceLastLoad(a, first));
    EXPECT_FALSE(TRPR_FileChangedSinceLastLoad(a, first));
    EXPECT_TRUE(TRPR_FileChangedSinceLastLoad(b, first));
    EXPECT_THROW(TRPR_FileChangedSinceLastLoad(host.PathIn("missing.sif"), first), GLIB_Exception);
    TRPR_ResetFileChangeCheck();
}

TEST(TRPR_HostHelpersTest, ScreeningStartReadsTheScreenDescriptionBesideThePlugin)
{
    TRPR_TestHost host;
    TRPR_ResetFileChangeCheck();
    ASSERT_TRUE(host.Load());
    host.loader.StartupFinished();
    host.OpenDocument();
    TRPR_Plugin& plugin = *host.plugin;
    auto activate = [&] {
        return host.session.CallProtected(
            [&] { host.Viewer().SetActiveTool(plugin.TesselaTool().GetRecord(), true); });
    };

    // Without the file the start stops before anything opens; the tool's guard reports it.
    EXPECT_NE(activate(), 0);
    EXPECT_FALSE(plugin.IsToolModeRunning());
    EXPECT_EQ(plugin.GetRunningTool(), nullptr);

    // A file that does not parse is reported (a note on a version-5 host), and the mode runs.
    WriteText(host.PathIn("Tessela.sif"), "not a screen description");
    host.Viewer().ClearAlerts();
    EXPECT_EQ(activate(), 0);
    EXPECT_TRUE(plugin.IsToolModeRunning());
    std::vector<std::string> alerts = host.AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "An error occured while parsing the Screen Information File " + host.PathIn("Tessela.sif") +
                             "\nThis file might be corrupted.");
    plugin.EndToolMode(false);

    // Once its size changed, the next start says that it is read again.
    WriteText(host.PathIn("Tessela.sif"), "not a screen description, longer");
    std::size_t boxes = WIN_MessageBoxes().size();
    EXPECT_EQ(activate(), 0);
    ASSERT_EQ(WIN_MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(WIN_MessageBoxes().back().text,
              host.PathIn("Tessela.sif") + " has changed since Acrobat has been launched. The file is being reloaded");
    TRPR_ResetFileChangeCheck();
}
