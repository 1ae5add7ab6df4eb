#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystemWin32.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GFIL_TestScratch.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_WinUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using FS = GFIL_FileSystem;

template <class F>
void ExpectFileError(F&& f, int code, const std::string& part)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected code " << code;
    } catch (const GFIL_Exception& e) {
        EXPECT_EQ(e.GetCode(), code) << e.GetNarrowMessage();
        EXPECT_NE(e.GetNarrowMessage().find(part), std::string::npos) << e.GetNarrowMessage();
    }
}

std::string Cwd()
{
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// Writes 4000 bytes with a file-size limit of 1000 and exits 0 when the
// write failed with the file module's error.
void WriteUnderSizeLimit(const std::string& path)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    GFIL_FileSpec spec(path);
    spec->Create(FS::kWrite);
    GFIL_FileStream stream(spec);
    std::string data(4000, 'x');
    std::uint32_t count = static_cast<std::uint32_t>(data.size());
    try {
        stream.Write(data.data(), count);
    } catch (const GFIL_Exception& e) {
        std::_Exit(e.GetCode() == GFIL_ERR_OTHER ? 0 : 2);
    }
    std::_Exit(1);
}

class FileSystemTest : public ScratchTest {};

TEST_F(FileSystemTest, PathsAreExpandedAndFolded)
{
    const std::string cwd = Cwd();
    const struct {
        std::string given;
        std::string expected;
    } cases[] = {
        {"/data/x.pdf", "/data/x.pdf"},
        {"/data/", "/data"},
        {"/data//sub///x", "/data/sub/x"},
        {"/data/./a/../b", "/data/b"},
        {"/..", "/"},
        {"/", "/"},
        {"rel/x.pdf", cwd + "/rel/x.pdf"},
        // Characters that are reserved elsewhere are ordinary file-name
        // characters here.
        {"/a|b/c:d/e*f?\\g", "/a|b/c:d/e*f?\\g"},
    };
    for (const auto& c : cases) {
        GFIL_FileSpec spec(c.given);
        EXPECT_EQ(spec->GetPath(), GLIB_PathToWide(c.expected)) << c.given;
    }
}

TEST_F(FileSystemTest, BadPathsAreRefusedNeverCut)
{
    const std::string longName(NAME_MAX + 1, 'n');
    std::string longPath;
    while (longPath.size() < PATH_MAX)
        longPath += "/" + std::string(200, 'p');
    const struct {
        std::wstring path;
        std::string part;
    } cases[] = {
        {L"", "cannot be expanded"},
        {L"/data/a\x01" L"b", "contains the invalid character 0x1"},
        {L"/data/a\x1f", "contains the invalid character 0x1f"},
        {std::wstring(L"/data/a") + wchar_t(0xD800), "contains the invalid character 0xd800"},
        {L"/data/" + GLIB_PathToWide(longName), "contains an invalid name component"},
        {GLIB_PathToWide(longPath), "cannot be expanded;File name too long"},
    };
    for (const auto& c : cases)
        ExpectFileError([&] { GFIL_FileSpec spec(c.path); }, GFIL_ERR_BAD_PATH, c.part);
    // The longest name that fits is accepted.
    GFIL_FileSpec fits("/data/" + std::string(NAME_MAX, 'n'));
    EXPECT_TRUE(fits->HasPath());
}

TEST_F(FileSystemTest, NamesParentsAndChildren)
{
    GFIL_FileSpec root("/");
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->GetName(), L"/");
    ExpectFileError([&] { root->GetParent(); }, GFIL_ERR_BAD_PATH,
                    "The file path \"/\" is the root object; cannot retrieve a parent.");

    GFIL_FileSpec dir(m_dir);
    EXPECT_TRUE(dir->IsDirectory());
    EXPECT_FALSE(dir->IsFile());
    EXPECT_FALSE(dir->IsRoot());
    WriteFile(Path("a.txt"), "abc");
    EXPECT_TRUE(dir->HasChild(L"a.txt"));
    EXPECT_FALSE(dir->HasChild(L"b.txt"));
    GFIL_FileSpec child = dir->GetChild(L"a.txt");
    EXPECT_TRUE(child->IsFile());
    EXPECT_EQ(child->GetName(), L"a.txt");
    EXPECT_EQ(child->GetParent()->GetPath(), dir->GetPath());
    EXPECT_EQ(GFIL_FileSpec("/top")->GetParent()->GetPath(), L"/");
    EXPECT_EQ(root->GetChild(L"top")->GetPath(), L"/top");
    for (const wchar_t* bad : {L"a/b", L"a\nb"})
        ExpectFileError([&] { dir->GetChild(bad); }, GFIL_ERR_BAD_PATH, "is invalid for the Win32 platform.");
}

TEST_F(FileSystemTest, ListDirectorySkipsDotEntries)
{
    WriteFile(Path("one"), "");
    WriteFile(Path("two"), "");
    std::vector<std::wstring> names;
    for (const auto& spec : GFIL_FileSpec(m_dir)->ListDirectory())
        names.push_back(spec->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_TRUE(GFIL_FileSpec(Path("missing"))->ListDirectory().empty());
}

TEST_F(FileSystemTest, CreateAndOpenRaiseCodesFromRealConditions)
{
    const std::string path = Path("f.bin");
    GFIL_FileSpec spec(path);
    spec->Create(FS::kWrite);
    EXPECT_TRUE(spec->IsOpen());
    EXPECT_TRUE(spec->Close());
    EXPECT_FALSE(spec->Close());

    WriteFile(path, "old contents");
    ExpectFileError([&] { spec->Create(FS::kWrite); }, GFIL_ERR_EXISTS, "because it already exists");
    EXPECT_EQ(ReadFile(path), "old contents");
    spec->Create(FS::kWrite | FS::kReplace);
    spec->Close();
    EXPECT_EQ(ReadFile(path), "");

    ExpectFileError([&] { GFIL_FileSpec(Path("none"))->Open(FS::kRead); }, GFIL_ERR_NOT_FOUND,
                    "Unable to find the file");
    ExpectFileError([&] { GFIL_FileSpec(path + "/under")->Open(FS::kRead); }, GFIL_ERR_NOT_FOUND,
                    "Unable to find the file");

    // Without the shared bit a file is held exclusively: a second opener finds
    // it busy, and nothing of it is cut by a replacing create.
    WriteFile(path, "kept");
    GFIL_FileSpec first(path), second(path);
    first->Open(FS::kRead);
    ExpectFileError([&] { second->Open(FS::kRead); }, GFIL_ERR_BUSY, "is busy or locked");
    ExpectFileError([&] { second->Create(FS::kWrite | FS::kReplace); }, GFIL_ERR_BUSY, "is busy or locked");
    EXPECT_EQ(ReadFile(path), "kept");
    first->Close();
    second->Open(FS::kRead);
    second->Close();

    // Shared openers live side by side.
    first->Open(FS::kRead | FS::kSharedSequential);
    second->Open(FS::kRead | FS::kSharedSequential);
    first->Close();
    second->Close();

    // A folder is not opened as a file.
    ExpectFileError([&] { GFIL_FileSpec(m_dir)->Open(FS::kRead); }, GFIL_ERR_BUSY, "is busy or locked");

    if (geteuid() != 0) {
        chmod(path.c_str(), 0);
        ExpectFileError([&] { first->Open(FS::kRead); }, GFIL_ERR_BUSY, "Permission denied");
    }
}

TEST_F(FileSystemTest, OpenKeepsCreationBitsAndTakesNewAccess)
{
    GFIL_FileSpec spec(Path("m"));
    spec->Create(FS::kReadWrite | FS::kTemporary);
    EXPECT_EQ(spec->GetMode(), FS::kReadWrite | FS::kTemporary);
    spec->Close();
    spec->Open(FS::kRead | FS::kSharedSequential);
    EXPECT_EQ(spec->GetMode(), FS::kRead | FS::kSharedSequential | FS::kTemporary);
    spec->Close();
}

TEST_F(FileSystemTest, DeleteAndOtherErrors)
{
    const std::string path = Path("d");
    WriteFile(path, "x");
    GFIL_FileSpec spec(path);
    spec->Delete();
    EXPECT_FALSE(Exists(path));
    ExpectFileError([&] { spec->Delete(); }, GFIL_ERR_NOT_FOUND, "Unable to find the file");
    ExpectFileError([&] { GFIL_FileSpec(m_dir)->Delete(); }, GFIL_ERR_OTHER, "Unable to delete the file");
    ExpectFileError([&] { spec->GetSize(); }, GFIL_ERR_OTHER, "An unknown error occured; ");
    ExpectFileError([&] { spec->Read(0); }, GFIL_ERR_OTHER, "An unknown error occured during ReadFile() ; ");
    ExpectFileError([&] { GFIL_CreateDirectory(GFIL_FileSpec(m_dir)); }, GFIL_ERR_FOLDER_NOT_MADE,
                    "Failed to create the directory ");
}

TEST_F(FileSystemTest, WritingToAFullDiskIsReported)
{
    if (!Exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    GFIL_FileSpec spec("/dev/full");
    spec->Open(FS::kWrite | FS::kSharedSequential);
    GFIL_FileBuffer buffer = spec->AllocateBuffer();
    buffer.SetLength(100);
    ExpectFileError([&] { spec->Write(buffer, 0); }, GFIL_ERR_DISK_FULL, "The target disk is full; ");
    EXPECT_TRUE(buffer.IsEmpty()); // given back even when the write failed
    spec->Close();
}

TEST_F(FileSystemTest, AShortWriteIsAnError)
{
    // A file-size limit lets the system write only part of the block: the
    // write must fail, not report success.
    const std::string path = Path("short");
    EXPECT_EXIT(WriteUnderSizeLimit(path), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileSystemTest, SixtyFourBitOffsets)
{
    constexpr std::uint64_t kFar = (std::uint64_t(5) << 30) + 7; // past 4 GiB
    GFIL_FileSpec spec(Path("sparse"));
    spec->Create(FS::kReadWrite);
    GFIL_FileBuffer out = spec->AllocateBuffer();
    std::memcpy(out.GetStorage(), "tail", 4);
    out.SetLength(4);
    spec->Write(out, kFar);
    EXPECT_EQ(spec->GetSize(), kFar + 4);

    GFIL_FileBuffer in = spec->Read(kFar - 2);
    ASSERT_EQ(in.GetLength(), 6u);
    EXPECT_TRUE(in.IsEndOfFile());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in.GetData()), 6), std::string("\0\0tail", 6));

    GFIL_FileBuffer end = spec->Read(kFar + 4);
    EXPECT_EQ(end.GetLength(), 0u);
    EXPECT_TRUE(end.IsEndOfFile());

    spec->SetSize(kFar + 2);
    EXPECT_EQ(spec->GetSize(), kFar + 2);
    spec->SetSize(10);
    EXPECT_EQ(spec->GetSize(), 10u);
    spec->Close();
}

TEST_F(FileSystemTest, OffsetsPastTwoToTheSixtyThreeAreFatal)
{
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 63;
    GFIL_FileSpec spec(Path("o"));
    spec->Create(FS::kReadWrite);
    EXPECT_THROW(spec->Read(kLimit + 1), GLIB_FatalException);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().level, 0u);
    EXPECT_EQ(Log().back().text, L"Win32 cannot support file offsets greater than 2^63");
    // 2^63 itself passes the check but no position can hold it.
    ExpectFileError([&] { spec->SetSize(kLimit); }, GFIL_ERR_OTHER, "during SetFilePointer(); ");
    spec->Close();
}

TEST_F(FileSystemTest, FlushFailureIsLoggedNotThrown)
{
    GFIL_FileSpec spec(Path("fl"));
    spec->Create(FS::kWrite);
    EXPECT_TRUE(spec->Flush());
    spec->Close();
    EXPECT_FALSE(spec->Flush());
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().level, 2u);
    EXPECT_EQ(Log().back().text.rfind(L"FlushFileBuffers() generated an error; ", 0), 0u);
}

TEST_F(FileSystemTest, SpecsShareOneCountedObject)
{
    GFIL_FileSpec a(Path("c"));
    EXPECT_EQ(a->GetReferenceCount(), 1);
    {
        GFIL_FileSpec b = a;
        GFIL_FileSpec c;
        c = b;
        c = c;
        EXPECT_EQ(a->GetReferenceCount(), 3);
        EXPECT_EQ(b.Get(), a.Get());
    }
    EXPECT_EQ(a->GetReferenceCount(), 1);
    GFIL_FileSpec null;
    EXPECT_FALSE(GFIL_FileExists(null));
    EXPECT_EQ(GFIL_FileSpecToPath(null), L"");

    WriteFile(Path("c"), "x");
    EXPECT_TRUE(GFIL_FileExists(a));
    GFIL_DeleteIfExists(a);
    EXPECT_TRUE(a.IsNull());
    EXPECT_FALSE(Exists(Path("c")));
}

} // namespace
