// The retrying and buffered file-system records, over a recording base record
// (injected failures, counted sleeps) and over the host's real files.
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostFileSystem.h"
#include "host/HOST_Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A file in memory behind a base record that records every call.
struct FakeBase
{
    std::string data;
    HOST_FilePos position = 0;
    std::vector<std::string> calls;
    int openFailures = 0;           // opens that fail before one succeeds
    HOST_ErrorCode openError = HOST_kErrFileBusy;
    bool writesNothing = false;
    bool failSetPos = false;
    HOST_FileRequest* pending = nullptr;  // the request handed to readRequest
};
FakeBase gFake;
int gFakeHandle;  // the base file handle is its address
std::vector<unsigned> gSleeps;

void Note(const std::string& call) { gFake.calls.push_back(call); }

HOST_FileSysRec FakeRecord()
{
    HOST_FileSysRec r;
    r.open = [](HOST_Path, std::uint32_t, HOST_FsFile* out) -> HOST_ErrorCode {
        Note("open");
        if (gFake.openFailures > 0)
        {
            --gFake.openFailures;
            return gFake.openError;
        }
        *out = &gFakeHandle;
        return 0;
    };
    r.close = [](HOST_FsFile) -> HOST_ErrorCode { Note("close"); return 0; };
    r.flush = [](HOST_FsFile) -> HOST_ErrorCode { Note("flush"); return 0; };
    r.setPos = [](HOST_FsFile, HOST_FilePos p) -> HOST_ErrorCode {
        Note("setPos " + std::to_string(p));
        if (gFake.failSetPos)
            return HOST_kErrFileOther;
        gFake.position = p;
        return 0;
    };
    r.getPos = [](HOST_FsFile, HOST_FilePos* p) -> HOST_ErrorCode { Note("getPos"); *p = gFake.position; return 0; };
    r.getEof = [](HOST_FsFile file, HOST_FilePos* size) -> HOST_ErrorCode {
        EXPECT_EQ(file, &gFakeHandle);
        Note("getEof");
        *size = static_cast<HOST_FilePos>(gFake.data.size());
        return 0;
    };
    r.read = [](void* buffer, HOST_Size size, HOST_Size count, HOST_FsFile, HOST_ErrorCode*) -> HOST_Size {
        Note("read " + std::to_string(gFake.position) + " " + std::to_string(size * count));
        HOST_Size n = gFake.position >= gFake.data.size()
                          ? 0
                          : std::min<HOST_Size>(size * count, HOST_Size(gFake.data.size() - gFake.position));
        std::memcpy(buffer, gFake.data.data() + gFake.position, n);
        gFake.position += n;
        return n;
    };
    r.write = [](const void* buffer, HOST_Size size, HOST_Size count, HOST_FsFile, HOST_ErrorCode* error) -> HOST_Size {
        Note("write " + std::to_string(gFake.position) + " " + std::to_string(size * count));
        if (gFake.writesNothing)
        {
            if (error)
                *error = HOST_kErrDiskFull;
            return 0;
        }
        HOST_Size n = size * count;
        if (gFake.data.size() < gFake.position + n)
            gFake.data.resize(gFake.position + n);
        std::memcpy(gFake.data.data() + gFake.position, buffer, n);
        gFake.position += n;
        return n;
    };
    r.readRequest = [](HOST_FileRequest* request) -> HOST_ErrorCode {
        Note("readRequest");
        EXPECT_EQ(request->file, &gFakeHandle);
        gFake.pending = request;
        return 0;
    };
    return r;
}

class FileSystems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(binding.Imported());
        gFake = FakeBase();
        gSleeps.clear();
        previousSleep = PDFL_SetFileRetrySleep([](unsigned ms) { gSleeps.push_back(ms); });
        base = FakeRecord();
    }
    void TearDown() override { PDFL_SetFileRetrySleep(previousSleep); }

    // A buffered file over the fake base, opened through the buffered record.
    HOST_FsFile OpenBuffered()
    {
        EXPECT_EQ(PDFL_MakeBufferedFileSystem(&base, 0x10000, 0x10000), 0);
        record = PDFL_GetBufferedFileSystem();
        HOST_FsFile file = nullptr;
        EXPECT_EQ(record->open(nullptr, HOST_kOpenRead | HOST_kOpenWrite, &file), 0);
        gFake.calls.clear();
        return file;
    }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    PDFL_SleepProc previousSleep = nullptr;
    HOST_FileSysRec base;
    HOST_FileSysRec* record = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(FileSystems, SmallSequentialReadsCostOneBaseReadPerBuffer)
{
    gFake.data.assign(200 * 1024, 'a');
    HOST_FsFile file = OpenBuffered();
    char out[100];
    EXPECT_EQ(record->read(out, 1, 100, file, nullptr), 100u);
    EXPECT_EQ(gFake.calls, (Calls{"setPos 0", "getEof", "read 0 65536"}));
    gFake.calls.clear();
    EXPECT_EQ(record->read(out, 10, 10, file, nullptr), 100u);
    EXPECT_TRUE(gFake.calls.empty());
    HOST_FilePos position = 0;
    record->getPos(file, &position);
    EXPECT_EQ(position, 200u);
    record->close(file);
}

TEST_F(FileSystems, ReadsNearTheEndLargeReadsAndEmptyReads)
{
    gFake.data.assign(200 * 1024, 'b');
    HOST_FsFile file = OpenBuffered();
    std::vector<char> out(70000);
    record->setPos(file, 200 * 1024 - 100);
    gFake.calls.clear();
    EXPECT_EQ(record->read(out.data(), 1, 100, file, nullptr), 100u);
    EXPECT_EQ(gFake.calls.back(), "read 204700 100");

    record->setPos(file, 0);
    gFake.calls.clear();
    EXPECT_EQ(record->read(out.data(), 1, 70000, file, nullptr), 70000u);
    EXPECT_EQ(gFake.calls, (Calls{"setPos 0", "read 0 70000"}));

    gFake.calls.clear();
    EXPECT_EQ(record->read(out.data(), 0, 5, file, nullptr), 0u);
    EXPECT_EQ(record->read(out.data(), 5, 0, file, nullptr), 0u);
    EXPECT_TRUE(gFake.calls.empty());
    record->close(file);
}

TEST_F(FileSystems, SmallWritesAreHeldUntilTheBufferFills)
{
    HOST_FsFile file = OpenBuffered();
    char ten[10] = "123456789";
    for (int i = 0; i < 6553; ++i)
        ASSERT_EQ(record->write(ten, 1, 10, file, nullptr), 10u);
    EXPECT_TRUE(gFake.calls.empty());
    HOST_FilePos position = 0;
    record->getPos(file, &position);
    EXPECT_EQ(position, 65530u);

    EXPECT_EQ(record->write(ten, 1, 10, file, nullptr), 10u);  // crosses 65536
    EXPECT_EQ(gFake.calls, (Calls{"setPos 0", "write 0 65536"}));
    gFake.calls.clear();
    EXPECT_EQ(record->close(file), 0);  // writes the 4 bytes kept
    EXPECT_EQ(gFake.calls, (Calls{"setPos 65536", "write 65536 4", "close"}));
    EXPECT_EQ(gFake.data.size(), 65540u);
}

TEST_F(FileSystems, AWriteAfterMovingBackWritesTheHeldRunAtItsOwnOffsetFirst)
{
    HOST_FsFile file = OpenBuffered();
    record->setPos(file, 100);
    record->write("abc", 1, 3, file, nullptr);
    record->setPos(file, 10);
    gFake.calls.clear();
    record->write("XY", 1, 2, file, nullptr);
    EXPECT_EQ(gFake.calls, (Calls{"setPos 100", "write 100 3"}));
    record->close(file);
    EXPECT_EQ(gFake.data.substr(10, 2), "XY");
    EXPECT_EQ(gFake.data.substr(100, 3), "abc");
}

TEST_F(FileSystems, CloseReportsAFailedWriteOfHeldBytes)
{
    HOST_FsFile file = OpenBuffered();
    record->write("abc", 1, 3, file, nullptr);
    gFake.writesNothing = true;
    EXPECT_EQ(record->close(file), -1);
    EXPECT_EQ(gFake.calls.back(), "close");
}

TEST_F(FileSystems, ReadsSeeEarlierWritesThroughTheSameFile)
{
    gFake.data.assign(1000, '.');
    HOST_FsFile file = OpenBuffered();
    char out[4] = {};
    record->read(out, 1, 4, file, nullptr);  // fills the read buffer with the old bytes
    record->setPos(file, 0);
    record->write("new!", 1, 4, file, nullptr);  // held, overlaps the read buffer
    record->setPos(file, 0);
    ASSERT_EQ(record->read(out, 1, 4, file, nullptr), 4u);
    EXPECT_EQ(std::string(out, 4), "new!");

    record->setPos(file, 500);
    record->write("tail", 1, 4, file, nullptr);  // held beyond the read buffer's reach
    record->setPos(file, 500);
    ASSERT_EQ(record->read(out, 1, 4, file, nullptr), 4u);
    EXPECT_EQ(std::string(out, 4), "tail");
    record->close(file);
}

TEST_F(FileSystems, EntriesTheBaseLacksStayNullAndOthersForwardTheBaseHandle)
{
    HOST_FsFile file = OpenBuffered();
    EXPECT_EQ(record->setEof, nullptr);
    EXPECT_EQ(record->lockRange, nullptr);
    ASSERT_NE(record->getEof, nullptr);
    HOST_FilePos size = 0;
    gFake.data = "12345";
    EXPECT_EQ(record->getEof(file, &size), 0);  // the fake checks it gets its own handle
    EXPECT_EQ(size, 5u);
    record->close(file);
}

TEST_F(FileSystems, ARelayedRequestCompletesWithTheCallersOwnFileAndIsFreedAtTheEnd)
{
    HOST_FsFile file = OpenBuffered();
    struct Seen
    {
        HOST_FsFile file;
        void* clientData;
        HOST_Size done;
    };
    static std::vector<Seen> seen;
    seen.clear();
    int clientData = 0;
    HOST_FileRequest request;
    request.file = file;
    request.requested = 100;
    request.completion = [](HOST_FileRequest* r) { seen.push_back({r->file, r->clientData, r->done}); };
    request.clientData = &clientData;
    ASSERT_EQ(record->readRequest(&request), 0);
    ASSERT_EQ(gFake.pending, &request);

    request.done = 50;
    request.completion(&request);  // the host reports progress
    request.done = 100;
    request.completion(&request);  // and the end
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen)
    {
        EXPECT_EQ(s.file, file);
        EXPECT_EQ(s.clientData, &clientData);
    }
    EXPECT_EQ(seen[1].done, 100u);
    record->close(file);
}

TEST_F(FileSystems, RetryingOpenWaitsOutABusyFileButNotAMissingOne)
{
    struct Case
    {
        int failures;
        HOST_ErrorCode error;
        HOST_ErrorCode result;
        int attempts;
    } cases[] = {
        {3, HOST_kErrFileBusy, 0, 4},
        {100, HOST_kErrFileBusy, HOST_kErrFileBusy, 10},
        {100, HOST_kErrFileNotFound, HOST_kErrFileNotFound, 1},
        {0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        PDFL_ResetHostFileSystems();
        session.Support().Install<HOST_SupportEntry<21>>(+[]() -> HOST_FileSysRec* {
            static HOST_FileSysRec fake;
            fake = FakeRecord();
            return &fake;
        });
        gFake = FakeBase();
        gFake.openFailures = c.failures;
        gFake.openError = c.error;
        gSleeps.clear();
        HOST_FileSysRec* retrying = PDFL_GetRetryingFileSystem();
        HOST_FsFile file = nullptr;
        EXPECT_EQ(retrying->open(nullptr, HOST_kOpenRead, &file), c.result) << c.failures;
        EXPECT_EQ(gFake.calls.size(), std::size_t(c.attempts)) << c.failures;
        std::size_t waits = c.error == HOST_kErrFileBusy ? std::min(c.failures, 10) : 0;
        EXPECT_EQ(gSleeps, std::vector<unsigned>(waits, 2000u)) << c.failures;
    }
}

TEST_F(FileSystems, RetryingWriteFinishesShortWritesAndGivesUpAfterFiveMore)
{
    session.Support().Install<HOST_SupportEntry<21>>(+[]() -> HOST_FileSysRec* {
        static HOST_FileSysRec fake;
        fake = FakeRecord();
        return &fake;
    });
    HOST_FileSysRec* retrying = PDFL_GetRetryingFileSystem();
    gFake.writesNothing = true;
    HOST_ErrorCode error = 0;
    EXPECT_EQ(retrying->write("abcd", 1, 4, &gFakeHandle, &error), 0u);
    int writes = 0;
    for (const std::string& call : gFake.calls)
        writes += call.rfind("write", 0) == 0;
    EXPECT_EQ(writes, 6);
    EXPECT_EQ(error, HOST_kErrDiskFull);
}

TEST_F(FileSystems, TheBufferedRecordOverTheHostsFilesRoundTripsAndReportsTheBaseHandle)
{
    char name[] = "/tmp/pdflfsXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    HOST_FileSysRec* buffered = PDFL_GetBufferedFileSystem();
    ASSERT_NE(buffered, nullptr);
    HOST_Path path = PDFL_ASCall52(buffered, PDFL_CorCall5("Cstring"), name, 0);
    HOST_File file = nullptr;
    ASSERT_EQ(PDFL_ASCall26(buffered, path, HOST_kOpenRead | HOST_kOpenWrite, &file), 0);

    HOST_FsFile handle = nullptr;
    HOST_FileSysRec* fileSys = nullptr;
    EXPECT_TRUE(PDFL_GetUnbufferedFileHandle(file, &handle, &fileSys));
    EXPECT_EQ(fileSys, buffered);
    HOST_FsFile bufferedHandle = nullptr;
    PDFL_ASCall51(file, &bufferedHandle, nullptr);
    EXPECT_NE(handle, bufferedHandle);

    std::string text(100000, 'z');
    text[99999] = '!';
    EXPECT_EQ(buffered->write(text.data(), 1, HOST_Size(text.size()), bufferedHandle, nullptr), text.size());
    buffered->setPos(bufferedHandle, 99999);
    char last = 0;
    EXPECT_EQ(buffered->read(&last, 1, 1, bufferedHandle, nullptr), 1u);
    EXPECT_EQ(last, '!');
    EXPECT_EQ(PDFL_ASFileClose(file), 0);
    PDFL_ASCall25(buffered, path);
    unlink(name);
    EXPECT_EQ(session.OpenFiles(), 0u);
}

TEST_F(FileSystems, MakingTheBufferedRecordWithoutABaseBuildsNothing)
{
    EXPECT_EQ(PDFL_MakeBufferedFileSystem(nullptr, 0x10000, 0x10000), 1);
}
}  // namespace
