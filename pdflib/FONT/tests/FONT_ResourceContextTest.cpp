#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/FONT_AdobeFntLstParser.h"
#include "FONT/FONT_ResourceContext.h"
#include "FONT_TestSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Object.h"
#include "testsupport/VX_LogCapture.h"

#include <optional>

using namespace font_test;

namespace {

std::vector<std::pair<std::string, std::string>> Entries(const GLOB_Object& record)
{
    std::vector<std::string> keys;
    record.GetImpl()->DictGetKeys(record, keys, true);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys)
        entries.emplace_back(key, record.Get(key).GetText());
    return entries;
}

std::vector<GLOB_Object> Records(const std::string& text)
{
    FONT_AdobeFntLstParser parser(text.data(), text.size(), "test.lst");
    std::vector<GLOB_Object> records;
    while (!parser.AtEnd()) {
        const GLOB_Object record = parser.NextFont();
        if (!record.IsEmpty())
            records.push_back(record);
    }
    return records;
}

std::string PathOf(const GFIL_FileSpec& spec)
{
    return spec ? GLIB_WideToNarrow(spec->GetPath()) : std::string();
}

std::string MakeDir(const std::string& name)
{
    const std::string path = ScratchDir() + "/" + name;
    ::mkdir(path.c_str(), 0755);
    return path;
}

// Fixes the host folders for one test.
class HostFolders {
public:
    HostFolders(const std::vector<std::string>& fonts, const std::vector<std::string>& cmaps)
    {
        FONT_AcrobatContextWin32::SetFontFolders(fonts);
        FONT_AcrobatContextWin32::SetCMapFolders(cmaps);
    }
    ~HostFolders()
    {
        FONT_AcrobatContextWin32::SetFontFolders(std::nullopt);
        FONT_AcrobatContextWin32::SetCMapFolders(std::nullopt);
    }
};

}  // namespace

TEST(FontListFile, Records)
{
    const auto one = Records("%BeginFont\nFontName:Courier\nOutlineFileName:C:\\fonts\\cour.pfb\n%EndFont\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Entries(one[0]), (std::vector<std::pair<std::string, std::string>>{
                                   {"FontName", "Courier"}, {"OutlineFileName", "C:\\fonts\\cour.pfb"}}));

    // A leading space stays in the value; a later entry replaces an earlier one;
    // comments inside records and text outside them are ignored; CR ends lines.
    const auto spaced = Records("junk %BeginFont\r  FontName: Courier\r%c\rFontName:X\rKey:v\r%EndFont\r");
    ASSERT_EQ(spaced.size(), 1u);
    EXPECT_EQ(Entries(spaced[0]), (std::vector<std::pair<std::string, std::string>>{{"FontName", "X"}, {"Key", "v"}}));

    VX_LogCapture log;
    const auto bad = Records("%BeginFont\nFont Name:Courier\n%EndFont\n%BeginFont\nFontName:B\n%EndFont\n");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].Get("FontName").GetText(), "B");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Illegally character encountered in key 'Font' found in Adobe "
                                                    "list file 'test.lst', dictionary will be skipped"});

    EXPECT_TRUE(Records("%BeginFont\nFontName:A\n").empty());
    EXPECT_TRUE(Records("%BeginFont \nFontName:A\n%EndFont\n").empty());
    EXPECT_TRUE(Records("").empty());
}

TEST(HostFolders, ConfiguredFoldersFilteredInOrder)
{
    const std::string a = MakeDir("hostA"), b = MakeDir("hostB");
    {
        HostFolders host({b, "/", a + "/missing", a}, {});
        const auto fonts = FONT_AcrobatContextWin32::GetFontFolders();
        ASSERT_EQ(fonts.size(), 2u);
        EXPECT_EQ(PathOf(fonts[0]), b);
        EXPECT_EQ(PathOf(fonts[1]), a);
        VX_LogCapture log;
        EXPECT_TRUE(FONT_AcrobatContextWin32::GetCMapFolders().empty());
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"No Acrobat installation was found on the current machine - "
                                                        "the user-defined resource paths will be use to locate "
                                                        "non-embedded fonts"});
    }
    ::setenv("VX_FONT_PATH", (a + ":" + b).c_str(), 1);
    const auto fromEnvironment = FONT_AcrobatContextWin32::GetFontFolders();
    ::unsetenv("VX_FONT_PATH");
    ASSERT_EQ(fromEnvironment.size(), 2u);
    EXPECT_EQ(PathOf(fromEnvironment[0]), a);
}

TEST(ResourceContext, SearchOrderListFilesAndNameMap)
{
    const std::string first = MakeDir("first"), second = MakeDir("second"), host = MakeDir("host");
    WriteFile(second + "/Shared", "direct");
    WriteFile(first + "/shared.cmap", "listed");
    WriteFile(first + "/AdobeFnt.lst",
              "%BeginFont\nCMapName:Shared\nOutlineFileName:\\gone.cmap\n%EndFont\n"
              "%BeginFont\nCMapName:Shared\nOutlineFileName:\\shared.cmap\n%EndFont\n"
              "%BeginFont\nFontName:Shared\nOutlineFileName:shared.cmap\n%EndFont\n");
    WriteFile(host + "/HostOnly", "host");
    WriteFile(host + "/NimbusSans-Bold.t1", "urw");
    WriteFile(ScratchDir() + "/x", "outside");
    HostFolders hostFolders({host}, {host});

    FONT_ResourceContext context;
    context.AddCMapFolder(GFIL_FileSpec(second));
    context.AddCMapFolder(GFIL_FileSpec(first));  // searched first
    FONT_ResourceContext sharer = context;

    VX_LogCapture log;
    EXPECT_EQ(PathOf(context.FindCMap("Shared")), first + "/shared.cmap");  // the first folder's list wins
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Unable to locate resource file '" + first + "/gone.cmap'"});
    EXPECT_EQ(PathOf(sharer.FindCMap("HostOnly")), host + "/HostOnly");  // host folders come last
    EXPECT_EQ(PathOf(context.FindCMap("Nothing")), "");
    for (const char* name : {"../x", "..", ".", "", "first/AdobeFnt.lst"})
        EXPECT_EQ(PathOf(context.FindCMap(name)), "") << name;

    // Fonts: the standard names reach the URW files through the name map.
    EXPECT_EQ(PathOf(context.FindFont("Helvetica-Bold")), host + "/NimbusSans-Bold.t1");
    EXPECT_EQ(PathOf(context.FindFont("Arial,Bold")), host + "/NimbusSans-Bold.t1");
    {
        VX_LogCapture quiet;  // a name-map file that a folder lacks is no warning
        EXPECT_EQ(PathOf(context.FindFont("Helvetica")), "");
        EXPECT_EQ(quiet.Size(), 0u);
    }

    // One body: the host folders were added once, for both handles.
    std::ostringstream dump;
    sharer.Dump(dump);
    EXPECT_EQ(dump.str(), "Font Search Path: " + host + "\nCMap Search Path: " + first + "," + second + "," + host +
                              "\n");
    // Adding a folder unshares.
    sharer.AddFontFolder(GFIL_FileSpec(first));
    EXPECT_EQ(PathOf(sharer.FindFont("Shared")), first + "/shared.cmap");
    EXPECT_EQ(PathOf(context.FindFont("Shared")), "");

    HostFolders none({}, {});
    std::ostringstream empty;
    FONT_ResourceContext().Dump(empty);
    EXPECT_EQ(empty.str(), "Font Search Path: \nCMap Search Path: \n");
}
