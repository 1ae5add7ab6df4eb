// Swiftpane loaded as a plug-in library into the stand-in host: start-up on
// the host versions and editions, its button or menu item, the published
// table "EXVE_HFT", the replaced image-alternate selection of "PDModel" (and
// its restoration when the host quits), and the switch kept in the preference
// file from one run to the next.

#include <gtest/gtest.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "EXVE/EXVE_HFT.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostBinding.h"
#include "XCHG/XCHG_Plugin.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_PluginLoader.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The plug-in under test is loaded from its module; this program links the
// plug-in library without the module's main. The library's entry point names
// the factory that the main defines: here it answers no plug-in. (Under clang
// the host library is C++17, and its references to std::string members that
// C++20 code instantiates inline can draw that entry point into the link.)
XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

namespace
{
constexpr const char* kNotEditable = "The Swiftpane plugin only works with Vaxo Host. It will not run under Vaxo Host LE.";

class EXVE_SwiftpaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Config = std::filesystem::temp_directory_path() /
                   ("exve_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Config);
        ::setenv("XDG_CONFIG_HOME", m_Config.c_str(), 1);
        // The host's tool bar ends its tool group with a separator of that name.
        HOST_ToolBarSet& bars = host.Viewer().ToolBars();
        bars.AddButton(bars.HostBar(), bars.NewButton("endToolsGroup", 0, true), false, 0);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_Config);
    }

    HOST_Table PDModel() { return host.Registry().Find(host.Atoms().Intern("PDModel"), 0x50000); }
    HOST_Table ExveTable(std::uint32_t version)
    {
        return host.Registry().Find(host.Atoms().Intern(EXVE_kHFTName), version);
    }
    std::string PrefText()
    {
        std::ifstream in(m_Config / "vaxo" / "Swiftpane.pref", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Load(HOST_PluginLoader& loader)
    {
        std::string error;
        bool loaded = loader.Load(EXVE_SWIFTPANE_PLUGIN, &error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }

    std::filesystem::path m_Config;
    HOST_Session host;
};

TEST_F(EXVE_SwiftpaneTest, StartUpByHostVersionAndEdition)
{
    struct Case
    {
        std::uint16_t major, minor;
        bool canEdit;
        bool initialized;
        bool button;
        const char* alert;  // the text of the one alert, or null for none
    };
    const Case cases[] = {
        {4, 0, true, false, false, "requires vxhost version 4.05 or newer"},
        {4, 5, true, true, true, nullptr},
        {5, 0, false, true, false, kNotEditable},
        {5, 0, true, true, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.canEdit ? "" : " no edit"));
        host.Viewer().SetVersion(c.major, c.minor);
        host.Viewer().ClearAlerts();
        host.SetConfig("CanEdit", c.canEdit ? 1 : 0);
        HOST_PluginLoader loader;
        ASSERT_TRUE(Load(loader));
        EXPECT_EQ(loader.Plugins()[0]->initialized, c.initialized);
        HOST_ToolBarSet& bars = host.Viewer().ToolBars();
        HOST_Word button = bars.FindButton(bars.HostBar(), "VAXO:EXVE_AccelButton");
        EXPECT_EQ(button != 0, c.button);
        if (c.button)
        {
            // Before "endToolsGroup", the separator right after it.
            const auto& order = bars.GetBar(bars.HostBar())->buttons;
            auto at = std::find(order.begin(), order.end(), button);
            ASSERT_NE(at, order.end());
            ASSERT_LT(at + 2, order.end());
            EXPECT_EQ(bars.GetButton(*(at + 1))->name, "VAXO:EXVE_SeparatorButton");
            EXPECT_EQ(bars.GetButton(*(at + 2))->name, "endToolsGroup");
        }
        const auto& alerts = host.Viewer().Alerts();
        if (c.alert)
        {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].text.find(c.alert), std::string::npos) << alerts[0].text;
        }
        else
        {
            EXPECT_TRUE(alerts.empty());
        }
        loader.Finish();
        EXPECT_EQ(bars.FindButton(bars.HostBar(), "VAXO:EXVE_AccelButton"), 0u);
    }
}

TEST_F(EXVE_SwiftpaneTest, FullToolBarGetsAViewMenuItem)
{
    HOST_ToolBarSet& bars = host.Viewer().ToolBars();
    while (bars.IsRoomFor(bars.HostBar(), 1, 1))
        bars.AddButton(bars.HostBar(), bars.NewButton("filler" + std::to_string(bars.GetBar(bars.HostBar())->buttons.size()), 0, false), false, 0);
    HOST_PluginLoader loader;
    ASSERT_TRUE(Load(loader));
    EXPECT_TRUE(loader.Plugins()[0]->initialized);
    EXPECT_EQ(bars.FindButton(bars.HostBar(), "VAXO:EXVE_AccelButton"), 0u);
    HOST_Word item = host.Viewer().Menus().FindItem("VAXO:EXVE_Plugin:VAXO:EXVE_ViewAccToolButton");
    ASSERT_NE(item, 0u);
    HOST_Word view = host.Viewer().Menus().FindMenu("View");
    ASSERT_NE(view, 0u);
    EXPECT_EQ(host.Viewer().Menus().GetItem(item)->menu, view);
    EXPECT_EQ(host.Viewer().Menus().GetItem(item)->title, "Ostravel Swiftpane Tool");
}

TEST_F(EXVE_SwiftpaneTest, PublishesTheTableVersionOneOnly)
{
    HOST_PluginLoader loader;
    ASSERT_TRUE(Load(loader));
    EXPECT_EQ(ExveTable(2), nullptr);
    HOST_Table table = ExveTable(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ExveTable(1), table);
    auto get = reinterpret_cast<EXVE_GetUseViewAlternatesProc>(table[EXVE_kGetUseViewAlternatesSel]);
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(), 0);
    std::string reason;
    ASSERT_TRUE(host.Viewer().ToolBars().Press("VAXO:EXVE_AccelButton", &reason)) << reason;
    EXPECT_EQ(get(), 1);
    ASSERT_TRUE(host.Viewer().ToolBars().Press("VAXO:EXVE_AccelButton", &reason)) << reason;
    EXPECT_EQ(get(), 0);
    EXPECT_TRUE(host.Viewer().Alerts().empty());
    // The table and its server go with the plug-in's library when the host quits.
    loader.Finish();
    EXPECT_EQ(ExveTable(1), nullptr);
}

TEST_F(EXVE_SwiftpaneTest, ReplacedAlternateSelectionPicksThePrivateAlternate)
{
    PDFL_HostBinding binding(host);
    COSF_InitPDFLibrary(false);
    const std::string image = "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                              "/BitsPerComponent 8";
    VX_TempPath file("exve", ".pdf");
    file.Write(VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /XObject << /Both 4 0 R /One 5 0 R "
        "/None 6 0 R /Number 9 0 R /NameValue 10 0 R /Dict 11 0 R /Form 12 0 R /NoSubtype 13 0 R >> >> >>",
        VX_PdfStream(image + " /VAXO_ViewAlternate 7 0 R /VAXO_CompositeOnlyViewAlternate 8 0 R",
                     "a"),
        VX_PdfStream(image + " /VAXO_ViewAlternate 7 0 R", "b"),
        VX_PdfStream(image, "c"),
        VX_PdfStream(image + " /Name /View", "d"),
        VX_PdfStream(image + " /Name /Composite", "e"),
        // Values under the keys that are no image XObject.
        VX_PdfStream(image + " /VAXO_ViewAlternate 7", "f"),
        VX_PdfStream(image + " /VAXO_CompositeOnlyViewAlternate /Composite /VAXO_ViewAlternate 7 0 R", "g"),
        VX_PdfStream(image + " /VAXO_ViewAlternate << /Type /XObject /Subtype /Image /Name /View >>", "h"),
        VX_PdfStream(image + " /VAXO_ViewAlternate 14 0 R", "i"),
        VX_PdfStream(image + " /VAXO_ViewAlternate 15 0 R", "j"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Name /Form", ""),
        VX_PdfStream("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Name /Bare", "k"),
    }));
    HOST_Table pdModel = PDModel();
    ASSERT_NE(pdModel, nullptr);
    HOST_Proc original = pdModel[345];
    {
        HOST_PluginLoader loader;
        ASSERT_TRUE(Load(loader));
        ASSERT_NE(pdModel[345], original);
        GLOB_Doc doc = COSF_NewDoc();
        doc.Open(GFIL_FileSpecFromPath(std::wstring(file.Path().begin(), file.Path().end())), 0, "");
        GLOB_Object xobjects = doc.GetRoot().GetPath("/Pages/Kids[0]/Resources/XObject");
        auto select = reinterpret_cast<HOST_PDModelEntry<345>::Proc>(pdModel[345]);
        auto run = [&](const char* name, HOST_Word flag) {
            PDFL_CosObj obj = COSF_GetCosObj(xobjects.Get(name));
            std::uint16_t status = 7;
            HOST_CosObj answer{};
            EXPECT_EQ(host.CallProtected([&] { answer = select(obj.a, obj.b, flag, 0, reinterpret_cast<HOST_Word>(&status), 0); }), 0);
            EXPECT_EQ(status, 0);
            GLOB_Object result = COSF_MakeObject(doc, PDFL_CosObj{answer.a, answer.b});
            std::string chosen = result.GetName("Name", "");
            if (chosen.empty())
                return std::string(answer == HOST_CosObj{obj.a, obj.b} ? "self" : "other");
            return chosen;
        };
        // Switched off: the image itself, whatever keys it carries.
        EXPECT_EQ(run("Both", 0), "self");
        std::string reason;
        ASSERT_TRUE(host.Viewer().ToolBars().Press("VAXO:EXVE_AccelButton", &reason)) << reason;
        EXPECT_EQ(run("Both", 0), "Composite");
        EXPECT_EQ(run("One", 0), "View");
        EXPECT_EQ(run("None", 0), "self");
        // A number, a name, a dictionary, a form or a stream without /Subtype: the image itself.
        for (const char* name : {"Number", "NameValue", "Dict", "Form", "NoSubtype"})
            EXPECT_EQ(run(name, 0), "self") << name;
        // Another use than screen display: the image itself.
        EXPECT_EQ(run("Both", 1), "self");
        doc.Close();
        loader.Finish();
    }
    EXPECT_EQ(pdModel[345], original);
    COSF_ResetPDFLibrary();
}

TEST_F(EXVE_SwiftpaneTest, SwitchIsKeptInThePreferenceFile)
{
    {
        HOST_PluginLoader loader;
        ASSERT_TRUE(Load(loader));
        loader.StartupFinished();
        std::string reason;
        ASSERT_TRUE(host.Viewer().ToolBars().Press("VAXO:EXVE_AccelButton", &reason)) << reason;
        loader.Finish();
    }
    EXPECT_NE(PrefText().find("/UseViewAlternates true"), std::string::npos) << PrefText();
    {
        HOST_PluginLoader loader;
        ASSERT_TRUE(Load(loader));
        loader.StartupFinished();
        auto get = reinterpret_cast<EXVE_GetUseViewAlternatesProc>(ExveTable(1)[EXVE_kGetUseViewAlternatesSel]);
        EXPECT_EQ(get(), 1);
        loader.Finish();
    }
    // A file without the key, and one with a value of another kind, start switched off.
    for (const char* body : {"<< >>", "<< /UseViewAlternates 5 >>"})
    {
        SCOPED_TRACE(body);
        std::ofstream(m_Config / "vaxo" / "Swiftpane.pref", std::ios::binary | std::ios::trunc)
            << "%VaxoPrefs-1.0\n1 0 obj\n<< /VAXO_Preferences << /VAXO:EXVE_Plugin " << body
            << " >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
        HOST_PluginLoader loader;
        ASSERT_TRUE(Load(loader));
        loader.StartupFinished();
        auto get = reinterpret_cast<EXVE_GetUseViewAlternatesProc>(ExveTable(1)[EXVE_kGetUseViewAlternatesSel]);
        EXPECT_EQ(get(), 0);
        loader.Finish();
    }
}
}  // namespace
