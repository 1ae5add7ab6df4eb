#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_TupleBufferR.h"
#include "FILT/FILT_TupleBufferW.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

void Fill(FILT_FilterBuffer& b, const std::vector<uint8_t>& bytes)
{
    std::memcpy(b.GetWritePos(), bytes.data(), bytes.size());
    b.Produce(bytes.size());
}

TEST(FILT_FilterBuffer, OwnedBorrowedAndEmptyStorage)
{
    FILT_FilterBuffer owned(64);
    EXPECT_TRUE(owned.IsOwned());
    EXPECT_EQ(owned.SpaceRemaining(), 64u);
    EXPECT_EQ(owned.DataAvailable(), 0u);

    FILT_FilterBuffer none;
    EXPECT_EQ(none.GetStorageStart(), nullptr);
    EXPECT_EQ(none.SpaceRemaining(), 0u);

    uint8_t store[16];
    FILT_FilterBuffer borrowed(store, sizeof store, false);
    EXPECT_FALSE(borrowed.IsOwned());
    EXPECT_EQ(borrowed.GetStorageStart(), store);

    // A null pointer with a size allocates and owns.
    borrowed.SetStorage(nullptr, 8, false);
    EXPECT_TRUE(borrowed.IsOwned());
    EXPECT_EQ(borrowed.SpaceRemaining(), 8u);

    // Free keeps the end-of-data flag and empties owned storage.
    borrowed.SetEndOfData(true);
    borrowed.Free();
    EXPECT_TRUE(borrowed.IsEndOfData());
    EXPECT_EQ(borrowed.GetStorageStart(), nullptr);
}

TEST(FILT_FilterBuffer, MoveToMovesWhatFitsAndAccounts)
{
    FILT_FilterBuffer src(32), dst(4);
    std::vector<uint8_t> ten(10);
    std::iota(ten.begin(), ten.end(), 1);
    Fill(src, ten);
    EXPECT_EQ(src.GetProduced(), 10u);

    EXPECT_EQ(src.MoveTo(dst), 4u);
    EXPECT_EQ(src.DataAvailable(), 6u);
    EXPECT_EQ(src.GetConsumed(), 4u);
    EXPECT_EQ(src.GetProduced(), 0u);
    EXPECT_EQ(dst.GetProduced(), 4u);
    EXPECT_EQ(dst.GetConsumed(), 0u);
    EXPECT_EQ(0, std::memcmp(dst.GetReadPos(), ten.data(), 4));

    // Nothing to move: nothing changes, counters included.
    EXPECT_EQ(src.MoveTo(dst), 0u);
    EXPECT_EQ(src.GetConsumed(), 4u);
    EXPECT_EQ(dst.GetProduced(), 4u);

    FILT_FilterBuffer back(16);
    EXPECT_EQ(back.MoveFrom(src), 6u);
    EXPECT_TRUE(src.IsExhausted());
}

TEST(FILT_FilterBuffer, RewindKeepsStreamPositionAndClearsEnd)
{
    FILT_FilterBuffer b(200);
    Fill(b, std::vector<uint8_t>(150, 7));
    b.Consume(100);
    b.SetEndOfData(true);
    const uint32_t pos = b.StreamPosition();
    EXPECT_EQ(pos, 100u);
    b.Rewind();
    EXPECT_EQ(b.StreamPosition(), pos);
    EXPECT_EQ(b.GetStreamOffset(), 100u);
    EXPECT_EQ(b.GetReadPos(), b.GetStorageStart());
    EXPECT_EQ(b.GetWritePos(), b.GetStorageStart());
    EXPECT_FALSE(b.IsEndOfData());

    b.Reset();
    EXPECT_EQ(b.GetConsumed(), 0u);
    EXPECT_EQ(b.GetProduced(), 0u);
}

TEST(FILT_FilterBuffer, ShiftDataKeepsStreamPositions)
{
    FILT_FilterBuffer b(32);
    b.SetStreamOffset(10);
    Fill(b, {0xA, 0xB, 0xC});
    b.ShiftData(3);
    EXPECT_EQ(b.GetReadPos(), b.GetStorageStart() + 3);
    EXPECT_EQ(b.StreamPosition(), 10u);
    EXPECT_EQ(b.GetStreamOffset(), 7u);
    EXPECT_EQ(b.GetReadPos()[0], 0xA);
    EXPECT_EQ(b.GetReadPos()[2], 0xC);
}

TEST(FILT_FilterBuffer, ReadAndWriteOffsetsPushEachOther)
{
    FILT_FilterBuffer b(32);
    b.SetStreamOffset(100);
    b.SetReadOffset(110);
    EXPECT_EQ(b.GetReadPos(), b.GetStorageStart() + 10);
    EXPECT_EQ(b.GetWritePos(), b.GetReadPos());
    b.SetWriteOffset(105);
    EXPECT_EQ(b.GetWritePos(), b.GetStorageStart() + 5);
    EXPECT_EQ(b.GetReadPos(), b.GetWritePos());
}

TEST(FILT_FilterBuffer, CopiesBorrowAndOnlyAssignmentCarriesTheOffset)
{
    FILT_FilterBuffer b(16);
    b.SetStreamOffset(40);
    Fill(b, {1, 2, 3});
    b.SetEndOfData(true);

    FILT_FilterBuffer copy(b);
    EXPECT_FALSE(copy.IsOwned());
    EXPECT_EQ(copy.GetStreamOffset(), 0u);
    EXPECT_EQ(copy.GetReadPos(), b.GetReadPos());
    EXPECT_EQ(copy.DataAvailable(), 3u);
    EXPECT_TRUE(copy.IsEndOfData());

    FILT_FilterBuffer assigned(8);
    assigned = b;
    EXPECT_FALSE(assigned.IsOwned());
    EXPECT_EQ(assigned.GetStreamOffset(), 40u);
    EXPECT_EQ(assigned.GetProduced(), 3u);
    assigned = assigned;
    EXPECT_EQ(assigned.GetStreamOffset(), 40u);
}

TEST(FILT_TupleBufferR, GathersOnlyTuplesThatStraddleTheEnd)
{
    FILT_TupleBufferR r(4);
    FILT_FilterBuffer in(16);
    Fill(in, {1, 2, 3, 4, 5, 6});
    r.Attach(in);
    ASSERT_EQ(r.TuplesAvailable(), 1u);
    EXPECT_EQ(r.CurrentTuple(), in.GetReadPos()); // in place
    r.Advance(1);
    EXPECT_EQ(r.GetHeld(), 2u); // 5 6 gathered
    EXPECT_TRUE(in.IsExhausted());
    EXPECT_EQ(r.TuplesAvailable(), 0u);

    in.Reset();
    Fill(in, {7, 8, 9, 10, 11, 12});
    r.Attach(in);
    ASSERT_EQ(r.TuplesAvailable(), 1u);
    const uint8_t* t = r.CurrentTuple();
    EXPECT_EQ(std::vector<uint8_t>(t, t + 4), (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(in.DataAvailable(), 4u);
    r.Advance(1);
    EXPECT_EQ(r.GetHeld(), 0u);
    ASSERT_EQ(r.TuplesAvailable(), 1u);
    EXPECT_EQ(r.CurrentTuple(), in.GetReadPos());
}

TEST(FILT_TupleBufferR, ShortLastTupleIsTruncatedUnlessAccepted)
{
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        FILT_TupleBufferR r(4);
        r.SetAcceptPartial(accept);
        FILT_FilterBuffer in(16);
        Fill(in, {1, 2, 3, 4, 5});
        in.SetEndOfData(true);
        r.Attach(in);
        ASSERT_EQ(r.TuplesAvailable(), 1u);
        r.Advance(1);
        EXPECT_EQ(r.TuplesAvailable(), 0u);
        EXPECT_EQ(r.IsTruncated(), !accept);
        if (accept) {
            EXPECT_EQ(r.GetHeld(), 1u);
            ASSERT_NE(r.CurrentTuple(), nullptr);
            EXPECT_EQ(r.CurrentTuple()[0], 5);
        } else {
            EXPECT_EQ(r.CurrentTuple(), nullptr);
        }
    }
}

TEST(FILT_TupleBufferW, PartialRoomBuildsTheTupleAside)
{
    FILT_TupleBufferW w(3);
    FILT_FilterBuffer out(2);
    w.Attach(out);
    ASSERT_TRUE(w.UsesStorage());
    uint8_t* t = w.CurrentTuple();
    t[0] = 'a';
    t[1] = 'b';
    t[2] = 'c';
    w.Advance(1);
    EXPECT_EQ(out.DataAvailable(), 2u);
    EXPECT_EQ(w.GetPending(), 1u);
    w.SetEndOfData();
    EXPECT_FALSE(out.IsEndOfData()); // waits for the pending byte

    FILT_FilterBuffer next(8);
    w.Attach(next);
    ASSERT_EQ(next.DataAvailable(), 1u);
    EXPECT_EQ(next.GetReadPos()[0], 'c');
    EXPECT_TRUE(next.IsEndOfData());
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_EQ(w.TuplesAvailable(), 7u / 3u);
}

} // namespace
