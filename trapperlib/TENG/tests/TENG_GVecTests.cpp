// The engine's growable arrays: growth steps and limits, freeing, shifting,
// the undo log, failed growth, copying (the target never owns the source's
// log), and a random run against std::vector.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "GLIB/GLIB_BadAllocException.h"
#include "TENG/core/TENG_GVec.h"

namespace {

struct GVecRec32 {
    int64_t a, b, c, d;
};
static_assert(sizeof(GVecRec32) == 32);

// Makes every allocation fail while it lives.
class FailingGVecHeap {
public:
    FailingGVecHeap() : m_Previous(TENG_SetGVecReallocator([](void*, std::size_t) -> void* { return nullptr; })) {}
    ~FailingGVecHeap() { TENG_SetGVecReallocator(m_Previous); }

private:
    TENG_GVecReallocator m_Previous;
};

void AppendInt(TENG_GVec& v, int32_t value)
{
    if (v.count == v.allocated)
        v.Grow();
    v.At<int32_t>(v.count++) = value;
}

std::vector<int32_t> Ints(const TENG_GVec& v)
{
    return std::vector<int32_t>(v.Data<int32_t>(), v.Data<int32_t>() + v.count);
}

TEST(TENG_GVecTest, DoublingGrowthGoesTenTwentyForty)
{
    TENG_GVec v;
    v.Init(4, 10, 1, 0);
    EXPECT_EQ(v.allocated, 10);
    EXPECT_EQ(v.step, 10);
    EXPECT_EQ(v.maxStep, TENG_GVec::kNoStepLimit);
    for (int i = 0; i < 11; ++i)
        AppendInt(v, i);
    EXPECT_EQ(v.allocated, 20);
    EXPECT_EQ(v.step, 20);
    for (int i = 11; i < 21; ++i)
        AppendInt(v, i);
    EXPECT_EQ(v.allocated, 40);
    EXPECT_EQ(v.step, 40);
    std::vector<int32_t> expected(21);
    for (int i = 0; i < 21; ++i)
        expected[i] = i;
    EXPECT_EQ(Ints(v), expected);
}

TEST(TENG_GVecTest, ByteLimitCapsTheStepAt312ThirtyTwoByteRecords)
{
    TENG_GVec v;
    v.Init(32, 10, 1, 10000);
    EXPECT_EQ(v.maxStep, 312);
    int32_t largest = 0;
    for (int i = 0; i < 10; ++i) {
        const int32_t before = v.allocated;
        v.Grow();
        largest = std::max(largest, v.allocated - before);
        EXPECT_LE(v.step, 312);
    }
    EXPECT_EQ(largest, 312);
    EXPECT_EQ(v.step, 312);
}

TEST(TENG_GVecTest, StepZeroHoldsNoStorageAndDoesNotGrow)
{
    TENG_GVec v;
    v.Init(8, 0, 1, 0);
    EXPECT_EQ(v.storage, nullptr);
    EXPECT_EQ(v.allocated, 0);
    v.Grow();
    EXPECT_EQ(v.storage, nullptr);
    EXPECT_EQ(v.allocated, 0);
    // The inline append helper refuses instead of writing past the storage.
    EXPECT_THROW(v.Append<int64_t>(), GLIB_BadAllocException);
    EXPECT_EQ(v.count, 0);
}

TEST(TENG_GVecTest, FreeStorageThenGrowAllocatesOneInitialStep)
{
    TENG_GVec v;
    v.Init(4, 3, 1, 0);
    for (int i = 0; i < 20; ++i)
        AppendInt(v, i);
    ASSERT_GT(v.step, 3);
    v.FreeStorage();
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.storage, nullptr);
    EXPECT_EQ(v.allocated, 0);
    v.Grow();
    EXPECT_EQ(v.allocated, 3);
    EXPECT_EQ(v.step, 3);  // the first growth without storage does not double
}

TEST(TENG_GVecTest, ResetStorageShrinksToOneInitialStep)
{
    TENG_GVec v;
    v.Init(4, 4, 1, 0);
    for (int i = 0; i < 50; ++i)
        AppendInt(v, i);
    v.count = 0;
    v.ResetStorage();
    EXPECT_EQ(v.allocated, 4);
    EXPECT_EQ(v.step, 4);
    AppendInt(v, 7);
    EXPECT_EQ(Ints(v), std::vector<int32_t>{7});
}

TEST(TENG_GVecTest, ShiftOpensAndClosesGaps)
{
    struct Case {
        int32_t position, n;
        std::vector<int32_t> expected;  // -1: gap, contents undefined
    };
    const Case cases[] = {
        {4, 2, {0, 1, 2, 3, -1, -1, 4, 5}},
        {4, -2, {0, 1, 4, 5}},
        {6, 2, {0, 1, 2, 3, 4, 5, -1, -1}},
        {0, 3, {-1, -1, -1, 0, 1, 2, 3, 4, 5}},
        {6, -6, {}},
        {3, 0, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        TENG_GVec v;
        v.Init(4, 6, 1, 0);
        for (int i = 0; i < 6; ++i)
            AppendInt(v, i);
        unsigned char* storage = v.Shift(c.position, c.n);
        EXPECT_EQ(storage, v.storage);
        ASSERT_EQ(v.count, static_cast<int32_t>(c.expected.size())) << c.position << " " << c.n;
        ASSERT_LE(v.count, v.allocated);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            if (c.expected[i] >= 0) {
                EXPECT_EQ(v.At<int32_t>(static_cast<int32_t>(i)), c.expected[i]) << c.position << " " << c.n;
            }
        }
    }
}

TEST(TENG_GVecTest, UndoRestoresOldestSavedStateAndDropsAppends)
{
    TENG_GVec v;
    v.Init(4, 4, 1, 0);
    for (int i = 0; i < 5; ++i)
        AppendInt(v, 10 + i);
    v.BeginUndo(100);
    EXPECT_EQ(v.checkpointCount, 5);
    v.SaveForUndo(2);
    v.At<int32_t>(2) = 99;
    v.SaveForUndo(2);
    v.At<int32_t>(2) = 98;
    AppendInt(v, 50);
    AppendInt(v, 51);
    v.SaveForUndo(5);  // added after the checkpoint: nothing is saved
    v.At<int32_t>(5) = 52;
    EXPECT_EQ(v.undoLog->count, 2);
    v.Undo();
    EXPECT_EQ(Ints(v), (std::vector<int32_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(v.undoLog->count, 0);
}

TEST(TENG_GVecTest, UndoAfterLoweredCountBringsBackCheckpointRecords)
{
    TENG_GVec v;
    v.Init(4, 2, 1, 0);
    for (int i = 0; i < 5; ++i)
        AppendInt(v, 10 + i);
    v.BeginUndo(100);
    v.count = 3;
    v.Undo();
    EXPECT_EQ(Ints(v), (std::vector<int32_t>{10, 11, 12, 13, 14}));

    // Also after the storage was given back in between.
    v.BeginUndo(100);
    v.FreeStorage();
    v.Undo();
    EXPECT_EQ(v.count, 5);
    EXPECT_GE(v.allocated, 5);
}

TEST(TENG_GVecTest, UndoLogShrinksBackAfterGrowing)
{
    TENG_GVec v;
    v.Init(4, 300, 1, 0);
    for (int i = 0; i < 300; ++i)
        AppendInt(v, i);
    v.BeginUndo(100);
    for (int i = 0; i < 300; ++i) {
        v.SaveForUndo(i);
        v.At<int32_t>(i) = -i;
    }
    EXPECT_GT(v.undoLog->allocated, 100);
    EXPECT_EQ(v.undoLog->recordSize, 8);
    v.Undo();
    EXPECT_EQ(v.undoLog->allocated, 100);
    EXPECT_EQ(v.At<int32_t>(299), 299);
    // A new checkpoint with the same step only empties the log.
    TENG_GVec* log = v.undoLog;
    v.BeginUndo(100);
    EXPECT_EQ(v.undoLog, log);
}

TEST(TENG_GVecTest, FailedGrowthThrowsAndLeavesTheArrayReadable)
{
    TENG_GVec v;
    v.Init(32, 4, 1, 0);
    for (int i = 0; i < 4; ++i)
        v.Append<GVecRec32>(GVecRec32{i, i + 1, i + 2, i + 3});
    unsigned char* storage = v.storage;
    {
        FailingGVecHeap failing;
        try {
            v.Grow();
            FAIL() << "no exception";
        } catch (const GLIB_BadAllocException& e) {
            EXPECT_EQ(e.GetSize(), 8u * 32u);
            EXPECT_STREQ(e.GetFile(), "TENG_GVec");
        }
        EXPECT_THROW(v.Append<GVecRec32>(), GLIB_BadAllocException);
        EXPECT_THROW(v.Shift(0, 1), GLIB_BadAllocException);
        EXPECT_THROW(v.BeginUndo(10), GLIB_BadAllocException);
    }
    EXPECT_EQ(v.count, 4);
    EXPECT_EQ(v.allocated, 4);
    EXPECT_EQ(v.step, 4);
    EXPECT_EQ(v.storage, storage);
    EXPECT_EQ(v.undoLog, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.At<GVecRec32>(i).d, i + 3);
    // After a failed Reinit the array holds nothing.
    {
        FailingGVecHeap failing;
        EXPECT_THROW(v.Reinit(32, 8, 1, 0), GLIB_BadAllocException);
    }
    EXPECT_EQ(v.storage, nullptr);
    EXPECT_EQ(v.allocated, 0);
    EXPECT_EQ(v.count, 0);
}

TEST(TENG_GVecTest, GrowthPastTheRecordLimitThrowsInsteadOfWrapping)
{
    TENG_GVec v;
    v.Init(1, 1, 0, 0);
    v.allocated = std::numeric_limits<int32_t>::max() - 5;  // pretend; nothing is touched
    v.step = 10;
    EXPECT_THROW(v.Grow(), GLIB_BadAllocException);
    EXPECT_EQ(v.allocated, std::numeric_limits<int32_t>::max() - 5);
    v.allocated = 1;
}

TEST(TENG_GVecTest, CopyToKeepsOrReplacesTargetStorage)
{
    TENG_GVec source;
    source.Init(4, 8, 1, 0);
    for (int i = 0; i < 6; ++i)
        AppendInt(source, i);

    // Same shape and room enough: the target keeps its storage.
    TENG_GVec same;
    same.Init(4, 8, 1, 0);
    unsigned char* kept = same.storage;
    source.CopyTo(same);
    EXPECT_EQ(same.storage, kept);
    EXPECT_EQ(Ints(same), Ints(source));

    // Another shape: the target takes the header and fresh storage.
    TENG_GVec other;
    other.Init(4, 2, 0, 0);
    source.CopyTo(other);
    EXPECT_EQ(other.allocated, source.allocated);
    EXPECT_EQ(other.initialStep, 8);
    EXPECT_EQ(other.doubling, 1);
    EXPECT_NE(other.storage, source.storage);
    EXPECT_EQ(Ints(other), Ints(source));
    AppendInt(other, 42);
    EXPECT_EQ(source.count, 6);
}

TEST(TENG_GVecTest, CopyToNeverHandsTheUndoLogToTheTarget)
{
    // Under the address sanitizer a shared log would be freed twice here.
    TENG_GVec source;
    source.Init(4, 4, 1, 0);
    for (int i = 0; i < 6; ++i)
        AppendInt(source, i);
    source.BeginUndo(10);
    source.SaveForUndo(1);
    {
        TENG_GVec target;
        target.Init(8, 1, 0, 0);
        source.CopyTo(target);
        EXPECT_EQ(target.undoLog, nullptr);
        EXPECT_EQ(Ints(target), Ints(source));

        TENG_GVec withLog;
        withLog.Init(4, 1, 0, 0);
        AppendInt(withLog, 1);
        withLog.BeginUndo(5);
        TENG_GVec* own = withLog.undoLog;
        source.CopyTo(withLog);
        EXPECT_EQ(withLog.undoLog, own);
        EXPECT_NE(withLog.undoLog, source.undoLog);
    }
    source.At<int32_t>(1) = -1;
    source.Undo();
    EXPECT_EQ(source.At<int32_t>(1), 1);
}

TEST(TENG_GVecTest, RandomAppendsSavesAndUndosMatchAVector)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 20; ++round) {
        TENG_GVec v;
        v.Init(4, 1 + static_cast<int32_t>(random() % 7), static_cast<int32_t>(random() % 2),
               static_cast<int32_t>(random() % 3) * 64);
        std::vector<int32_t> model;
        std::vector<int32_t> checkpoint;
        bool active = false;
        for (int op = 0; op < 2000; ++op) {
            switch (random() % 6) {
            case 0:
            case 1: {  // append
                const int32_t value = static_cast<int32_t>(random());
                AppendInt(v, value);
                model.push_back(value);
                break;
            }
            case 2:  // change a record, saving it first
                if (!model.empty()) {
                    const int32_t i = static_cast<int32_t>(random() % model.size());
                    v.SaveForUndo(i);
                    const int32_t value = static_cast<int32_t>(random());
                    v.At<int32_t>(i) = value;
                    model[i] = value;
                }
                break;
            case 3:  // checkpoint
                v.BeginUndo(1 + static_cast<int32_t>(random() % 5));
                checkpoint = model;
                active = true;
                break;
            case 4:  // roll back
                if (active) {
                    v.Undo();
                    model = checkpoint;
                }
                break;
            case 5:  // shift a few records in or out
                if (model.size() > 3) {
                    const int32_t at = 1 + static_cast<int32_t>(random() % (model.size() - 1));
                    if (random() % 2) {
                        v.Shift(at, 2);
                        v.At<int32_t>(at) = 7;
                        v.At<int32_t>(at + 1) = 8;
                        model.insert(model.begin() + at, {7, 8});
                    } else {
                        v.Shift(at, -1);
                        model.erase(model.begin() + at - 1);
                    }
                    active = false;  // the checkpoint no longer describes the records
                }
                break;
            }
            ASSERT_EQ(Ints(v), model) << "round " << round << " op " << op;
            ASSERT_LE(v.count, v.allocated);
        }
    }
}

}  // namespace
