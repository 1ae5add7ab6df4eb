// The separation job context: plates, options, shared body and the deletion
// of the job's temporary files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Names = std::vector<std::string>;

std::string PathOf(const GFIL_FileSpec& spec) { return GLIB_WideToNarrow(GFIL_FileSpecToPath(spec)); }

bool OnDisk(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

TEST(CSEP_SepJobContext, FreshContextHasTheDefaults)
{
    const CSEP_SepJobContext context;
    EXPECT_EQ(context.GetMaxInlineImageSize(), 4096u);
    EXPECT_EQ(context.GetUseTempFiles(), 0);
    EXPECT_EQ(context.GetSkipMarkedContent(), 0);
    EXPECT_EQ(context.GetUseViewAlternates(), 0);
    EXPECT_EQ(context.GetUncompressed(), 0);
    EXPECT_EQ(context.GetNumColorants(), 0u);
    EXPECT_TRUE(context.GetTempFiles().empty());
    EXPECT_EQ(context.GetProgressMonitor().GetTarget(), nullptr);
    EXPECT_DOUBLE_EQ(context.GetProgressMonitor().GetInterval(), 0.5);
    EXPECT_FALSE(context.IsCancelRequested());
    EXPECT_EQ(context.GetShareCount(), 1u);
}

TEST(CSEP_SepJobContext, InitBuildsThePlates)
{
    struct Case {
        Names given;
        Names plates;
    };
    const Names process = {"Cyan", "Magenta", "Yellow", "Black"};
    const std::vector<Case> cases = {
        {{}, process},
        {{"Black", "Varnish", "All", "Varnish", "None"}, {"Cyan", "Magenta", "Yellow", "Black", "Varnish"}},
        {{"varnish", "Varnish", "PANTONE 123 C"}, {"Cyan", "Magenta", "Yellow", "Black", "varnish", "Varnish", "PANTONE 123 C"}},
        {{"Cyan", "Yellow", "Magenta"}, process},
    };
    for (const Case& c : cases) {
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(), c.given);
        EXPECT_EQ(context.GetColorantNames(), c.plates);
        ASSERT_EQ(context.GetNumColorants(), c.plates.size());
        for (uint32_t i = 0; i < c.plates.size(); ++i)
            EXPECT_EQ(context.GetColorantName(i), c.plates[i]);
    }
}

TEST(CSEP_SepJobContext, SettersStoreWhatTheyAreGiven)
{
    CSEP_SepJobContext context;
    context.SetUseTempFiles(7);
    context.SetSkipMarkedContent(2);
    context.SetUseViewAlternates(1);
    context.SetUncompressed(1);
    context.SetMaxInlineImageSize(100000);
    EXPECT_EQ(context.GetUseTempFiles(), 7);
    EXPECT_TRUE(context.UsesTempFiles());
    EXPECT_EQ(context.GetSkipMarkedContent(), 2);
    EXPECT_FALSE(context.SkipsMarkedContent());  // only 1 means yes
    EXPECT_TRUE(context.UsesViewAlternates());
    EXPECT_TRUE(context.IsUncompressed());
    EXPECT_EQ(context.GetMaxInlineImageSize(), 100000u);

    // Init starts a new job on the same body and keeps the options.
    context.Init(CPDF_Doc(), {"Spot"});
    EXPECT_EQ(context.GetUseTempFiles(), 7);
    EXPECT_EQ(context.GetMaxInlineImageSize(), 100000u);
}

TEST(CSEP_SepJobContext, CopiesShareOneBody)
{
    CSEP_SepJobContext first;
    CSEP_SepJobContext second(first);
    EXPECT_TRUE(second.SharesBodyWith(first));
    EXPECT_EQ(first.GetShareCount(), 2u);
    second.SetUncompressed(1);
    EXPECT_EQ(first.GetUncompressed(), 1);

    CSEP_SepJobContext third;
    third = first;
    EXPECT_EQ(first.GetShareCount(), 3u);
    third = third;
    EXPECT_EQ(first.GetShareCount(), 3u);
}

class CSEP_SepJobContextFiles : public ::testing::Test {
protected:
    static GFIL_FileSpec MakeFile() { return GFIL_GetTempFileSpec(); }
};

TEST_F(CSEP_SepJobContextFiles, LastHolderDeletesTheFiles)
{
    std::vector<std::string> paths;
    {
        auto* first = new CSEP_SepJobContext;
        CSEP_SepJobContext second(*first);
        for (int i = 0; i < 3; ++i) {
            const GFIL_FileSpec file = MakeFile();
            paths.push_back(PathOf(file));
            first->AddTempFile(file);
        }
        delete first;
        for (const std::string& path : paths)
            EXPECT_TRUE(OnDisk(path)) << path;
        EXPECT_EQ(second.GetTempFiles().size(), 3u);
        EXPECT_EQ(second.GetShareCount(), 1u);
    }
    for (const std::string& path : paths)
        EXPECT_FALSE(OnDisk(path)) << path;
}

TEST_F(CSEP_SepJobContextFiles, SilentWhenAFileIsGone)
{
    VX_LogCapture log;
    {
        CSEP_SepJobContext context;
        const GFIL_FileSpec file = MakeFile();
        context.AddTempFile(file);
        context.AddTempFile(GFIL_FileSpec());
        ASSERT_EQ(::unlink(PathOf(file).c_str()), 0);
    }
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(CSEP_SepJobContextFiles, AssignmentReleasesTheOldBody)
{
    CSEP_SepJobContext holder;
    const GFIL_FileSpec file = MakeFile();
    const std::string path = PathOf(file);
    holder.AddTempFile(file);
    holder = CSEP_SepJobContext();
    EXPECT_FALSE(OnDisk(path));
}

TEST_F(CSEP_SepJobContextFiles, InitDeletesTheEarlierJobsFiles)
{
    CSEP_SepJobContext context;
    context.Init(CPDF_Doc(), {});
    const GFIL_FileSpec file = MakeFile();
    const std::string path = PathOf(file);
    context.AddTempFile(file);
    context.Init(CPDF_Doc(), {"Varnish"});
    EXPECT_FALSE(OnDisk(path));
    EXPECT_TRUE(context.GetTempFiles().empty());
}

TEST_F(CSEP_SepJobContextFiles, AFailedDeletionIsLoggedAndTheRestDeleted)
{
    // A folder cannot be unlinked: its deletion fails.
    char folder[] = "/tmp/csepXXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const GFIL_FileSpec stuck{std::string(folder)};
    const GFIL_FileSpec after = MakeFile();
    const std::string afterPath = PathOf(after);

    CSEP_SepJobContext context;
    context.AddTempFile(stuck);
    context.AddTempFile(after);
    VX_LogCapture log;
    context.ReleaseResources();
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 2u);
    const std::string text = log.Texts()[0];
    const std::string prefix = std::string("Failed to delete temporary file: ") + folder + " - ";
    EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
    EXPECT_GT(text.size(), prefix.size());
    EXPECT_FALSE(OnDisk(afterPath));
    EXPECT_TRUE(context.GetTempFiles().empty());
    ::rmdir(folder);
}

class CSEP_TestCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return cancel; }
    bool IsCancelled() const override { return cancel; }
    bool cancel = false;
};

TEST(CSEP_SepJobContext, CancelComesFromTheProgressTarget)
{
    CSEP_SepJobContext context;
    CSEP_TestCancel callback;
    context.SetProgressCallback(&callback, 2.0);
    EXPECT_EQ(context.GetProgressMonitor().GetTarget(), &callback);
    EXPECT_DOUBLE_EQ(context.GetProgressMonitor().GetInterval(), 2.0);
    EXPECT_FALSE(context.IsCancelRequested());
    callback.cancel = true;
    EXPECT_TRUE(context.IsCancelRequested());
    context.SetProgressRange(0.0, 1.0);
    EXPECT_EQ(context.GetProgressMonitor().GetTarget(), &callback);
}

}  // namespace
