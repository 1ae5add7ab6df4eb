#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/progress/GLOB_DocProgressMonitor.h"
#include "GLOB/stream/GLOB_FilteredStreamReader.h"
#include "GLOB/stream/GLOB_FilteredStreamWriter.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "GLOB_StreamTestSupport.h"
#include "GNRC/GNRC_CancelCallback.h"

using namespace glob_test;

namespace {

uint32_t g_Now = 100000;
uint32_t FakeClock()
{
    return g_Now;
}

class ProgressTarget : public GNRC_CancelCallback {
public:
    bool ReportProgress(double value) override
    {
        m_Reports.push_back(value);
        return m_Cancel;
    }
    void Reset() override
    {
        ++m_Resets;
        GNRC_CancelCallback::Reset();
    }
    std::vector<double> m_Reports;
    bool m_Cancel = false;
    int m_Resets = 0;
};

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override { m_Previous = GLOB_SetProcessClock(&FakeClock); }
    void TearDown() override { GLOB_SetProcessClock(m_Previous); }

    // A stream object of the document holding size raw bytes.
    GLOB_Object Stream(size_t size)
    {
        const std::string bytes = Pattern(size);
        const GLOB_StreamData data(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeCopy,
                                   GLOB_Object(), GLOB_Object(), 1000);
        return m_Doc.NewStream(data, GLOB_Object());
    }

    GLOB_Doc m_Doc = GLOB_NewMemoryDoc();
    ProgressTarget m_Target;
    GLOB_ClockFunction m_Previous = nullptr;
};

}  // namespace

TEST_F(MonitorTest, ReportsTheShareOfRawBytesReadMappedIntoTheRange)
{
    const GLOB_Object first = Stream(100);
    const GLOB_Object second = Stream(300);
    GLOB_Object both = m_Doc.NewArray();
    Append(both, first);
    Append(both, second);
    GLOB_DocProgressMonitor monitor(&m_Target, 0.0, 0.0, 1.0);
    monitor.MonitorStreams(both);
    monitor.MonitorDoc(m_Doc);  // followed once however often it is named
    EXPECT_EQ(monitor.GetTotalBytes(), 400u);

    const GLOB_StreamData a = first.GetStreamData();
    ReadAll(a, 0);
    EXPECT_EQ(monitor.GetClosedBytes(), 100u);
    const GLOB_StreamData b = second.GetStreamData();
    const GLOB_StreamReadState state = b.OpenRead(0);
    b.Read(state).Consume(150);
    b.Read(state);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports.back(), 0.625);
    // Rewound and read again, the stream counts once, up to its raw length.
    b.Seek(state, 0);
    b.Read(state).Consume(10);
    b.Read(state);
    EXPECT_DOUBLE_EQ(m_Target.GetProgress(), 0.625);
    b.Read(state).Consume(290);
    b.Read(state);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports.back(), 1.0);
    b.CloseRead(state);
    EXPECT_EQ(monitor.GetClosedBytes(), 400u);

    // A new measurement with no streams stays at the range start.
    monitor.Reset(0.2, 0.8);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports.back(), 0.2);
    ReadAll(a, 0);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports.back(), 0.2);
}

TEST_F(MonitorTest, ReportsAtMostOncePerIntervalAndTheEndAtOnce)
{
    const GLOB_Object stream = Stream(5000);
    GLOB_DocProgressMonitor monitor(&m_Target, 0.5, 0.0, 1.0);
    monitor.MonitorStreams(stream);
    const GLOB_StreamData data = stream.GetStreamData();
    const GLOB_StreamReadState state = data.OpenRead(0);
    for (int i = 0; i < 40; ++i)
        data.Read(state).Consume(100);
    EXPECT_TRUE(m_Target.m_Reports.empty());
    g_Now += 499;
    data.Read(state).Consume(100);
    EXPECT_TRUE(m_Target.m_Reports.empty());
    g_Now += 1;
    data.Read(state);
    ASSERT_EQ(m_Target.m_Reports.size(), 1u);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports[0], 4100.0 / 5000.0);
    data.CloseRead(state);
    ASSERT_EQ(m_Target.m_Reports.size(), 2u);
    EXPECT_DOUBLE_EQ(m_Target.m_Reports[1], 1.0);
    EXPECT_DOUBLE_EQ(monitor.GetInterval(), 0.5);
}

TEST_F(MonitorTest, ACancelByTheTargetEndsTheReadWithTheCancelCode)
{
    const GLOB_Object watched = Stream(1000);
    const GLOB_Object other = Stream(1000);
    GLOB_DocProgressMonitor monitor(&m_Target, 0.0, 0.0, 1.0);
    monitor.MonitorStreams(watched);
    // Reading another stream of the document polls the target too.
    const GLOB_StreamData otherData = other.GetStreamData();
    const GLOB_StreamReadState otherState = otherData.OpenRead(0);
    m_Target.m_Cancel = true;
    try {
        otherData.Read(otherState);
        FAIL() << "the read goes on after a cancel";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), GNRC_kCancelCode);
        EXPECT_EQ(e.GetNarrowMessage(), "Cancel requested");
    }
    EXPECT_TRUE(monitor.IsCancelled());
}

TEST(StreamReadOperation, ReportsThroughItsOwnMonitor)
{
    struct Operation : GLOB_StreamReadOperation {
        using GLOB_StreamReadOperation::GLOB_StreamReadOperation;
        bool Execute(GNRC_AtomDict*) override { return true; }
    };
    ProgressTarget first, second;
    Operation operation("read", L"Reading", &first, 0.25);
    EXPECT_EQ(operation.GetCancelCallback(), &operation.GetMonitor());
    EXPECT_EQ(operation.GetMonitor().GetTarget(), &first);
    operation.SetCancelCallback(&second, 2.0);
    EXPECT_EQ(operation.GetCancelCallback(), &operation.GetMonitor());
    EXPECT_EQ(operation.GetMonitor().GetTarget(), &second);
    EXPECT_DOUBLE_EQ(operation.GetMonitor().GetInterval(), 2.0);
    EXPECT_EQ(second.m_Resets, 1);
    operation.ReportProgressNow(0.3);
    ASSERT_EQ(second.m_Reports.size(), 1u);
    EXPECT_DOUBLE_EQ(second.m_Reports[0], 0.3);
    Operation idle;
    EXPECT_EQ(idle.GetMonitor().GetTarget(), nullptr);
    EXPECT_DOUBLE_EQ(idle.GetMonitor().GetInterval(), 0.5);
}

namespace {

std::string Deflate(const std::string& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
             static_cast<uLong>(plain.size()));
    out.resize(size);
    return out;
}

}  // namespace

TEST(FilteredStreamReader, AddsAFilterOnTopOfTheStreamsOwnDecoding)
{
    const std::string plain = Pattern(70000);
    const std::string packed = Deflate(plain);
    const GLOB_StreamData data(packed.data(), static_cast<uint32_t>(packed.size()), GLOB_SourceModeReference,
                               GLOB_Object(), GLOB_Object());

    GLOB_FilteredStreamReader plainReader(data, nullptr);
    FILT_FilterBuffer& whole = plainReader.Read();
    EXPECT_EQ(whole.DataAvailable(), packed.size());  // exactly the stream's own chunk
    whole.Consume(10);
    GLOB_FilteredStreamReader copy(plainReader);  // no read state of its own yet: starts at the beginning
    EXPECT_EQ(copy.Read().DataAvailable(), packed.size());
    copy.Close();
    plainReader.Close();

    GLOB_FilteredStreamReader reader(data, GLIB_NEW FILT_FlateDecode());
    FILT_FilterBuffer& first = reader.Read();
    EXPECT_EQ(first.DataAvailable(), 16384u);  // full buffers; the rest of the chunk waits
    std::string out(reinterpret_cast<const char*>(first.GetReadPos()), 100);
    first.Consume(100);
    for (;;) {
        FILT_FilterBuffer& chunk = reader.Read();
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        out.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    EXPECT_EQ(out, plain);
    reader.Close();
}

TEST(FilteredStreamWriter, WritesThroughTheFilterAndFinishesOnce)
{
    const std::string plain = Pattern(30000);
    GLOB_StreamData target(GLOB_Object(), GLOB_Object(), 0);
    GLOB_FilteredStreamWriter writer(target, GLIB_NEW FILT_FlateEncode());
    std::string bytes = plain;
    for (size_t at = 0; at < bytes.size(); at += 5000) {
        std::string part = bytes.substr(at, 5000);
        FILT_FilterBuffer buffer = Over(part);
        writer.Write(buffer);
    }
    const GLOB_StreamData finished = writer.Finish();
    EXPECT_EQ(finished.GetCore(), target.GetCore());
    const std::string packed = ReadAll(finished, 0);
    std::string unpacked(plain.size(), '\0');
    uLongf size = static_cast<uLongf>(unpacked.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())),
              Z_OK);
    EXPECT_EQ(unpacked, plain);

    GLOB_FilteredStreamWriter direct;
    std::string text = "no filter";
    FILT_FilterBuffer buffer = Over(text);
    direct.Write(buffer);
    EXPECT_TRUE(direct.HasWritten());
    const GLOB_StreamData result = direct.Finish();
    EXPECT_EQ(ReadAll(result, 0), "no filter");
}
