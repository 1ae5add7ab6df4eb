// The file check of the screening mode and the screening mode's start with
// its screen-system description beside the plug-in.

#include <gtest/gtest.h>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR_TestSupport.h"

namespace
{
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The "Contents" of each annotation of the page, in order.
std::vector<std::string> AnnotContents(const CPDF_Page& page)
{
    std::vector<std::string> contents;
    GLOB_Object annots;
    if (!page.GetAnnots(&annots))
        return contents;
    for (std::int32_t i = 0; i < annots.GetImpl()->ArrayLength(annots); ++i)
        contents.push_back(annots.GetAt(i).GetString("Contents", "?"));
    return contents;
}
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
              host.PathIn("Tessela.sif") + " has changed since Vaxo Host has been launched. The file is being reloaded");
    TRPR_ResetFileChangeCheck();
}

TEST(TRPR_HostHelpersTest, TouchingAPageLeavesItsAnnotationsAsTheyWere)
{
    TRPR_TestHost host;
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R 6 0 R] >>"};
    for (const char* text : {"A", "B", "C"})
        bodies.push_back(std::string("<< /Type /Annot /Subtype /Text /Rect [10 10 20 20] /Contents (") + text + ") >>");
    std::string path = host.PathIn("annots.pdf");
    WriteText(path, VX_MakePdf(bodies));
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
    host.document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
    PDFL_ASCall25(fileSys, hostPath);

    CPDF_Page page = CPDF_WrapPDDoc(host.document).GetPage(0);
    const std::vector<std::string> before{"A", "B", "C"};
    ASSERT_EQ(AnnotContents(page), before);
    TRPR_TouchPage(page.GetDict());
    EXPECT_EQ(AnnotContents(page), before);
    TRPR_TouchPage(page.GetDict());
    EXPECT_EQ(AnnotContents(page), before);

    // A page of a document the host does not hold has nobody to tell.
    GLOB_Doc memory = GLOB_NewMemoryDoc();
    GLOB_Object loose = memory.NewDict(0, true);
    EXPECT_NO_THROW(TRPR_TouchPage(loose));
}
