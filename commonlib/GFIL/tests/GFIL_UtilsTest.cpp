#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_TempFileList.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GFIL_TestScratch.h"
#include "GLIB/GLIB_WinUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

using FS = GFIL_FileSystem;

class UtilsTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        m_hadTmp = old != nullptr;
        if (old)
            m_oldTmp = old;
        setenv("TMPDIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ScratchTest::TearDown();
    }
    bool m_hadTmp = false;
    std::string m_oldTmp;
};

std::string Narrow(const std::wstring& w)
{
    std::string out;
    GLIB_WideToPath(w, out);
    return out;
}

TEST_F(UtilsTest, TempFilesAreNewAndUnique)
{
    GFIL_FileSpec a = GFIL_GetTempFileSpec();
    GFIL_FileSpec b = GFIL_GetTempFileSpec();
    EXPECT_NE(a->GetPath(), b->GetPath());
    for (const auto& spec : {a, b}) {
        EXPECT_EQ(Narrow(spec->GetParent()->GetPath()), m_dir);
        EXPECT_EQ(spec->GetName().rfind(L"GFI", 0), 0u);
        EXPECT_TRUE(spec->IsFile());
        EXPECT_EQ(spec->GetSize(), 0u);
        struct stat st;
        ASSERT_EQ(stat(Narrow(spec->GetPath()).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u); // private to its owner
    }
}

TEST_F(UtilsTest, TempFolderChecks)
{
    // A folder that does not exist yet is made.
    GFIL_FileSpec made = GFIL_GetTempFileSpecIn(GFIL_FileSpec(Path("new")));
    EXPECT_EQ(Narrow(made->GetParent()->GetPath()), Path("new"));

    WriteFile(Path("plain"), "x");
    try {
        GFIL_GetTempFileSpecIn(GFIL_FileSpec(Path("plain")));
        ADD_FAILURE();
    } catch (const GFIL_Exception& e) {
        EXPECT_EQ(e.GetCode(), GFIL_ERR_BAD_PATH);
        EXPECT_EQ(e.GetNarrowMessage(), "The specified temporary folder \"" + Path("plain") + "\" is not really a folder.");
    }
    EXPECT_THROW(GFIL_GetTempFileSpecIn(GFIL_FileSpec(Path("a/b"))), GFIL_Exception);
    EXPECT_THROW(GFIL_GetTempFileSpecIn(GFIL_FileSpec()), GFIL_Exception);
}

TEST_F(UtilsTest, OpenedTempFileGoesWithItsLastStream)
{
    std::string path;
    {
        GFIL_FileStream stream = GFIL_OpenTempFile(FS::kReadWrite);
        path = Narrow(stream.GetFileSpec()->GetPath());
        EXPECT_EQ(stream.GetPosition(), 0u);
        EXPECT_TRUE(stream->IsOpen());
        EXPECT_EQ(stream->GetMode(), FS::kReadWrite | FS::kReplace | FS::kTemporary);
        std::uint32_t count = 5;
        stream.Write("hello", count);
        GFIL_FileStream reader(stream.GetFileSpec());
        char buf[5];
        count = 5;
        reader.Read(buf, count);
        EXPECT_EQ(std::string(buf, count), "hello");
        EXPECT_TRUE(Exists(path));
    }
    EXPECT_FALSE(Exists(path));

    GFIL_FileStream in = GFIL_OpenTempFileIn(GFIL_FileSpec(Path("sub")), FS::kWrite);
    EXPECT_EQ(Narrow(in.GetFileSpec()->GetParent()->GetPath()), Path("sub"));
}

TEST_F(UtilsTest, FileUrlsEscapeEveryByteOutsideTheSet)
{
    const struct {
        std::wstring path;
        int mode;
        std::string url;
    } cases[] = {
        {L"/a.pdf", 0, "file:///a.pdf"},
        {L"/dir/a b.pdf", 0, "file:///dir/a%20b.pdf"},
        {L"/dir/a b.pdf", 1, "file:///dir/a b.pdf"},
        {L"/x/$-_.+!*'(),:/az09AZ", 0, "file:///x/$-_.+!*'(),:/az09AZ"},
        {L"/x/#%~;?&=@[]\"<>\\^`{|}", 0, "file:///x/%23%25%7E%3B%3F%26%3D%40%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {L"/x/\u00e9", 0, "file:///x/%C3%A9"},                     // UTF-8 bytes
        {std::wstring(L"/x/a") + wchar_t(0xDCE9), 0, "file:///x/a%E9"}, // the byte 0xE9 of a non-UTF-8 name
        {L"/x/\u00e9", 1, "file:///x/\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GFIL_FileSpecToURL(GFIL_FileSpec(c.path), c.mode), c.url) << c.url;
    EXPECT_THROW(GFIL_FileSpecToURL(GFIL_FileSpec("/"), 0), GFIL_Exception);
}

TEST_F(UtilsTest, AssignmentFileLookup)
{
    GFIL_CreateDirectory(GFIL_FileSpec(Path("Job1.job")));
    GFIL_CreateDirectory(GFIL_FileSpec(Path("Job1.p")));
    WriteFile(Path("Job1.job/other.assg"), "");
    WriteFile(Path("Job1.job/.Job1.assg"), "");
    WriteFile(Path("Job1.p/.Job1.assg"), "");

    GFIL_FileSpec found;
    EXPECT_TRUE(GFIL_FindJobAssignmentFile(GFIL_FileSpec(Path("Job1.job")), &found));
    EXPECT_EQ(Narrow(found->GetPath()), Path("Job1.job/.Job1.assg"));
    EXPECT_TRUE(GFIL_FindAssignmentFile(GFIL_FileSpec(Path("Job1.job")), L".job", nullptr));
    EXPECT_FALSE(GFIL_FindJobAssignmentFile(GFIL_FileSpec(Path("Job1.p")), nullptr));
    EXPECT_TRUE(GFIL_FindPAssignmentFile(GFIL_FileSpec(Path("Job1.p")), nullptr));
    EXPECT_FALSE(GFIL_FindPAssignmentFile(GFIL_FileSpec(Path("Job1.job/other.assg")), nullptr));
    EXPECT_FALSE(GFIL_FindJobAssignmentFile(GFIL_FileSpec(), nullptr));
}

TEST_F(UtilsTest, TempFileListDeletesItsFilesTogether)
{
    WriteFile(Path("one"), "");
    WriteFile(Path("two"), "");
    GFIL_TempFileList list;
    list.Add(GFIL_FileSpec(Path("one")));
    list.Add(GFIL_FileSpec(Path("two")));
    list.Add(GFIL_FileSpec(Path("never-made")));
    list.Add(GFIL_FileSpec());
    EXPECT_EQ(list.GetCount(), 3u);

    GFIL_TempFileList copy = list;
    GFIL_TempFileList moved = std::move(list);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(moved.GetCount(), 3u);
    moved.Clear();
    EXPECT_EQ(moved.GetCount(), 0u);
    EXPECT_FALSE(Exists(Path("one")));
    EXPECT_FALSE(Exists(Path("two")));
    copy.Clear(); // the files are already gone
}

} // namespace
