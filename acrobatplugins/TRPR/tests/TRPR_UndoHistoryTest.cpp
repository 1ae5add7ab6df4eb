// The undo history: which operation undo and redo would take back, the
// entries they hand back, the drop of redo steps and the limit.

#include <gtest/gtest.h>

#include "TINF/TINF_ResultKeys.h"
#include "TRPR/core/TRPR_UndoHistory.h"

namespace
{
// An operation entry of type t; the "Tag" tells entries apart.
TINF_OperationResults Operation(int type)
{
    TINF_OperationResults results;
    GNRC_Atom atom;
    atom.SetInteger(type);
    results.SetAtom(TINF_KeyOpType, atom);
    atom.SetInteger(type * 100);
    results.SetAtom("Tag", atom);
    return results;
}

// The state entry after the operation of type t: no "OpType".
TINF_OperationResults State(int type)
{
    TINF_OperationResults results;
    GNRC_Atom atom;
    atom.SetInteger(type * 100 + 1);
    results.SetAtom("Tag", atom);
    return results;
}

int Tag(const TINF_OperationResults& results) { return results.GetInteger("Tag", -1); }

TEST(TRPR_UndoHistoryTest, AFreshHistoryHasNothingToUndoOrRedo)
{
    TRPR_UndoHistory history(25);
    EXPECT_EQ(history.GetUndoOpType(), -1);
    EXPECT_EQ(history.GetRedoOpType(), -1);
    EXPECT_EQ(Tag(history.GetCurrent()), -1);
    EXPECT_EQ(history.GetCount(), 1u);
}

TEST(TRPR_UndoHistoryTest, UndoAndRedoWalkTheOperationsInOrder)
{
    TRPR_UndoHistory history(25);
    history.Record(Operation(11), State(11));
    EXPECT_EQ(history.GetUndoOpType(), 11);
    EXPECT_EQ(history.GetRedoOpType(), -1);
    history.Record(Operation(8), State(8));
    EXPECT_EQ(history.GetUndoOpType(), 8);
    EXPECT_EQ(Tag(history.GetCurrent()), 801);

    // Undo hands back the page before the step, redo the page after it.
    EXPECT_EQ(Tag(history.Undo()), 800);
    EXPECT_EQ(history.GetUndoOpType(), 11);
    EXPECT_EQ(history.GetRedoOpType(), 8);
    EXPECT_EQ(Tag(history.Undo()), 1100);
    EXPECT_EQ(history.GetUndoOpType(), -1);
    EXPECT_EQ(history.GetRedoOpType(), 11);
    EXPECT_EQ(Tag(history.Redo()), 800);
    EXPECT_EQ(Tag(history.Redo()), 801);
    EXPECT_EQ(history.GetRedoOpType(), -1);
    EXPECT_EQ(history.GetUndoOpType(), 8);
}

TEST(TRPR_UndoHistoryTest, ANewOperationDropsTheRedoSteps)
{
    TRPR_UndoHistory history(25);
    history.Record(Operation(11), State(11));
    history.Record(Operation(8), State(8));
    history.Undo();
    EXPECT_EQ(history.GetRedoOpType(), 8);
    history.Record(Operation(5), State(5));
    EXPECT_EQ(history.GetRedoOpType(), -1);
    EXPECT_EQ(history.GetCount(), 3u);  // op 11, op 5, state after 5
    EXPECT_EQ(Tag(history.Undo()), 500);
    EXPECT_EQ(Tag(history.Undo()), 1100);
    EXPECT_EQ(history.GetUndoOpType(), -1);
}

TEST(TRPR_UndoHistoryTest, OnlyTheLimitOfOperationsCanBeUndone)
{
    TRPR_UndoHistory history(25);
    for (int type = 1; type <= 26; ++type)
        history.Record(Operation(type), State(type));
    EXPECT_EQ(history.GetCount(), 26u);
    int undone = 0;
    int last = -1;
    while (history.GetUndoOpType() != -1 && undone < 100)
    {
        last = history.GetUndoOpType();
        EXPECT_EQ(Tag(history.Undo()), last * 100);
        ++undone;
    }
    EXPECT_EQ(undone, 25);
    EXPECT_EQ(last, 2);  // the first operation's entry is gone
}

TEST(TRPR_UndoHistoryTest, TheLimitHoldsAfterUndoingEverything)
{
    TRPR_UndoHistory history(2);
    history.Record(Operation(1), State(1));
    history.Record(Operation(2), State(2));
    history.Undo();
    history.Undo();
    history.Record(Operation(3), State(3));
    EXPECT_EQ(history.GetCount(), 2u);
    EXPECT_EQ(history.GetUndoOpType(), 3);
    EXPECT_EQ(Tag(history.Undo()), 300);
    EXPECT_EQ(history.GetUndoOpType(), -1);
}

TEST(TRPR_UndoHistoryTest, ClearEmptiesAndTheEndsStayPut)
{
    TRPR_UndoHistory history(25);
    history.Record(Operation(11), State(11));
    history.Clear();
    EXPECT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(history.GetUndoOpType(), -1);
    // Past either end nothing moves.
    EXPECT_EQ(Tag(history.Undo()), -1);
    EXPECT_EQ(history.GetCurrentIndex(), 0);
    EXPECT_EQ(Tag(history.Redo()), -1);
    EXPECT_EQ(history.GetCurrentIndex(), 0);
}
}  // namespace
