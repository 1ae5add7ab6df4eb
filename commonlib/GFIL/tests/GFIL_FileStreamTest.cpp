#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystemWin32.h"
#include "GFIL_TestScratch.h"
#include "GLIB/GLIB_WinUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using FS = GFIL_FileSystem;

// Records the blocks written and the buffers given back.
class RecordingFile : public GFIL_FileSystemWin32 {
public:
    using GFIL_FileSystemWin32::GFIL_FileSystemWin32;
    void Write(GFIL_FileBuffer& buffer, std::uint64_t position) override
    {
        written.push_back(buffer.GetLength());
        GFIL_FileSystemWin32::Write(buffer, position);
    }
    void FreeBuffer(GFIL_FileBuffer& buffer) override
    {
        ++freed;
        GFIL_FileSystemWin32::FreeBuffer(buffer);
    }
    std::vector<std::uint32_t> written;
    int freed = 0;
};

class FileStreamTest : public ScratchTest {
protected:
    void TearDown() override
    {
        FS::SetDefaultBlockSize(32768);
        ScratchTest::TearDown();
    }
};

TEST_F(FileStreamTest, ReadStopsAtTheEndAndStepsBackOverSurplus)
{
    WriteFile(Path("small"), "abcd");
    GFIL_FileSpec small(Path("small"));
    small->Open(FS::kRead);
    GFIL_FileStream s1(small);
    char buf[16] = {};
    std::uint32_t count = 10;
    s1.Read(buf, count);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(s1.GetPosition(), 4u);
    EXPECT_EQ(std::string(buf, 4), "abcd");

    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    WriteFile(Path("big"), big);
    GFIL_FileSpec bigSpec(Path("big"));
    bigSpec->Open(FS::kRead);
    GFIL_FileStream s2(bigSpec);
    count = 10;
    s2.Read(buf, count);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(s2.GetPosition(), 10u); // not the block size
    // Reads crossing block boundaries deliver the right bytes.
    std::string rest(big.size(), '\0');
    count = static_cast<std::uint32_t>(rest.size());
    s2.Read(rest.data(), count);
    EXPECT_EQ(count, big.size() - 10);
    EXPECT_EQ(rest.substr(0, count), big.substr(10));
}

TEST_F(FileStreamTest, WritesMoveWholeBlocks)
{
    auto* file = new RecordingFile(GLIB_PathToWide(Path("w")));
    GFIL_FileSpec spec(file);
    spec->Create(FS::kReadWrite);
    GFIL_FileStream stream(spec);
    std::string data(70000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i % 251);
    std::uint32_t count = 70000;
    stream.Write(data.data(), count);
    EXPECT_EQ(count, 70000u);
    EXPECT_EQ(stream.GetPosition(), 70000u);
    EXPECT_EQ(file->written, (std::vector<std::uint32_t>{32768, 32768, 4464}));
    EXPECT_EQ(file->freed, 3);
    spec->Flush();
    EXPECT_EQ(ReadFile(Path("w")), data);

    FS::SetDefaultBlockSize(1000);
    file->written.clear();
    stream.SetPosition(0);
    count = 2500;
    stream.Write(data.data(), count);
    EXPECT_EQ(file->written, (std::vector<std::uint32_t>{1000, 1000, 500}));
}

TEST_F(FileStreamTest, PositionsPastFourGiB)
{
    constexpr std::uint64_t kFar = (std::uint64_t(4) << 30) + 100000;
    GFIL_FileSpec spec(Path("far"));
    spec->Create(FS::kReadWrite);
    GFIL_FileStream writer(spec);
    writer.SetPosition(kFar);
    std::uint32_t count = 40000; // crosses a block boundary
    std::string data(count, 'z');
    data[0] = 'A';
    data.back() = 'Z';
    EXPECT_EQ(writer.Write(data.data(), count), 40000u);
    EXPECT_EQ(writer.GetPosition(), kFar + 40000);
    EXPECT_EQ(spec->GetSize(), kFar + 40000);

    GFIL_FileStream reader(writer);
    reader.SetPosition(kFar - 1);
    std::string back(40010, '#');
    count = static_cast<std::uint32_t>(back.size());
    EXPECT_EQ(reader.Read(back.data(), count), 40001u);
    EXPECT_EQ(back.substr(0, 40001), std::string(1, '\0') + data);
    EXPECT_EQ(reader.GetPosition(), kFar + 40000);
}

TEST_F(FileStreamTest, StreamsKeepTheFileOpenUntilTheLastGoes)
{
    WriteFile(Path("f"), "0123456789");
    GFIL_FileSpec spec(Path("f"));
    spec->Open(FS::kRead);
    auto copy = std::make_unique<GFIL_FileStream>();
    {
        GFIL_FileStream stream(spec);
        char buf[4];
        std::uint32_t count = 4;
        stream.Read(buf, count);
        *copy = GFIL_FileStream(stream);
        EXPECT_EQ(GFIL_FileStream(stream).GetPosition(), 0u); // a copy starts at 0
        EXPECT_EQ(spec->GetAttachCount(), 2);
    }
    EXPECT_TRUE(spec->IsOpen());
    copy.reset();
    EXPECT_FALSE(spec->IsOpen());
    EXPECT_EQ(spec->GetAttachCount(), 0);
}

TEST_F(FileStreamTest, TemporaryFileGoesWithItsLastStream)
{
    const std::string path = Path("t");
    GFIL_FileSpec spec(path);
    {
        GFIL_FileStream stream(spec);
        spec->Create(FS::kReadWrite | FS::kTemporary);
        GFIL_FileStream other(spec);
        // Attaching a stream again to the file it is on does not close it.
        stream.Attach(stream.GetFileSpec());
        other = stream;
        EXPECT_TRUE(spec->IsOpen());
        EXPECT_TRUE(Exists(path));
    }
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(spec->IsOpen());

    // A temporary file deleted while its stream lives leaves nothing to log.
    {
        GFIL_FileStream stream(spec);
        spec->Create(FS::kReadWrite | FS::kTemporary);
        spec->Delete();
        m_log->Clear();
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(FileStreamTest, BuffersMoveTheirStorage)
{
    auto* file = new RecordingFile(GLIB_PathToWide(Path("b")));
    GFIL_FileSpec spec(file);
    GFIL_FileBuffer source = spec->AllocateBuffer();
    source.SetRange(3, 5);
    GFIL_FileBuffer target;
    target = source;
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.GetLength(), 0u);
    EXPECT_EQ(source.GetOwner(), nullptr);
    EXPECT_EQ(target.GetOffset(), 3u);
    EXPECT_EQ(target.GetLength(), 5u);
    EXPECT_EQ(target.GetCapacity(), 32768u);
    target.Skip(2);
    EXPECT_EQ(target.GetOffset(), 5u);
    EXPECT_EQ(target.GetLength(), 3u);
    GFIL_FileBuffer third(target);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(spec->GetReferenceCount(), 2); // the file specification and the one buffer holding storage
    { GFIL_FileBuffer gone(source); }
    EXPECT_EQ(file->freed, 0); // empty buffers give nothing back
    third.Release();
    EXPECT_EQ(file->freed, 1);
    EXPECT_EQ(spec->GetReferenceCount(), 1);
}

} // namespace
