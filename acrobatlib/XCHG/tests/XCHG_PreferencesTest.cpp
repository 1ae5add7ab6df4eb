// Preference files in real files: first start, round trip keeping other
// plug-ins' sections (checked with qpdf), another header, content of the wrong
// shape, folder and file failures, a file that is there but cannot be read.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_Tools.h"
#include "win/WIN_Script.h"

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <future>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class PrefsPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_Recording"; }
};

std::string Text(const GLOB_Object& object)
{
    std::ostringstream text;
    text << object;
    return text.str();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file in PDF object syntax with the header line and one catalog object.
std::string SyntaxFile(const std::string& header, const std::string& catalog)
{
    std::string text = header + "\n";
    std::size_t offset = text.size();
    text += "1 0 obj\n" + catalog + "\nendobj\n";
    std::size_t xref = text.size();
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    text += "xref\n0 2\n0000000000 65535 f \n" + std::string(entry) + "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return text;
}

class XCHG_PreferencesTest : public ::testing::Test
{
protected:
    XCHG_TestHost host;
    PrefsPlugin plugin;
    std::string folder = host.folder + "/appdata";

    std::string PrefsPath(const char* name = "Store") const { return folder + "/" + name + ".pref"; }
    void WritePrefs(const std::string& bytes, const char* name = "Store") const
    {
        std::filesystem::create_directories(folder);
        std::ofstream(PrefsPath(name), std::ios::binary) << bytes;
    }
};

TEST_F(XCHG_PreferencesTest, FirstStartTakesTheDefaultsAndWritesNothing)
{
    XCHG_PluginPreferences prefs;
    prefs.Load("<< /PosX 10 /Name (n) >>", "Store");
    EXPECT_EQ(prefs.GetSection().GetRequiredInteger("PosX"), 10);
    std::string root = Text(prefs.GetDoc().GetRoot().Get("VAXO_Preferences"));
    EXPECT_NE(root.find("/VAXO_Recording"), std::string::npos) << root;
    EXPECT_EQ(root.find("/VAXO_Recording"), root.rfind("/VAXO_"));  // the only section
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
    EXPECT_TRUE(host.AlertTexts().empty());
}

TEST_F(XCHG_PreferencesTest, RoundTripKeepsOtherSections)
{
    WritePrefs(SyntaxFile("%VaxoPrefs-1.0",
                          "<< /VAXO_Preferences << /VAXO_Other << /K 1 >> /VAXO_Recording << /Old 3 >> >> >>"));
    {
        XCHG_PluginPreferences prefs;
        prefs.Load("<< /PosX 10 /Dialogs << /PosY 2 >> >>", "Store");
        EXPECT_EQ(prefs.GetSection().GetRequiredInteger("Old"), 3);
        prefs.SetInteger("/Dialogs/PosX", 5);
        prefs.SetBoolean("Flag", true);
        prefs.SetReal("Width", 0.25);
        prefs.SetName("Mode", "Fast");
        prefs.SetString("Title", "a (b) c");
        prefs.Save();
        prefs.Close();
    }
    EXPECT_EQ(ReadFile(PrefsPath()).rfind("%VaxoPrefs-1.0\n", 0), 0u);
    XCHG_PluginPreferences again;
    again.Load(nullptr, "Store");
    EXPECT_EQ(again.GetSection().GetRequiredInteger("/Dialogs/PosX"), 5);
    EXPECT_EQ(again.GetSection().GetRequiredInteger("PosX"), 10);
    EXPECT_TRUE(again.GetSection().GetRequiredBoolean("Flag"));
    EXPECT_DOUBLE_EQ(again.GetSection().GetRequiredNumber("Width"), 0.25);
    EXPECT_EQ(again.GetSection().GetRequiredName("Mode"), "Fast");
    EXPECT_EQ(again.GetSection().GetRequiredString("Title"), "a (b) c");
    EXPECT_EQ(again.GetDoc().GetRoot().GetRequiredInteger("/VAXO_Preferences/VAXO_Other/K"), 1);

    // qpdf reads the same file once its header line is a PDF header of the same length.
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    std::string bytes = ReadFile(PrefsPath());
    bytes.replace(0, 14, "%PDF-1.4%%%%%%");
    VX_TempPath copy("xchg-prefs", ".pdf");
    copy.Write(bytes);
    std::string json;
    ASSERT_EQ(VX_RunTool("qpdf --json=1 --json-key=objects " + copy.Path(), &json), 0);
    for (const char* expected : {"\"/VAXO_Other\"", "\"/K\": 1", "\"/PosX\": 5", "\"/Mode\": \"/Fast\""})
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
}

TEST_F(XCHG_PreferencesTest, AnotherHeaderCountsAsAbsentAndSaveRewritesIt)
{
    for (const char* header : {"%PDF-1.4", "%VaxoTrapParams-1.0", "%VaxoPrefs-2.0", "garbage"})
    {
        SCOPED_TRACE(header);
        WritePrefs(SyntaxFile(header, "<< /VAXO_Preferences << /VAXO_Recording << /Old 3 >> >> >>"));
        XCHG_PluginPreferences prefs;
        prefs.Load("<< /PosX 10 >>", "Store");
        EXPECT_TRUE(prefs.Get("Old").IsEmpty());
        EXPECT_EQ(prefs.GetSection().GetRequiredInteger("PosX"), 10);
        EXPECT_TRUE(host.AlertTexts().empty());
        prefs.Save();
        EXPECT_EQ(ReadFile(PrefsPath()).rfind("%VaxoPrefs-1.0\n", 0), 0u);
    }
}

TEST_F(XCHG_PreferencesTest, ContentOfTheWrongShapeGivesOneMessageAndTheDefaults)
{
    for (const char* catalog : {"<< /VAXO_Preferences 7 >>", "<< /VAXO_Preferences << /VAXO_Recording [1 2] >> >>"})
    {
        SCOPED_TRACE(catalog);
        host.session.Viewer().ClearAlerts();
        WritePrefs(SyntaxFile("%VaxoPrefs-1.0", catalog));
        XCHG_PluginPreferences prefs;
        prefs.Load("<< /PosX 10 >>", "Store");
        EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"The plug-in TestPlug.api discovered a corrupt "
                                                              "preference file " + PrefsPath() + "."});
        EXPECT_EQ(prefs.GetSection().GetRequiredInteger("PosX"), 10);
        std::string root = Text(prefs.GetDoc().GetRoot().Get("VAXO_Preferences"));
        EXPECT_NE(root.find("/VAXO_Recording"), std::string::npos) << root;
    }
}

TEST_F(XCHG_PreferencesTest, GetOrAndTheStoresFileName)
{
    XCHG_PluginPreferences prefs;
    prefs.Load("<< /Count (text) >>", nullptr);
    GLOB_Doc other = prefs.GetDoc();
    EXPECT_EQ(Text(prefs.GetOr("Absent", other.NewInteger(4))), "4");
    EXPECT_EQ(Text(prefs.GetOr("Count", other.NewInteger(4))), "(text)");  // another type stays
    prefs.Save();
    EXPECT_TRUE(std::filesystem::exists(folder + "/TestPlug.pref"));
}

TEST_F(XCHG_PreferencesTest, FolderAndFileFailures)
{
    // The application-data folder cannot be made: Load goes on without a file.
    std::string blocker = host.folder + "/plainfile";
    std::ofstream(blocker) << "x";
    WIN_SetAppDataFolder(blocker + "/appdata");
    XCHG_PluginPreferences prefs;
    prefs.Load("<< /PosX 10 >>", "Store");
    EXPECT_EQ(prefs.GetSection().GetRequiredInteger("PosX"), 10);
    prefs.Save();
    EXPECT_EQ(host.AlertTexts(),
              (std::vector<std::string>{
                  "The plug-in TestPlug.api failed when using the directory " + blocker +
                      "/appdata for its preference file.",
                  "The plug-in TestPlug.api failed when using the directory " + blocker +
                      "/appdata for its preference file.",
                  "The plug-in TestPlug.api could not save its preferences file."}));

    // The file cannot be created (a folder has its name): message 20021, nothing changed.
    host.session.Viewer().ClearAlerts();
    WIN_SetAppDataFolder(folder);
    std::filesystem::create_directories(PrefsPath());
    prefs.Save();
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"The plug-in TestPlug.api could not save its preference "
                                                          "file " + PrefsPath() + "."});
}
TEST_F(XCHG_PreferencesTest, AFileThatIsThereButCannotBeReadThrowsAndLeavesTheDefaults)
{
    const std::string readable = SyntaxFile("%VaxoPrefs-1.0", "<< /VAXO_Preferences << /VAXO_Recording << /Old 3 >> >> >>");
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* reason;  // empty: the file is read or counts as absent
        bool read;           // the stored value comes through
    };
    // Root reads a file whatever its mode: that row needs another account to fail.
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"a folder in its place", [&] { std::filesystem::create_directories(PrefsPath()); }, "Is a directory", false},
        {"no read permission",
         [&] {
             WritePrefs(readable);
             ::chmod(PrefsPath().c_str(), 0);
         },
         root ? "" : "Permission denied", root},
        // Damaged bytes after the right first line are tolerated: no failure.
        {"damaged content", [&] { WritePrefs("%VaxoPrefs-1.0\n1 0 obj << /VAXO_Prefer"); }, "", false},
        // Opening a pipe would wait for a writer that never comes.
        {"a named pipe in its place", [&] { ASSERT_EQ(::mkfifo(PrefsPath().c_str(), 0600), 0); }, "not a regular file",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make();
        XCHG_PluginPreferences prefs;
        std::string failure;
        // The load runs against a deadline: one that opens the pipe waits for
        // a writer, and the test opens the pipe for writing itself to end the
        // wait, then fails, instead of hanging until ctest kills it.
        std::future<void> load = std::async(std::launch::async, [&] {
            try
            {
                prefs.Load("<< /PosX 10 >>", "Store");
            }
            catch (const GLIB_Exception& e)
            {
                failure = e.GetNarrowMessage();
            }
        });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        {
            ADD_FAILURE() << "the load still waits after 20 s: it opened what is no regular file";
            const int writer = ::open(PrefsPath().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        load.get();
        if (*c.reason)
            EXPECT_EQ(failure, "Unable to read the preference file \"" + PrefsPath() + "\"; " + c.reason);
        else
            EXPECT_EQ(failure, "");
        EXPECT_EQ(prefs.Get("Old").IsEmpty(), !c.read);
        EXPECT_EQ(prefs.GetSection().GetRequiredInteger("PosX"), 10);
        EXPECT_TRUE(host.AlertTexts().empty());
    }
}
}  // namespace
