#pragma once
// TENG_BailOutState: decides, per one-bit image mask, whether its traced
// outline goes into the planar map or the bitmap is handled as a "complex
// bitmap" (replaced by its rectangle and counted), and keeps the page's time
// budget for bitmaps: each accepted bitmap gets a hard deadline that shrinks
// as bitmaps use up time on the page (45 s × e^(-t / (200 ln 2))), and one
// slow-bitmap warning (user message 1227003) is sent at most once per page.
// TENG_ReportBailOuts tells the operator how many bitmaps were ignored
// (1227004).
//
// Times are 64-bit milliseconds of TENG_EngineMilliseconds, so deadlines
// neither wrap nor overflow on a long-running process.
//
// Lives in the engine context for one page; Init is called by the page's
// set-up. Start and Stop bracket the processing of one bitmap's outline; the
// long loops that process outlines call PollDeadlines every 100 work items.

#include <cstdint>

struct TENG_BailOutState {
    // Trap modes of the "Bitmap Trapping" option.
    static constexpr int32_t kTrapAll = 0;
    static constexpr int32_t kIgnoreComplex = 1;
    static constexpr int32_t kIgnoreAll = 2;

    // Fixed limits.
    static constexpr double kCoarsePixelArea = 0.5184;   // 0.72 pt pixels, 100 ppi
    static constexpr double kFinePixelArea = 0.020736;   // 0.144 pt pixels, 500 ppi
    static constexpr int32_t kMediumSegmentLimit = 200000;
    static constexpr int32_t kFineSegmentLimit = 200000;
    static constexpr int32_t kNoisySegments = 8000;
    static constexpr double kLoopsFactor = 10.0;
    static constexpr double kPixelsPerSegment = 20.0;
    static constexpr int32_t kRunningTotalLimit = 400000;
    static constexpr int32_t kTraceLimitIgnoreComplex = 700000;
    static constexpr double kWarningDelaySeconds = 60.0;
    static constexpr double kBaseBudgetSeconds = 45.0;
    // 200 × ln 2 seconds: the budget halves every 200 seconds of bitmap time.
    static constexpr double kBudgetTimeConstant = 200.0 * 0.69314718055994530942;

    int32_t enabled = 0;          // 1 between Start and Stop
    int32_t aborted = 0;          // the hard deadline passed (cleared by Start)
    int32_t complexCount = 0;     // bitmaps handled as complex on this page
    int32_t runningTotal = 0;     // segments of the fine, noisy bitmaps accepted
    int32_t softDeadlineOn = 1;   // 1 until the slow-bitmap warning was sent
    int64_t softDeadline = 0;     // ms
    int32_t hardDeadlineOn = 0;
    int64_t hardDeadline = 0;     // ms
    int64_t start = 0;            // ms, when the current bitmap started
    double bitmapSeconds = 0.0;   // time used by bitmaps on this page

    // Set by the tracer for the current bitmap.
    double pixelWidth = 0.0, pixelHeight = 0.0;  // page length of one pixel step
    int32_t imageWidth = 0, imageHeight = 0;     // pixels
    int32_t segmentCount = 0;
    int32_t loopCount = 0;
    double imageMatrix[6] = {};

    int32_t trapMode = kTrapAll;

    // The page's initial values: nothing enabled, no count, warning armed,
    // no bitmap time used, trap mode 0.
    void Init();
    // Begins one bitmap: true when it is to be handled as a complex bitmap
    // (the caller counts it), false when its outline goes on under deadlines.
    bool Start();
    // Ends the current bitmap: its time is added to the bitmap seconds.
    void Stop();
    // The deadline check of the long loops. Sends 1227003 once when the soft
    // deadline passed; returns true (aborted set, bitmap counted) when the
    // hard deadline passed, and the caller abandons the outline.
    bool PollDeadlines();
    // The hard-deadline budget, in seconds, for a bitmap that starts now.
    double BudgetSeconds() const;
};

// After the page's set-up: user message 1227004 with the complex count, when
// there were any.
void TENG_ReportBailOuts(const TENG_BailOutState& state);
