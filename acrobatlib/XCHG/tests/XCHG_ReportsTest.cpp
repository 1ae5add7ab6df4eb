// Reports, locale resources and debug output: the debug lines as the window
// and the file receive them, the locale library's search order, resource
// strings and "PDCL" colours, and what each report shows and logs.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Assert.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_HostTables.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Reports.h"
#include "XCHG/XCHG_ResourceLibraryLoader.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class XCHG_DebugOutputTest : public ::testing::Test
{
protected:
    XCHG_TestHost host;
    std::vector<std::string> window;  // the texts entry 3 received, in order

    void SetUp() override
    {
        host.session.Viewer().EnableDebugWindow([this](const char* text) { window.push_back(text); });
        gXCHG_HostTables.debugWindow = XCHG_FindDebugWindowTable();
        XCHG_SetDebugLogPath(host.PathIn("Debug.log"));
    }
};

TEST_F(XCHG_DebugOutputTest, TextsGatherIntoLinesForTheWindowAndTheFile)
{
    XCHG_DebugPrintf("abc");
    EXPECT_TRUE(window.empty());
    XCHG_DebugPrintf("%s\n", "def");
    ASSERT_EQ(window.size(), 3u);
    EXPECT_TRUE(std::regex_match(window[0], std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d )"))) << window[0];
    EXPECT_EQ(window[1], "");
    EXPECT_EQ(window[2], "abcdef\r\n");
    std::string file = ReadFile(host.PathIn("Debug.log"));
    EXPECT_TRUE(std::regex_match(file, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d abcdef\r\n)"))) << file;
}

TEST_F(XCHG_DebugOutputTest, LongTextBreaksAfter509Characters)
{
    std::string text(600, 'x');
    text[508] = 'A';  // the last character of the first line
    text[509] = 'B';  // the first of the next
    XCHG_DebugWrite(text.c_str());
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window[2], text.substr(0, 509) + "\r\n");
    XCHG_DebugWrite("\n");
    ASSERT_EQ(window.size(), 6u);
    EXPECT_EQ(window[5], text.substr(509) + "\r\n");
    EXPECT_EQ(window[5].size(), 91u + 2u);
}

TEST_F(XCHG_DebugOutputTest, IndentationIsTwoSpacesPerLevelUpToTen)
{
    struct Case
    {
        int level;
        std::size_t spaces;
    };
    int current = 0;
    for (Case c : {Case{0, 0}, Case{2, 4}, Case{10, 20}, Case{12, 20}, Case{-3, 0}})
    {
        for (; current < c.level; ++current)
            XCHG_DebugIndent();
        for (; current > c.level; --current)
            XCHG_DebugOutdent();
        window.clear();
        XCHG_DebugPrintf("x\n");
        ASSERT_EQ(window.size(), 3u);
        EXPECT_EQ(window[1], std::string(c.spaces, ' ')) << c.level;
    }
}

TEST_F(XCHG_DebugOutputTest, LogLinesNameTheirLevel)
{
    struct Case
    {
        unsigned level;
        const char* name;
    };
    for (Case c : {Case{0, "Error   "}, Case{2, "Error   "}, Case{3, "Warning "}, Case{4, "Trace   "},
                   Case{5, "Debug   "}, Case{6, "Info    "}, Case{9, "Debug   "}})
    {
        window.clear();
        XCHG_LogToDebugOutput(c.level, L"hello", "src/x.cpp", 7);
        ASSERT_EQ(window.size(), 3u);
        EXPECT_EQ(window[2], std::string(c.name) + " src/x.cpp" + std::string(26, ' ') + " line   7:hello\r\n");
    }
}

TEST_F(XCHG_DebugOutputTest, NothingWithoutTheDebuggerWindow)
{
    gXCHG_HostTables.debugWindow = nullptr;
    XCHG_DebugPrintf("lost\n");
    EXPECT_TRUE(window.empty());
    EXPECT_FALSE(std::filesystem::exists(host.PathIn("Debug.log")));
}

TEST_F(XCHG_DebugOutputTest, TheFileIsNotOpenedThroughALink)
{
    std::string target = host.PathIn("elsewhere.txt");
    WriteFile(target, "keep");
    ASSERT_EQ(symlink(target.c_str(), host.PathIn("Debug.log").c_str()), 0);
    XCHG_DebugPrintf("line\n");
    EXPECT_EQ(window.size(), 3u);  // the window still gets it
    EXPECT_EQ(ReadFile(target), "keep");
}

// --- locale resources ---

class XCHG_LocaleTest : public ::testing::Test
{
protected:
    XCHG_TestHost host{"VXRES 1\n"
                       "STRING 100 \"built in\"\n"
                       "DATA PDCL 300 0100 ff00 0000\n"
                       "DATA PDCL 301 01\n"
                       "DATA PDCL 302 0100 01ff 0200 0300 0400 0500\n"};

    std::string String(unsigned id, int size = 256)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size));
        return XCHG_LoadResourceString(id, buffer.data(), size);
    }
    void Bundle(const std::string& relative, const std::string& text)
    {
        WriteFile(host.PathIn(relative), "VXRES 1\nSTRING 100 \"" + text + "\"\n");
    }
};

TEST_F(XCHG_LocaleTest, LibrarySearchOrder)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "built in"},
        {{"TestPlug.ENU"}, "TestPlug.ENU"},
        {{"Locale/TestPlug.ENU"}, "Locale/TestPlug.ENU"},
        {{"Help/TestPlug.ENU"}, "Help/TestPlug.ENU"},
        {{"TestPlug.ENU", "Locale/TestPlug.ENU"}, "TestPlug.ENU"},
        {{"Locale/TestPlug.ENU", "Help/TestPlug.ENU"}, "Locale/TestPlug.ENU"},
        {{"TestPlug.DEU"}, "built in"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        for (const char* name : {"TestPlug.ENU", "Locale/TestPlug.ENU", "Help/TestPlug.ENU", "TestPlug.DEU"})
            std::filesystem::remove(host.PathIn(name));
        for (const std::string& file : c.files)
            Bundle(file, file);
        XCHG_GetLocaleLibrary().Clear();
        XCHG_GetLocaleLibrary().Reset();
        EXPECT_EQ(String(100), c.expected);
    }
    // The host's language picks the library; the search runs once per process.
    host.session.Viewer().SetLanguage("DEU");
    XCHG_GetLocaleLibrary().Clear();
    EXPECT_EQ(String(100), "TestPlug.DEU");
    Bundle("TestPlug.DEU", "changed");
    XCHG_GetLocaleLibrary().Reset();  // frees the library; no new search
    EXPECT_EQ(String(100), "built in");
}

TEST_F(XCHG_LocaleTest, ResourceLibrariesLoadIntoTheSelectedSlot)
{
    auto text = [](HMODULE library) {
        char buffer[64] = {0};
        return library && LoadStringA(library, 100, buffer, sizeof buffer) > 0 ? std::string(buffer) : "(none)";
    };
    Bundle("Extra.res", "first");
    Bundle("Second.res", "second");
    std::filesystem::create_directories(host.PathIn("Folder.res"));
    WriteFile(host.PathIn("Plain.txt"), "not a bundle");
    const std::string tooLong = host.PathIn(std::string(300, 'x'));

    XCHG_ResourceLibraryLoader loader;
    struct Case
    {
        std::string path;
        bool second, expected;
        std::string first, other;
    };
    const Case cases[] = {
        {host.PathIn("Missing.res"), false, false, "(none)", "(none)"},
        {host.PathIn("Folder.res"), false, false, "(none)", "(none)"},
        {host.PathIn("Plain.txt"), false, false, "(none)", "(none)"},
        {tooLong, false, false, "(none)", "(none)"},
        {"", false, false, "(none)", "(none)"},
        {host.PathIn("Extra.res"), false, true, "first", "(none)"},
        // A failed load into the other slot still answers true: the first holds one.
        {host.PathIn("Missing.res"), true, true, "first", "(none)"},
        {host.PathIn("Second.res"), true, true, "first", "second"},
        // A path the file system refuses ends the attempt with false, whatever is loaded.
        {tooLong, true, false, "first", "second"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.substr(0, 80));
        loader.SelectSecondSlot(c.second);
        EXPECT_EQ(XCHG_LoadResourceLibrary(loader, c.path), c.expected);
        EXPECT_EQ(text(loader.GetLibrary(0)), c.first);
        EXPECT_EQ(text(loader.GetLibrary(1)), c.other);
    }
}

TEST_F(XCHG_LocaleTest, StringsFallBackToThePluginThenToTheUnknownText)
{
    Bundle("TestPlug.ENU", "translated");
    EXPECT_EQ(String(100), "translated");
    EXPECT_EQ(String(20027), "Out of Memory\n\nTry to increase the amount of memory\ndedicated to this program");
    EXPECT_EQ(String(12345), "*** Unknown string ID: 12345 ***");
    EXPECT_EQ(String(12345, 10), "*** Unkno");
    EXPECT_EQ(String(0x10000 + 100), "translated");  // ids are 16-bit
}

TEST_F(XCHG_LocaleTest, PdclColours)
{
    HOST_ColorValue color;
    auto reset = [&] {
        color.space = 9;
        for (std::int32_t& v : color.value)
            v = 77;
    };
    reset();
    XCHG_GetPDCLResource(300, &color);
    EXPECT_EQ(color.space, 1);
    EXPECT_EQ(color.value[0], 0x10000);
    EXPECT_EQ(color.value[1], 0);
    EXPECT_EQ(color.value[2], 77);
    EXPECT_EQ(color.value[3], 77);

    reset();
    XCHG_GetPDCLResource(301, &color);  // one byte: only the first 32 bits cleared
    EXPECT_EQ(color.space, 0);
    EXPECT_EQ(color.value[0], 77);

    reset();
    XCHG_GetPDCLResource(302, &color);  // words 1, -255, 2, 3, 4, 5: the sixth ignored
    EXPECT_EQ(color.space, 1);
    EXPECT_EQ(color.value[0], -65535);  // -65536 + 0.5, toward zero
    EXPECT_EQ(color.value[1], static_cast<std::int32_t>(2 / 255.0 * 65536 + 0.5));
    EXPECT_EQ(color.value[3], static_cast<std::int32_t>(4 / 255.0 * 65536 + 0.5));

    reset();
    XCHG_GetPDCLResource(999, &color);  // missing
    EXPECT_EQ(color.space, 0);
    EXPECT_EQ(color.value[0], 77);
}

TEST_F(XCHG_LocaleTest, FormatsThatDoNotMatchTheirArgumentsAreShownUnformatted)
{
    WriteFile(host.PathIn("TestPlug.ENU"), "VXRES 1\nSTRING 20024 \"%d then %s %n\"\nSTRING 20026 \"%s/%s\"\n");
    PDFL_SetCallbackLevel(1);
    XCHG_ReportException(GLIB_Exception(77, "m", __FILE__, __LINE__), "C", "M");
    XCHG_ReportSystemException("C", "M");
    PDFL_SetCallbackLevel(0);
    EXPECT_EQ(host.AlertTexts(), (std::vector<std::string>{"%d then %s %n", "C/M"}));
}

TEST_F(XCHG_LocaleTest, ResourceLibrariesThatAreNotBundlesAreIgnored)
{
    WriteFile(host.PathIn("TestPlug.ENU"), std::string("\x7f" "ELF\x02\x01\x01", 7));
    WriteFile(host.PathIn("Locale/TestPlug.ENU"), "VXRES 1\nSTRING 100 \"locale\"\n");
    EXPECT_EQ(String(100), "locale");
}

// --- reports ---

TEST(XCHG_ReportTest, ReportsShowAndLogByKind)
{
    XCHG_TestHost host;
    VX_LogCapture log;
    struct Case
    {
        int kind;
        unsigned level;
    };
    for (Case c : {Case{1, GLIB_LOG_ERROR}, Case{2, GLIB_LOG_WARNING}, Case{3, GLIB_LOG_INFO}, Case{7, GLIB_LOG_DEBUG}})
    {
        log.Clear();
        XCHG_ReportError(c.kind, "report text", false);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, c.level);
        EXPECT_EQ(log.Lines()[0].file, "..\\acrobatlib\\src\\XCHG\\XCHG_ReportError");
        EXPECT_EQ(log.Texts()[0], "report text");
    }
    // Without the hooks: message boxes "XCHG_Alert".
    ASSERT_EQ(WIN_MessageBoxes().size(), 4u);
    EXPECT_EQ(WIN_MessageBoxes()[0].caption, "XCHG_Alert");
    EXPECT_TRUE(host.session.Viewer().Alerts().empty());

    // With them: host alerts of the same kind.
    XCHG_InstallReportHooks();
    VX_LogCapture after;  // the hooks' log handler would write to the debugger window
    XCHG_ReportError(2, "warned", true);
    ASSERT_EQ(host.session.Viewer().Alerts().size(), 1u);
    EXPECT_EQ(host.session.Viewer().Alerts()[0].kind, 2);
    EXPECT_TRUE(host.session.Viewer().Alerts()[0].beep);
    EXPECT_EQ(WIN_MessageBoxes().size(), 4u);
}

TEST(XCHG_ReportTest, FailedAssertionAlertsAndThrows)
{
    XCHG_TestHost host;
    XCHG_InstallReportHooks();
    VX_LogCapture log;
    try
    {
        GLIB_AssertFailed(L"x > 0", "f.cpp", 12);
        FAIL() << "no exception";
    }
    catch (const XCHG_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1155001);
        EXPECT_EQ(e.GetNarrowMessage(), "Assertion failed: x > 0, file f.cpp, line 12");
    }
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"Assertion failed: x > 0, file f.cpp, line 12"});
}
}  // namespace
