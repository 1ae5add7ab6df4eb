#pragma once
// TINF_AnalysisProgress: the progress of building a page's display list,
// measured in the engine's work items (every element it takes in, and the
// bytes each string of a text object shows) against the items the page's
// content holds. The
// bytes of content read are no measure of that work: a content stream is
// read in large blocks, and a text object whole before the engine takes in
// its first string, so a page of one long text object would show its end
// before the work began.
//
// It stands between the engine and the operation's own callback: reports
// and cancel polls go on to that callback, mapped into the operation's
// range. The count takes in the forms the content draws; the items of
// patterns and Type 3 glyphs come on top, so the progress may stay short of
// the range's end, which the operation reports when the build ends.

#include <cstdint>

#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/core/TENG_WorkCounter.h"

class CPDF_Page;

class TINF_AnalysisProgress : public GNRC_CancelCallback, public TENG_WorkCounter {
public:
    // outer is not owned and may be null; items: what CountItems found.
    TINF_AnalysisProgress(GNRC_CancelCallback* outer, double rangeStart, double rangeEnd, uint64_t items);
    ~TINF_AnalysisProgress() override;

    // The work items of the page's content: one for each operator that paints
    // or ends a path, a shading, an image or an inline image, the bytes each
    // text-showing operator shows, and for a form the items of its content
    // (read once, counted at every draw of the form). Content that
    // cannot be read to its end counts up to where it breaks (the build
    // reports the fault).
    static uint64_t CountItems(const CPDF_Page& page);

    bool IsCancelled() const override;
    // Passed on to the outer callback; true when it cancelled.
    bool ReportProgress(double fraction) override;
    void ItemsDone(uint64_t items) override;

    uint64_t GetItemsDone() const { return m_Done; }

private:
    GNRC_CancelCallback* m_Outer;
    double m_RangeStart;
    double m_RangeWidth;
    uint64_t m_Items;
    uint64_t m_Done = 0;
};
