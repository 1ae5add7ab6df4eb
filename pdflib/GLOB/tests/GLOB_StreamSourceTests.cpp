#include <gtest/gtest.h>

#include <string>

#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_MessageDispatcher.h"
#include "GLOB/message/GLOB_DocStreamOpenMessage.h"
#include "GLOB/message/GLOB_StreamCloseMessage.h"
#include "GLOB/message/GLOB_StreamReadMessage.h"
#include "GLOB/message/GLOB_StreamWriteMessage.h"
#include "GLOB/stream/iGLOB_StmRdStCore_FileHandle.h"
#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamData_FileHandle.h"
#include "GLOB/stream/iGLOB_StreamData_String.h"
#include "GLOB_StreamTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace glob_test;

TEST(StreamSources, IdentityOfBufferAndStringSources)
{
    const std::string bytes = "0123456789";
    const std::string equal = bytes;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    iGLOB_StreamData_Buffer a(p, 10, 1), b(p, 10, 1), shorter(p, 9, 1);
    iGLOB_StreamData_Buffer elsewhere(reinterpret_cast<const uint8_t*>(equal.data()), 10, 1);
    EXPECT_TRUE(a.IsSameSource(b));
    EXPECT_FALSE(a.IsSameSource(shorter));
    EXPECT_FALSE(a.IsSameSource(elsewhere));
    iGLOB_StreamData_String s(bytes.data(), 10), t(bytes.data(), 10);
    EXPECT_TRUE(s.IsSameSource(s));
    EXPECT_FALSE(s.IsSameSource(t));  // equal bytes, separate copies
    EXPECT_FALSE(s.IsSameSource(a));
    EXPECT_FALSE(a.IsShareable());
    EXPECT_TRUE(s.IsShareable());
}

TEST(StreamSources, MemoryReadStatesReadInPlaceOnce)
{
    const std::string bytes = "abcdef";
    iGLOB_StreamData_Buffer source(reinterpret_cast<const uint8_t*>(bytes.data()), 6, 1);
    std::unique_ptr<iGLOB_StreamReadStateCore> state(source.OpenReadState(0, GLOB_Object(), GLOB_Object()));
    EXPECT_TRUE(source.HasDecodedLength());
    source.Read(*state);
    FILT_FilterBuffer& out = state->GetOutput();
    EXPECT_EQ(out.GetReadPos(), reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_TRUE(out.IsEndOfData());
    EXPECT_FALSE(state->HasDecoder());
    VX_LogCapture log;
    EXPECT_THROW(source.Read(*state), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Logic error in iGLOB_StreamData_Buffer::Read()"});
    source.RewindReadState(*state);
    source.Read(*state);
    EXPECT_EQ(state->GetRawConsumed(), 0u);

    iGLOB_StreamData_Buffer empty;
    std::unique_ptr<iGLOB_StreamReadStateCore> none(empty.OpenReadState(0, GLOB_Object(), GLOB_Object()));
    empty.Read(*none);
    EXPECT_TRUE(none->GetOutput().IsEndOfData());
    EXPECT_TRUE(none->GetOutput().IsExhausted());
}

TEST(StreamSources, DecodedBufferIsSizedFromTheRawBuffer)
{
    for (const auto& [raw, decoded] : {std::pair<size_t, size_t>{1000, 4096}, {40000, 80000}, {100000, 131072}}) {
        std::string bytes(raw, 'a');
        iGLOB_StreamReadStateCore state;
        state.SetFilters(Name("ASCIIHexDecode"), GLOB_Object());
        FILT_FilterBuffer buffer = Over(bytes, true);
        state.CopyBuffer(buffer);
        state.AddRawTotal(static_cast<uint32_t>(raw));
        state.GetOutput();
        EXPECT_EQ(state.GetDecodedBuffer().Size(), decoded) << raw;
    }
}

TEST(StreamSources, BaseRecordsTheFirstDecodedLengthAndSendsOnlyWithADocument)
{
    iGLOB_StreamData_Buffer source;
    source.SetDecodedLength(10);
    source.SetDecodedLength(20);
    EXPECT_EQ(source.GetDecodedLength(), 10u);
    const GLOB_DocStreamOpenMessage message;
    source.SendDocMessage(message);  // no dispatcher: nothing happens
    EXPECT_EQ(message.Describe(), "GLOB_DocStreamOpenMessage");
    EXPECT_EQ(GLOB_StreamCloseMessage(message.GetStreamData()).Describe(), "GLOB_StreamClose");
    EXPECT_EQ(GLOB_StreamWriteMessage(message.GetStreamData(), 1).Describe(), "GLOB_StreamWrite");
    EXPECT_EQ(GLOB_StreamReadMessage(message.GetStreamData(), 1).Describe(), "GLOB_StreamRead");
}

class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Bytes = Pattern(300);
        m_File = GFIL_OpenTempFile(GFIL_FileSystem::kReadWrite);
        uint32_t count = static_cast<uint32_t>(m_Bytes.size());
        m_File.Write(m_Bytes.data(), count);
        m_File->Close();
    }
    std::string m_Bytes;
    GFIL_FileStream m_File;
};

TEST_F(FileSourceTest, ARangeDeliversExactlyItsBytes)
{
    iGLOB_StreamData_FileHandle source(m_File, 100, 10);
    std::unique_ptr<iGLOB_StreamReadStateCore> state(source.OpenReadState(1, GLOB_Object(), GLOB_Object()));
    source.Read(*state);
    FILT_FilterBuffer& out = state->GetOutput();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetReadPos()), out.DataAvailable()),
              m_Bytes.substr(100, 10));
    EXPECT_TRUE(out.IsEndOfData());
    source.CloseReadState(*state);
}

TEST_F(FileSourceTest, SeekOutsideTheBlockMovesTheFilePosition)
{
    iGLOB_StreamData_FileHandle source(m_File, 100, 150);
    std::unique_ptr<iGLOB_StreamReadStateCore> state(source.OpenReadState(1, GLOB_Object(), GLOB_Object()));
    auto& fileState = static_cast<iGLOB_StmRdStCore_FileHandle&>(*state);
    source.SeekRaw(*state, 5);
    EXPECT_EQ(fileState.GetFilePosition(), 105u);
    EXPECT_EQ(fileState.GetRemaining(), 145u);
    source.Read(*state);
    EXPECT_EQ(*state->GetOutput().GetReadPos(), static_cast<uint8_t>(m_Bytes[105]));
    source.SeekRaw(*state, 140);  // inside the block just read
    EXPECT_EQ(*state->GetOutput().GetReadPos(), static_cast<uint8_t>(m_Bytes[240]));
    source.CloseReadState(*state);
}

TEST_F(FileSourceTest, TheFileStaysOpenWhileAnyReadStateIsOpen)
{
    iGLOB_StreamData_FileHandle source(m_File, 0, 300);
    std::unique_ptr<iGLOB_StreamReadStateCore> first(source.OpenReadState(1, GLOB_Object(), GLOB_Object()));
    std::unique_ptr<iGLOB_StreamReadStateCore> second(source.OpenReadState(1, GLOB_Object(), GLOB_Object()));
    EXPECT_TRUE(m_File->IsOpen());
    source.CloseReadState(*first);
    EXPECT_TRUE(m_File->IsOpen());
    source.CloseReadState(*second);
    EXPECT_FALSE(m_File->IsOpen());
    EXPECT_EQ(source.GetOpenCount(), 0);
}
