// The trapping plug-in's preferences in real preference files: a first run
// without files, files written by hand and read through the host's syntax-file
// reader, and stores written by the accessors and checked with qpdf.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace
{
class TrapperPrefsPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_Trapper"; }
};

std::string ReadPrefsFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A preference file with one catalog object, written by hand.
std::string PrefsFile(const std::string& section)
{
    std::string text = "%VaxoPrefs-1.0\n";
    const std::size_t offset = text.size();
    text += "1 0 obj\n<< /VAXO_Preferences << /VAXO_Trapper " + section + " >> >>\nendobj\n";
    const std::size_t xref = text.size();
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    text += "xref\n0 2\n0000000000 65535 f \n" + std::string(entry) +
            "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return text;
}

class TRPR_PreferencesTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    TrapperPrefsPlugin plugin;
    std::string folder = host.folder + "/appdata";

    void SetUp() override { ADMW_UnitsCode = -1; }
    void TearDown() override { TRPR_SetWarningPrefs(GLOB_Object()); }

    std::string PathOf(const char* store) const { return folder + "/" + store + ".pref"; }
    void WriteStore(const char* store, const std::string& section) const
    {
        std::filesystem::create_directories(folder);
        std::ofstream(PathOf(store), std::ios::binary) << PrefsFile(section);
    }
};

TEST_F(TRPR_PreferencesTest, AFirstRunHasTheDefaultsAndCreatesEmptyDisabledWarnings)
{
    XCHG_PluginPreferences trapper;
    trapper.Load(nullptr, TRPR_kTrapperPrefs);
    EXPECT_EQ(TRPR_TrapperToolOrder(trapper), (std::array<std::uint32_t, 3>{2, 4, 1}));

    const GLOB_Object fresh = TRPR_GetUserPrefDict(trapper);
    EXPECT_EQ(TRPR_GetSelectedObjectColorPref(fresh), (ADM_RGBColor{0, 65535, 0}));
    EXPECT_EQ(TRPR_GetSelectedTrapColorPref(fresh), (ADM_RGBColor{65535, 0, 0}));
    EXPECT_EQ(TRPR_GetSelectedBoundaryColorPref(fresh), (ADM_RGBColor{0, 65535, 65535}));
    EXPECT_EQ(TRPR_GetHighlightsColorPref(fresh), (ADM_RGBColor{65535, 65535, 0}));
    EXPECT_EQ(TRPR_GetUnitsPref(fresh), ADMW_kPoints);
    EXPECT_EQ(TRPR_GetDefaultTrapSetPref(fresh), "");
    TRPR_ApplyUnitsPref(fresh);
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kPoints);

    TRPR_PrepareUserPrefsAtStart(trapper);
    const GLOB_Object user = TRPR_GetUserPrefDict(trapper);
    ASSERT_TRUE(user.KnownPath("DisabledWarnings"));
    EXPECT_FALSE(TRPR_HasDisabledWarningsPref(user));
    // The process-wide warnings are the store's own dictionary.
    TRPR_GetWarningPrefs().PutBoolean("B", false);
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(TRPR_GetUserPrefDict(trapper)));

    trapper.Save();
    EXPECT_EQ(ReadPrefsFile(PathOf(TRPR_kTrapperPrefs)).rfind("%VaxoPrefs-1.0\n", 0), 0u);
    XCHG_PluginPreferences again;
    again.Load(nullptr, TRPR_kTrapperPrefs);
    ASSERT_TRUE(again.GetSection().KnownPath("/User/DisabledWarnings/B"));
    EXPECT_FALSE(again.GetSection().GetRequiredBoolean("/User/DisabledWarnings/B"));
}

TEST_F(TRPR_PreferencesTest, StoredCentimetresBecomeMillimetresOnce)
{
    WriteStore(TRPR_kTrapperPrefs, "<< /User << /Units /cm >> >>");
    XCHG_PluginPreferences trapper;
    trapper.Load(nullptr, TRPR_kTrapperPrefs);
    EXPECT_EQ(TRPR_GetUnitsPref(TRPR_GetUserPrefDict(trapper)), -1);
    {
        VX_LogCapture log;
        TRPR_PrepareUserPrefsAtStart(trapper);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);
        EXPECT_EQ(log.Texts()[0],
                  "Restoring 'cm' units preference as 'mm' because the plugin no longer supports 'cm' units");
    }
    EXPECT_EQ(trapper.GetSection().GetRequiredName("/User/Units"), "mm");
    EXPECT_TRUE(trapper.GetSection().KnownPath("/User/DisabledWarnings"));
    VX_LogCapture log;
    TRPR_PrepareUserPrefsAtStart(trapper);
    EXPECT_EQ(log.Size(), 0u);
    TRPR_ApplyUnitsPref(TRPR_GetUserPrefDict(trapper));
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kMillimetres);
}

TEST_F(TRPR_PreferencesTest, DefaultToolOrdersTheTrapperButtons)
{
    struct Case
    {
        std::int64_t stored;
        std::array<std::uint32_t, 3> order;
    };
    const Case cases[] = {{1, {1, 2, 4}},        {4, {4, 2, 1}},        {2, {2, 4, 1}},
                          {0xFF00, {2, 4, 1}},   {0xFF0000, {2, 4, 1}}, {7, {2, 4, 1}}};
    for (const Case& c : cases)
    {
        WriteStore(TRPR_kTrapperPrefs, "<< /User << /DefaultTool " + std::to_string(c.stored) + " >> >>");
        XCHG_PluginPreferences trapper;
        trapper.Load(nullptr, TRPR_kTrapperPrefs);
        EXPECT_EQ(TRPR_TrapperToolOrder(trapper), c.order) << c.stored;
    }
}

TEST_F(TRPR_PreferencesTest, ColoursKeepTheirLow16BitsAndAreWrittenAsThreeIntegers)
{
    WriteStore(TRPR_kTrapperPrefs, "<< /User << /SelectedTrapColor [70000 0 65535] /HighlightsColor [1 2 3] >> >>");
    XCHG_PluginPreferences trapper;
    trapper.Load(nullptr, TRPR_kTrapperPrefs);
    const GLOB_Object user = TRPR_GetUserPrefDict(trapper);
    EXPECT_EQ(TRPR_GetSelectedTrapColorPref(user), (ADM_RGBColor{4464, 0, 65535}));
    EXPECT_EQ(TRPR_GetHighlightsColorPref(user), (ADM_RGBColor{1, 2, 3}));

    TRPR_SetSelectedObjectColorPref(user, ADM_RGBColor{10, 20, 65535});
    TRPR_SetUnitsPref(user, ADMW_kInches);
    TRPR_SetDefaultTrapSetPref(user, "/sets/Fine (2).par");
    trapper.Save();

    XCHG_PluginPreferences again;
    again.Load(nullptr, TRPR_kTrapperPrefs);
    const GLOB_Object reread = TRPR_GetUserPrefDict(again);
    EXPECT_EQ(TRPR_GetSelectedObjectColorPref(reread), (ADM_RGBColor{10, 20, 65535}));
    EXPECT_EQ(TRPR_GetUnitsPref(reread), ADMW_kInches);
    EXPECT_EQ(TRPR_GetDefaultTrapSetPref(reread), "/sets/Fine (2).par");

    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    std::string bytes = ReadPrefsFile(PathOf(TRPR_kTrapperPrefs));
    bytes.replace(0, 14, "%PDF-1.4%%%%%%");
    VX_TempPath copy("trpr-prefs", ".pdf");
    copy.Write(bytes);
    std::string json;
    ASSERT_EQ(VX_RunTool("qpdf --json=1 --json-key=objects " + copy.Path(), &json), 0);
    for (const char* expected : {"\"/SelectedObjectColor\": [\n", "\"/Units\": \"/in\"",
                                 "\"/DefaultTrapSet\": \"/sets/Fine (2).par\""})
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    const std::size_t at = json.find("\"/SelectedObjectColor\"");
    ASSERT_NE(at, std::string::npos);
    std::string array = json.substr(at, json.find(']', at) - at);
    array.erase(std::remove_if(array.begin(), array.end(), [](char c) { return c == ' ' || c == '\n'; }),
                array.end());
    EXPECT_EQ(array, "\"/SelectedObjectColor\":[10,20,65535");
}

TEST_F(TRPR_PreferencesTest, EntriesOfTheWrongKindAreRefusedWithTheObjectLayersException)
{
    struct Case
    {
        const char* section;
        std::function<void(const XCHG_PluginPreferences&)> read;
    };
    const Case cases[] = {
        {"<< /User [1 2] >>", [](const XCHG_PluginPreferences& s) { TRPR_GetUserPrefDict(s); }},
        {"<< /User << /HighlightsColor [1 2] >> >>",
         [](const XCHG_PluginPreferences& s) { TRPR_GetHighlightsColorPref(TRPR_GetUserPrefDict(s)); }},
        {"<< /User << /HighlightsColor [1 2.5 3] >> >>",
         [](const XCHG_PluginPreferences& s) { TRPR_GetHighlightsColorPref(TRPR_GetUserPrefDict(s)); }},
        {"<< /User << /SelectedTrapColor /Red >> >>",
         [](const XCHG_PluginPreferences& s) { TRPR_GetSelectedTrapColorPref(TRPR_GetUserPrefDict(s)); }},
        {"<< /User << /DisabledWarnings [1] >> >>",
         [](const XCHG_PluginPreferences& s) { TRPR_HasDisabledWarningsPref(TRPR_GetUserPrefDict(s)); }},
        {"<< /User << /Units 2 >> >>",
         [](const XCHG_PluginPreferences& s) { TRPR_GetUnitsPref(TRPR_GetUserPrefDict(s)); }},
    };
    for (const Case& c : cases)
    {
        WriteStore(TRPR_kTrapperPrefs, c.section);
        XCHG_PluginPreferences trapper;
        trapper.Load(nullptr, TRPR_kTrapperPrefs);
        try
        {
            c.read(trapper);
            ADD_FAILURE() << c.section << " was read";
        }
        catch (const GLIB_Exception& e)
        {
            EXPECT_EQ(e.GetCode(), 1151007) << c.section;
        }
    }
}

TEST_F(TRPR_PreferencesTest, DisabledWarningsCountOnlyWhenTheyHoldAnEntry)
{
    GLOB_Object user = TRPR_MakeEmptyPrefDict();
    EXPECT_FALSE(TRPR_HasDisabledWarningsPref(user));
    user.PutPath("DisabledWarnings", TRPR_MakeEmptyPrefDict());
    EXPECT_FALSE(TRPR_HasDisabledWarningsPref(user));
    user.GetPath("DisabledWarnings").PutBoolean("A", true);
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(user));
    TRPR_ClearDisabledWarningsPref(user);
    EXPECT_FALSE(user.KnownPath("DisabledWarnings"));
    TRPR_ClearDisabledWarningsPref(user);  // nothing to remove
}

TEST_F(TRPR_PreferencesTest, ADiscardedCopyLeavesTheStoreAndAStoredCopyReachesIt)
{
    WriteStore(TRPR_kTrapperPrefs, "<< /User << /Units /in >> >>");
    XCHG_PluginPreferences trapper;
    trapper.Load(nullptr, TRPR_kTrapperPrefs);
    const GLOB_Object copy = TRPR_CopyPrefDict(TRPR_GetUserPrefDict(trapper));
    TRPR_SetUnitsPref(copy, ADMW_kMillimetres);
    TRPR_SetHighlightsColorPref(copy, ADM_RGBColor{1, 1, 1});
    EXPECT_EQ(TRPR_GetUnitsPref(TRPR_GetUserPrefDict(trapper)), ADMW_kInches);
    EXPECT_EQ(TRPR_GetHighlightsColorPref(TRPR_GetUserPrefDict(trapper)), TRPR_DefaultHighlightsColor());

    TRPR_PutUserPrefDict(trapper, copy);
    TRPR_SetUnitsPref(copy, ADMW_kPoints);  // the store holds its own copy
    EXPECT_EQ(TRPR_GetUnitsPref(TRPR_GetUserPrefDict(trapper)), ADMW_kMillimetres);
    EXPECT_EQ(TRPR_GetHighlightsColorPref(TRPR_GetUserPrefDict(trapper)), (ADM_RGBColor{1, 1, 1}));
}

TEST_F(TRPR_PreferencesTest, TheEndOfATrapperModeStoresUnitsAndACopyOfTheWarnings)
{
    XCHG_PluginPreferences trapper;
    trapper.Load(nullptr, TRPR_kTrapperPrefs);
    GLOB_Object warnings = TRPR_MakeEmptyPrefDict();
    warnings.PutBoolean("C", true);
    TRPR_SetWarningPrefs(warnings);
    ADMW_SetUnits(ADMW_kInches);
    TRPR_StoreUserPrefsAtModeEnd(trapper);
    warnings.PutBoolean("A", false);  // later answers are not in the stored copy
    trapper.Save();

    XCHG_PluginPreferences again;
    again.Load(nullptr, TRPR_kTrapperPrefs);
    EXPECT_EQ(again.GetSection().GetRequiredName("/User/Units"), "in");
    EXPECT_TRUE(again.GetSection().GetRequiredBoolean("/User/DisabledWarnings/C"));
    EXPECT_FALSE(again.GetSection().KnownPath("/User/DisabledWarnings/A"));
}

TEST(TRPR_PreferenceStoresTest, EachToolModeHasItsStore)
{
    struct Case
    {
        std::uint32_t mode;
        const char* store;
    };
    const Case cases[] = {{1, "TrapperPrefs"},          {2, "TrapperPrefs"},     {4, "TrapperPrefs"},
                          {0xFF00, "SeparationsPrefs"}, {0x0100, "SeparationsPrefs"}, {0xFF0000, "TesselaPrefs"},
                          {0x010000, "TesselaPrefs"},   {0xFF0100, "SeparationsPrefs"}, {0, "TrapperPrefs"}};
    for (const Case& c : cases)
        EXPECT_STREQ(TRPR_PrefStoreNameForMode(c.mode), c.store) << std::hex << c.mode;
}
}  // namespace
