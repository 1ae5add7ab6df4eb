#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_BasicIO.h"
#include "GNRC/GNRC_GenCache.h"
#include "GNRC/GNRC_WinBasicIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class GenCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "gnrccacheXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.insert(e.path().filename().string());
        return names;
    }
    std::string Contents(const std::string& name) const
    {
        std::string out;
        if (FILE* f = std::fopen((m_dir + "/" + name).c_str(), "rb")) {
            char buf[256];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        FILE* f = std::fopen((m_dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static void Fill(void* block, char c) { std::memset(block, c, 30); }

    std::string m_dir;
};

TEST_F(GenCacheTest, BudgetIsCutIntoWholeBlocks)
{
    GNRC_GenCache cache(100, m_dir.c_str());
    EXPECT_EQ(cache.SetBlockSize(30), 3);
    EXPECT_EQ(cache.GetFreeBlockCount(), 3);
    // Blocks are fixed slices of one allocation; the last ten bytes are never handed out.
    auto* a = static_cast<char*>(cache.MakeResident(cache.NewEntry(), false));
    auto* b = static_cast<char*>(cache.MakeResident(cache.NewEntry(), false));
    auto* c = static_cast<char*>(cache.MakeResident(cache.NewEntry(), false));
    EXPECT_EQ(b - a, 30);
    EXPECT_EQ(c - b, 30);
    EXPECT_EQ(cache.GetFreeBlockCount(), 0);
    EXPECT_EQ(cache.SetBlockSize(200), 0);
    EXPECT_EQ(cache.MakeResident(cache.NewEntry(), false), nullptr);
}

TEST_F(GenCacheTest, EvictsTheLeastRecentlyUsedAndReadsItBack)
{
    {
        GNRC_GenCache cache(100, m_dir.c_str());
        cache.SetBlockSize(30);
        GNRC_GenCache::Entry e[4];
        for (int i = 0; i < 4; ++i)
            e[i] = cache.NewEntry();
        EXPECT_EQ(GNRC_GenCache::GetFileName(e[0]), "GLGC0.tmp");
        EXPECT_EQ(GNRC_GenCache::GetFileName(e[3]), "GLGC3.tmp");
        for (int i = 0; i < 3; ++i)
            Fill(cache.MakeResident(e[i], false), static_cast<char>('a' + i));

        // The fourth takes the block of the first, whose data goes to its file.
        void* fourth = cache.MakeResident(e[3], false);
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(Contents("GLGC0.tmp"), std::string(30, 'a'));
        Fill(fourth, 'd');

        // The first comes back with its data; the second, now least recently
        // used, goes to its file.
        auto* first = static_cast<char*>(cache.MakeResident(e[0], true));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::string(first, 30), std::string(30, 'a'));
        EXPECT_EQ(Contents("GLGC1.tmp"), std::string(30, 'b'));

        // A resident entry keeps its block.
        EXPECT_EQ(cache.MakeResident(e[0], true), first);
        // Without load the block comes back as it is.
        auto* second = static_cast<char*>(cache.MakeResident(e[1], false));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(std::string(second, 30), std::string(30, 'c')); // the block taken from the third
        EXPECT_EQ(Contents("GLGC2.tmp"), std::string(30, 'c'));
        // Three blocks of 30 went out (first, second, third), one came back (first).
        EXPECT_EQ(cache.GetSpilledBytes(), 90u);
        EXPECT_EQ(cache.GetReadBackBytes(), 30u);
    }
    EXPECT_TRUE(Files().empty()); // every spill file of the cache is gone
}

TEST_F(GenCacheTest, NeverTouchesFilesItDidNotMake)
{
    Put("GLGC0.tmp", "someone else's");
    Put("GLGC2.tmp", "also not ours");
    {
        GNRC_GenCache cache(60, m_dir.c_str());
        cache.SetBlockSize(30);
        GNRC_GenCache::Entry a = cache.NewEntry();
        GNRC_GenCache::Entry b = cache.NewEntry();
        GNRC_GenCache::Entry c = cache.NewEntry();
        EXPECT_EQ(GNRC_GenCache::GetFileName(a), "GLGC1.tmp");
        EXPECT_EQ(GNRC_GenCache::GetFileName(b), "GLGC3.tmp");
        EXPECT_EQ(GNRC_GenCache::GetFileName(c), "GLGC4.tmp");
        Fill(cache.MakeResident(a, false), 'x');
        Fill(cache.MakeResident(b, false), 'y');
        ASSERT_NE(cache.MakeResident(c, false), nullptr);
        EXPECT_EQ(Contents("GLGC1.tmp"), std::string(30, 'x'));
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"GLGC0.tmp", "GLGC2.tmp"}));
    EXPECT_EQ(Contents("GLGC0.tmp"), "someone else's");
}

TEST_F(GenCacheTest, NoBlockForAnEntryWhenOnlyTheFrontIsResident)
{
    GNRC_GenCache cache(30, m_dir.c_str());
    cache.SetBlockSize(30);
    GNRC_GenCache::Entry a = cache.NewEntry();
    ASSERT_NE(cache.MakeResident(a, false), nullptr);
    GNRC_GenCache::Entry b = cache.NewEntry(); // new entries go to the front
    cache.MakeResident(a, false);              // a is the front again
    EXPECT_EQ(cache.MakeResident(b, false), nullptr);
    EXPECT_EQ(cache.GetFreeBlockCount(), 0);
}

TEST_F(GenCacheTest, ANewBlockSizeTakesTheBlocksFromEveryEntry)
{
    GNRC_GenCache cache(100, m_dir.c_str());
    cache.SetBlockSize(10);
    GNRC_GenCache::Entry old[10];
    for (auto& e : old) {
        e = cache.NewEntry();
        ASSERT_NE(cache.MakeResident(e, false), nullptr);
    }
    EXPECT_EQ(cache.SetBlockSize(50), 2);
    GNRC_GenCache::Entry a = cache.NewEntry();
    GNRC_GenCache::Entry b = cache.NewEntry();
    auto* pa = static_cast<char*>(cache.MakeResident(a, false));
    auto* pb = static_cast<char*>(cache.MakeResident(b, false));
    ASSERT_NE(pa, nullptr);
    ASSERT_NE(pb, nullptr);
    EXPECT_NE(pa, pb);
    // The old entries hold no block, so none is taken as a victim: the block
    // comes from the least recently used of the new ones.
    EXPECT_EQ(cache.MakeResident(cache.NewEntry(), false), pa);
    EXPECT_EQ(cache.GetFreeBlockCount(), 0);
    // Size 0 drops blocks and entries together.
    EXPECT_EQ(cache.SetBlockSize(0), 0);
    EXPECT_EQ(cache.GetBlockCount(), 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(GenCacheTest, EntriesKeepTheirBytesAcrossANewBlockSizeAndEvictions)
{
    GNRC_GenCache cache(100, m_dir.c_str());
    cache.SetBlockSize(30);
    GNRC_GenCache::Entry e[6];
    for (int i = 0; i < 3; ++i) {
        e[i] = cache.NewEntry();
        Fill(cache.MakeResident(e[i], false), 'x');
    }
    // Five blocks of 20 now. The three live entries must take blocks of the new
    // table: a block they kept from the old one would overlap those handed out next.
    ASSERT_EQ(cache.SetBlockSize(20), 5);
    for (int i = 0; i < 3; ++i) {
        void* block = cache.MakeResident(e[i], false);
        ASSERT_NE(block, nullptr);
        std::memset(block, 'a' + i, 20);
    }
    for (int i = 3; i < 6; ++i) { // the sixth entry evicts the least recently used
        e[i] = cache.NewEntry();
        void* block = cache.MakeResident(e[i], false);
        ASSERT_NE(block, nullptr);
        std::memset(block, 'a' + i, 20);
    }
    for (int i = 0; i < 6; ++i) {
        auto* block = static_cast<const char*>(cache.MakeResident(e[i], true));
        ASSERT_NE(block, nullptr) << "entry " << i;
        EXPECT_EQ(std::string(block, 20), std::string(20, static_cast<char>('a' + i))) << "entry " << i;
    }
}

TEST_F(GenCacheTest, SpillFailuresThrowTheBasicIOError)
{
    const std::string missing = m_dir + "/missing";
    GNRC_GenCache cache(30, missing.c_str());
    cache.SetBlockSize(30);
    GNRC_GenCache::Entry a = cache.NewEntry();
    ASSERT_NE(cache.MakeResident(a, false), nullptr);
    GNRC_GenCache::Entry b = cache.NewEntry();
    try {
        cache.MakeResident(b, false);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1206001);
        EXPECT_EQ(e.GetNarrowMessage(), "GNRC_BasicIO Open : No such file or directory : " + missing + "\\GLGC0.tmp");
    }
}

TEST_F(GenCacheTest, NullFolderMeansTheTemporaryFolder)
{
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", m_dir.c_str(), 1);
    {
        GNRC_GenCache cache(30, nullptr);
        cache.SetBlockSize(30);
        GNRC_GenCache::Entry a = cache.NewEntry();
        Fill(cache.MakeResident(a, false), 'q');
        cache.MakeResident(cache.NewEntry(), false);
        EXPECT_EQ(Contents("GLGC0.tmp"), std::string(30, 'q'));
    }
    EXPECT_TRUE(Files().empty());
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(GenCacheTest, BasicIOMovesExactCounts)
{
    Put("short", "abc");
    GNRC_BasicIO in(m_dir.c_str(), "short", GNRC_BasicIO::kRead);
    EXPECT_TRUE(in.Open());
    EXPECT_EQ(in.GetStatus(), GNRC_BasicIO::kOpen);
    char buf[8];
    EXPECT_TRUE(in.Seek(1));
    EXPECT_TRUE(in.Read(buf, 2));
    EXPECT_EQ(std::string(buf, 2), "bc");
    EXPECT_TRUE(in.Seek(0));
    EXPECT_THROW(in.Read(buf, 8), GLIB_Exception); // fewer bytes than asked
    EXPECT_TRUE(in.Delete());
    EXPECT_EQ(in.GetStatus(), GNRC_BasicIO::kDeleted);
    EXPECT_FALSE(GNRC_SpillFileExists(m_dir.c_str(), "short"));

    GNRC_BasicIO bad(m_dir.c_str(), "x", 2);
    EXPECT_THROW(bad.Open(), GLIB_Exception);
    GNRC_BasicIO gone(m_dir.c_str(), "never", GNRC_BasicIO::kRead);
    try {
        gone.Delete();
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetNarrowMessage().rfind("GNRC_BasicIO Delete : No such file or directory : ", 0), 0u);
    }
    // A symbolic link is not followed when a spill file is written.
    std::error_code ec;
    fs::create_symlink(m_dir + "/target", m_dir + "/link", ec);
    GNRC_BasicIO link(m_dir.c_str(), "link", GNRC_BasicIO::kWrite);
    EXPECT_THROW(link.Open(), GLIB_Exception);
    EXPECT_FALSE(fs::exists(m_dir + "/target"));

    std::string path;
    EXPECT_TRUE(GNRC_MakeSpillPath("", "n", path));
    EXPECT_EQ(path, "n");
    EXPECT_EQ(GNRC_CreateSpillFile(m_dir.c_str(), "c"), 0);
    EXPECT_EQ(GNRC_CreateSpillFile(m_dir.c_str(), "c"), EEXIST);
}

} // namespace
