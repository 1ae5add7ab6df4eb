#include "FILT/FILT_FilterPipe.h"

#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_SubFileFilter.h"

#include "FILT_TestDrive.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_New.h"

#include <cstring>
#include <new>
#include <stdexcept>

using namespace filt_test;

namespace {

// Copies what fits and passes the end on; records the buffers it was given.
class CopyFilter : public FILT_Filter {
public:
    const char* GetName() const override { return "Copy"; }
    void ProcessBytes(FILT_FilterBuffer& in, FILT_FilterBuffer& out) override
    {
        lastIn = &in;
        lastOut = &out;
        ++calls;
        in.MoveTo(out);
        if (in.IsExhausted() && in.IsEndOfData())
            out.SetEndOfData(true);
    }
    FILT_FilterBuffer* lastIn = nullptr;
    FILT_FilterBuffer* lastOut = nullptr;
    int calls = 0;
};

// Writes every input byte `factor` times; keeps the pending copies itself.
class ExpandFilter : public FILT_Filter {
public:
    explicit ExpandFilter(size_t factor) : m_factor(factor) {}
    const char* GetName() const override { return "Expand"; }
    void ProcessBytes(FILT_FilterBuffer& in, FILT_FilterBuffer& out) override
    {
        for (;;) {
            while (m_left > 0 && !out.IsFull()) {
                *out.GetWritePos() = m_byte;
                out.Produce(1);
                --m_left;
            }
            if (m_left > 0)
                return;
            if (in.IsExhausted()) {
                if (in.IsEndOfData())
                    out.SetEndOfData(true);
                return;
            }
            m_byte = *in.GetReadPos();
            in.Consume(1);
            m_left = m_factor;
        }
    }

private:
    size_t m_factor;
    size_t m_left = 0;
    uint8_t m_byte = 0;
};

class ThrowingFilter : public FILT_Filter {
public:
    const char* GetName() const override { return "Throwing"; }
    void ProcessBytes(FILT_FilterBuffer& in, FILT_FilterBuffer&) override
    {
        if (!in.IsExhausted())
            throw GLIB_Exception(1130012, "broken", __FILE__, __LINE__);
    }
};

TEST(FILT_FilterPipe, EmptyPipeCopiesAndPassesTheEnd)
{
    FILT_FilterPipe pipe(16);
    FILT_FilterBuffer in(16), out(4);
    std::memcpy(in.GetWritePos(), "abcdef", 6);
    in.Produce(6);
    in.SetEndOfData(true);
    pipe.ProcessBytes(in, out);
    EXPECT_EQ(ToString(Bytes(out.GetReadPos(), out.GetWritePos())), "abcd");
    EXPECT_FALSE(out.IsEndOfData());
    out.Reset();
    pipe.ProcessBytes(in, out);
    EXPECT_EQ(ToString(Bytes(out.GetReadPos(), out.GetWritePos())), "ef");
    EXPECT_TRUE(out.IsEndOfData());
}

TEST(FILT_FilterPipe, SingleFilterWorksOnTheCallersBuffers)
{
    FILT_FilterPipe pipe(16);
    auto* copy = new CopyFilter;
    pipe.Append(copy);
    FILT_FilterBuffer in(8), out(8);
    in.SetEndOfData(true);
    pipe.ProcessBytes(in, out);
    EXPECT_EQ(copy->lastIn, &in);
    EXPECT_EQ(copy->lastOut, &out);
    EXPECT_TRUE(out.IsEndOfData());
}

TEST(FILT_FilterPipe, ExpandingFilterRunsUntilInputUsedOrOutputFull)
{
    FILT_FilterPipe pipe(64);
    pipe.Append(new ExpandFilter(100));
    pipe.Append(new CopyFilter);

    FILT_FilterBuffer in(8), out(1000);
    std::memcpy(in.GetWritePos(), "abc", 3);
    in.Produce(3);
    pipe.ProcessBytes(in, out);
    // The input is used up: 300 bytes went through a 64-byte inner buffer in
    // steps; what the last step wrote waits there for the next call.
    EXPECT_EQ(out.DataAvailable(), 256u);
    EXPECT_EQ(in.DataAvailable(), 0u);
    EXPECT_EQ(in.GetReadPos(), in.GetStorageStart());
    EXPECT_EQ(in.GetStreamOffset(), 3u);
    EXPECT_EQ(pipe.GetCurrentIndex(), -1);
    Bytes got(out.GetReadPos(), out.GetWritePos());

    // Output too small: the call stops with the output full, one past the last
    // filter, and the following calls drain from where it stopped.
    FILT_FilterBuffer small(100);
    std::memcpy(in.GetWritePos(), "de", 2);
    in.Produce(2);
    in.SetEndOfData(true);
    pipe.ProcessBytes(in, small);
    EXPECT_EQ(small.DataAvailable(), 100u);
    EXPECT_EQ(pipe.GetCurrentIndex(), 2);
    for (int i = 0; i < 10 && !small.IsEndOfData(); ++i) {
        got.insert(got.end(), small.GetReadPos(), small.GetWritePos());
        small.Reset();
        pipe.ProcessBytes(in, small);
    }
    got.insert(got.end(), small.GetReadPos(), small.GetWritePos());
    EXPECT_TRUE(small.IsEndOfData());
    EXPECT_EQ(got, Concat({Bytes(100, 'a'), Bytes(100, 'b'), Bytes(100, 'c'), Bytes(100, 'd'), Bytes(100, 'e')}));
}

TEST(FILT_FilterPipe, ExceptionLeavesTheIndexAtTheFailingFilter)
{
    FILT_FilterPipe pipe(16);
    pipe.Append(new CopyFilter);
    pipe.Append(new ThrowingFilter);
    FILT_FilterBuffer in(8), out(8);
    in.Produce(4);
    in.SetEndOfData(true);
    EXPECT_THROW(pipe.ProcessBytes(in, out), GLIB_Exception);
    EXPECT_EQ(pipe.GetCurrentIndex(), 1);
}

// Marks its own deletion.
class DeletionFlagFilter : public CopyFilter {
public:
    explicit DeletionFlagFilter(bool& deleted) : m_deleted(deleted) {}
    ~DeletionFlagFilter() override { m_deleted = true; }

private:
    bool& m_deleted;
};

void* NoMemory(std::size_t, bool) { return nullptr; }

TEST(FILT_FilterPipe, InsertWithoutMemoryLeavesThePipeAsItWasAndDeletesTheFilter)
{
    FILT_FilterPipe pipe(16);
    pipe.Append(new ExpandFilter(2));
    pipe.Append(new CopyFilter);
    for (size_t position : {size_t(0), size_t(1), size_t(2)}) {
        SCOPED_TRACE(position);
        bool deleted = false;
        const GLIB_RawAllocator previous = GLIB_SetRawAllocator(NoMemory);
        EXPECT_THROW(pipe.Insert(position, new DeletionFlagFilter(deleted)), std::bad_alloc);
        GLIB_SetRawAllocator(previous);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(pipe.GetFilterCount(), 2u);
    }
    // Filters and buffers are still in step: the pipe runs, and takes another.
    pipe.Insert(1, new CopyFilter);
    EXPECT_EQ(ToString(DriveAll(pipe, ToBytes("abc"), 2, 3)), "aabbcc");
}

TEST(FILT_ChainFilters, BuildsAndExtendsPipes)
{
    EXPECT_EQ(FILT_ChainFilters(nullptr, nullptr), nullptr);
    auto* a = new CopyFilter;
    EXPECT_EQ(FILT_ChainFilters(a, nullptr), a);
    EXPECT_EQ(FILT_ChainFilters(nullptr, a), a);

    auto* b = new CopyFilter;
    FILT_Filter* ab = FILT_ChainFilters(a, b);
    ASSERT_STREQ(ab->GetName(), "FILT_FilterPipe");
    auto* pipe = static_cast<FILT_FilterPipe*>(ab);
    ASSERT_EQ(pipe->GetFilterCount(), 2u);
    EXPECT_EQ(pipe->GetFilter(0), a);
    EXPECT_EQ(pipe->GetFilter(1), b);
    EXPECT_EQ(pipe->GetBufferSize(), 16384u);

    auto* c = new CopyFilter;
    EXPECT_EQ(FILT_ChainFilters(pipe, c), pipe);
    EXPECT_EQ(pipe->GetFilter(2), c);

    auto* d = new CopyFilter;
    EXPECT_EQ(FILT_ChainFilters(d, pipe), pipe);
    EXPECT_EQ(pipe->GetFilter(0), d);

    // The chain runs in order and ends.
    auto* sub = new FILT_SubFileFilter;
    sub->SetLimit(3);
    FILT_ChainFilters(sub, pipe);
    EXPECT_EQ(ToString(DriveAll(*pipe, ToBytes("abcdef"))), "abc");
    delete pipe;
}

} // namespace
