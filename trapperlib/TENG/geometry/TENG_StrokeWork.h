#pragma once
// TENG_StrokeWork: the account of work one stroke call may spend, so that a
// stroke costs bounded time and memory whatever the numbers of a file claim.
// Two things are counted:
// - curve offset fits: each curve may spend at most 4,096, and a call as a
//   whole at most its account. A curve whose fits are spent is offset by
//   the chords of the pieces it has reached (the fit of a curve whose
//   coordinates dwarf the tolerance never succeeds, so each of its dashes
//   would otherwise spend the full 4,096 and leave as many pieces);
// - dashes: a sub-path whose pattern would make more dashes than the call
//   has left strokes solid, as does the rest of one that runs out.
//
// An account is a scope on the stack of the calling thread. Scopes nest: an
// inner account holds at most what its outer one has left, and what it
// spends is spent by the outer one too (a test opens a small outer account
// to see the limits at work). Without an open account only the per-curve
// limit holds.

#include <cstdint>

class TENG_StrokeWork
{
public:
    // The fits of a call: a base, and so many per centre-line segment.
    static constexpr int64_t kBaseFits = 65536;
    static constexpr int64_t kFitsPerSegment = 64;
    // The dashes of a call.
    static constexpr int64_t kMaxDashes = 200000;

    TENG_StrokeWork(int64_t fits, int64_t dashes);
    ~TENG_StrokeWork();
    TENG_StrokeWork(const TENG_StrokeWork&) = delete;
    TENG_StrokeWork& operator=(const TENG_StrokeWork&) = delete;

    // The fits a curve may still spend, at most `wanted` (wanted itself
    // without an open account).
    static int32_t FitsLeft(int32_t wanted);
    static void SpendFits(int64_t n);
    // The dashes the call may still make (a large number without an account).
    static int64_t DashesLeft();
    // Takes one dash; false (nothing taken) when none is left.
    static bool TakeDash();

    // What the open account (or, with none, the last outermost one) spent.
    struct Spent {
        int64_t fits;
        int64_t dashes;
    };
    static Spent Last();

private:
    int64_t m_Fits;
    int64_t m_Dashes;
    int64_t m_FitsSpent = 0;
    int64_t m_DashesSpent = 0;
    TENG_StrokeWork* m_Outer;
};
