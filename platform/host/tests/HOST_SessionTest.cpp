// The stand-in host on its own: frames, atoms, tables by name and version,
// memory, error texts, files and streams, through its own table entries.
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_CoreEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/HOST_SupportEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
template <int N>
auto Core(HOST_Session& s) { return s.Core().Get<HOST_CoreEntry<N>>(); }
template <int N>
auto Support(HOST_Session& s) { return s.Support().Get<HOST_SupportEntry<N>>(); }

// Idle procedures (viewer entries 39 and 40): one call each per idle turn,
// none for a procedure that an earlier one unregistered in the same turn,
// and a raise is counted without stopping the turn.
TEST(HostSession, AnIdleTurnCallsEachRegisteredProcedureOnce)
{
    HOST_Session session;
    static std::string calls;
    calls.clear();
    struct Procs
    {
        static void Quiet(void* data) { calls += static_cast<const char*>(data); }
        static void Remover(void* data)
        {
            calls += static_cast<const char*>(data);
            HOST_Session::Current().AcroView().Get<HOST_AcroViewEntry<40>>()(reinterpret_cast<HOST_Callback>(&Quiet),
                                                                             const_cast<char*>("c"));
        }
        static void Raiser(void*)
        {
            calls += "r";
            HOST_RaiseError(HOST_kErrFileBusy);
        }
    };
    auto add = [&](void (*proc)(void*), const char* data) {
        session.AcroView().Get<HOST_AcroViewEntry<39>>()(reinterpret_cast<HOST_Callback>(proc), const_cast<char*>(data), 0);
    };
    add(&Procs::Quiet, "a");
    add(&Procs::Remover, "b");
    add(&Procs::Raiser, nullptr);
    add(&Procs::Quiet, "c");
    EXPECT_EQ(session.Viewer().RunIdleProcs(), 1);
    EXPECT_EQ(calls, "abr");
    EXPECT_EQ(session.Viewer().RunIdleProcs(), 1);
    EXPECT_EQ(calls, "abrabr");
}

TEST(HostSession, OneSessionAtATime)
{
    EXPECT_FALSE(HOST_Session::Exists());
    {
        HOST_Session session;
        EXPECT_TRUE(HOST_Session::Exists());
        EXPECT_THROW(HOST_Session second, std::logic_error);
    }
    EXPECT_FALSE(HOST_Session::Exists());
}

TEST(HostSession, ARaiseEndsAtTheInnermostFrameAndOtherExceptionsPassFrames)
{
    HOST_Session session;
    HOST_ErrorCode inner = 0;
    HOST_ErrorCode outer = session.CallProtected([&] {
        inner = session.CallProtected([] { Core<1>(HOST_Session::Current())(HOST_kErrFileBusy); });
        Core<1>(HOST_Session::Current())(HOST_kErrDiskFull);
    });
    EXPECT_EQ(inner, HOST_kErrFileBusy);
    EXPECT_EQ(outer, HOST_kErrDiskFull);
    EXPECT_EQ(Core<4>(session)(), HOST_kErrDiskFull);
    EXPECT_THROW(session.CallProtected([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(session.Frames().Depth(), 0);
    EXPECT_EQ(session.Frames().Pushes(), 3);
    EXPECT_EQ(session.Frames().Pops(), 3);
    EXPECT_EQ(session.Frames().Raises(), 2);

    Core<3>(session)();  // a pop without a push is counted, not obeyed
    EXPECT_EQ(session.Frames().Underflows(), 1);
}

TEST(HostSession, AtomsAreStableSixteenBitNumbers)
{
    HOST_Session session;
    HOST_Atom a = Core<5>(session)("Cstring");
    const char* text = Core<7>(session)(a);
    for (int i = 0; i < 1000; ++i)
        Core<5>(session)(("name" + std::to_string(i)).c_str());
    EXPECT_EQ(Core<5>(session)("Cstring"), a);
    EXPECT_EQ(Core<7>(session)(a), text);  // the text handed out did not move
    HOST_Atom found = 0;
    EXPECT_TRUE(Core<6>(session)("name7", &found));
    EXPECT_FALSE(Core<6>(session)("never made", &found));
    EXPECT_EQ(found, HOST_kNoAtom);
    EXPECT_EQ(session.CallProtected([&] { Core<7>(session)(60000); }), HOST_kErrBadParameter);
}

HOST_Table gPublished = nullptr;
HOST_Table Provider(HOST_TableServer*, std::uint32_t version, void*) { return version == 1 ? gPublished : nullptr; }
void Entry1() {}

TEST(HostSession, TablesAreFoundByNameAndVersionIncludingPublishedOnes)
{
    HOST_Session session;
    HOST_Atom support = Core<5>(session)("AcroSupport");
    for (std::uint32_t version : {0x20002u, 0x40000u, 0x50000u})
        EXPECT_EQ(Core<10>(session)(support, version), session.Support().Entries());
    EXPECT_EQ(Core<10>(session)(support, 0x60000), nullptr);

    // A further host table is one call; its version-5 and version-7 layouts share one array.
    HOST_FunctionTable& extra = session.AddHostTable("Extra", {0x50000, 0x70000}, 400);
    HOST_Atom extraName = Core<5>(session)("Extra");
    EXPECT_EQ(Core<10>(session)(extraName, 0x50000), extra.Entries());
    EXPECT_EQ(Core<10>(session)(extraName, 0x70000), extra.Entries());

    HOST_Atom name = Core<5>(session)("EXVE_HFT");
    HOST_TableServer* server = Support<6>(session)(name, &Provider, nullptr, nullptr);
    gPublished = Support<8>(session)(server, 1);
    Support<10>(session)(gPublished, 1, &Entry1, 0);
    EXPECT_EQ(Core<10>(session)(name, 1), gPublished);
    EXPECT_EQ(gPublished[1], &Entry1);
    EXPECT_EQ(Core<10>(session)(name, 2), nullptr);
    // Entry 2 is beyond the published table's one entry.
    EXPECT_EQ(session.CallProtected([&] { Support<10>(session)(gPublished, 2, &Entry1, 0); }), HOST_kErrBadParameter);
}

TEST(HostSession, MemoryErrorTextsAndCallbacksAreCounted)
{
    HOST_Session session;
    void* block = Support<1>(session)(32);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(session.LiveBlocks(), 1u);
    Support<3>(session)(block);
    EXPECT_EQ(session.LiveBlocks(), 0u);
    EXPECT_EQ(session.CallProtected([&] { Support<3>(session)(block); }), HOST_kErrBadParameter);
    session.SetAllocationFails(true);
    EXPECT_EQ(Support<1>(session)(32), nullptr);

    HOST_ErrorCode code = Support<5>(session)(4, "Registered text");
    char text[10];
    Support<4>(session)(code, text, sizeof text);
    EXPECT_STREQ(text, "Registere");  // cut to the buffer
    EXPECT_NE(Support<5>(session)(4, "again"), code);

    HOST_Callback callback = Core<8>(session)(nullptr, &Entry1);
    EXPECT_EQ(session.LiveCallbacks(), 1u);
    Core<9>(session)(callback);
    EXPECT_EQ(session.LiveCallbacks(), 0u);
}

TEST(HostSession, FilesOpenThroughTheDefaultFileSystem)
{
    HOST_Session session;
    HOST_FileSysRec* fileSys = Support<21>(session)();
    HOST_Path missing = Support<23>(session)(fileSys, "/nonexistent/dir/file.pdf", 0);
    HOST_File file = nullptr;
    EXPECT_EQ(Support<26>(session)(fileSys, missing, HOST_kOpenRead, &file), HOST_kErrFileNotFound);

    char name[] = "/tmp/hostfileXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    HOST_Path path = Support<52>(session)(fileSys, Core<5>(session)("Cstring"), name, 0);
    ASSERT_EQ(Support<26>(session)(fileSys, path, HOST_kOpenRead | HOST_kOpenWrite, &file), 0);
    EXPECT_EQ(Support<38>(session)(file), fileSys);
    char* display = Support<22>(session)(fileSys, Support<37>(session)(file), 0);
    EXPECT_STREQ(display, name);
    Support<3>(session)(display);

    HOST_FsFile handle = nullptr;
    ASSERT_TRUE(Support<51>(session)(file, &handle, nullptr));
    EXPECT_EQ(fileSys->write("hello", 1, 5, handle, nullptr), 5u);
    HOST_FilePos size = 0;
    fileSys->getEof(handle, &size);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(Support<29>(session)(file), 0);
    EXPECT_EQ(session.OpenFiles(), 0u);
    Support<25>(session)(fileSys, path);
    Support<25>(session)(fileSys, missing);
    EXPECT_EQ(session.LivePaths(), 0u);
    unlink(name);
}

TEST(HostSession, AProcedureFedStreamAsksItsProcedureUntilItEnds)
{
    HOST_Session session;
    static int calls;
    calls = 0;
    std::string source = "abcdefgh";
    HOST_Stream stream = Support<42>(session)(
        +[](char* buffer, HOST_Size size, void* clientData) -> std::int32_t {
            ++calls;
            auto* left = static_cast<std::string*>(clientData);
            HOST_Size n = std::min<HOST_Size>(size, std::min<HOST_Size>(3, HOST_Size(left->size())));
            std::memcpy(buffer, left->data(), n);
            left->erase(0, n);
            return static_cast<std::int32_t>(n);
        },
        &source);
    char out[16] = {};
    EXPECT_EQ(Support<43>(session)(out, 1, 5, stream), 5);
    EXPECT_EQ(std::string(out, 5), "abcde");
    EXPECT_EQ(Support<43>(session)(out, 1, 16, stream), 3);
    EXPECT_EQ(Support<43>(session)(out, 1, 16, stream), 0);
    EXPECT_EQ(calls, 4);  // 3 + 2, then 3 and the end, then nothing more
    Support<45>(session)(stream);
}
}  // namespace
