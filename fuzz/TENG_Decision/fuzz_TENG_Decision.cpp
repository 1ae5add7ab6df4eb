// Fuzzed trap records through TENG_DecisionFromRecord: records read from the
// compact text of a page's trap mark, or built field by field from raw bytes
// (non-finite and negative widths, NaN and out-of-range tints, unknown codes
// and side codes, colour lists shorter or longer than the separation count).
// Every outcome must be a decision the trap builder can use: finite,
// non-negative widths, tints in 0..1, flags 0 or 1, known codes, a direction
// of +1, -1 or 0 and a status of 1 to 4. The decided tints then go through
// the darkness and keep-away rules, which must stay finite.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TENG/trapgen/TENG_TrapContent.h"
#include "TENG/trapgen/TENG_TrapDecision.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

[[noreturn]] void DecisionFuzzFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Decision: unexpected outcome at line %d\n", line);
    std::abort();
}

#define DECISION_FUZZ_CHECK(cond)                                                                                      \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            DecisionFuzzFail(__LINE__);                                                                                \
    } while (0)

struct DecisionFuzzReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    double Double()
    {
        uint8_t b[8] = {};
        for (uint8_t& x : b)
            x = Byte();
        double d;
        std::memcpy(&d, b, sizeof d);
        return d;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Header: bit 0 text (1) or raw (0) record, bits 1-3 the separation
    // count - 1, bit 4 the keep-away flag the settings start with.
    DecisionFuzzReader in{data, size};
    const uint8_t header = in.Byte();
    const int32_t n = 1 + ((header >> 1) & 7);
    TPDF_TrapMark mark;
    if (header & 1) {
        const std::string text(reinterpret_cast<const char*>(data) + in.at, size - in.at);
        TPDF_ReadTrapProperties(text, mark);
    } else {
        mark.m_Width = in.Double();
        mark.m_Height = in.Double();
        mark.m_Direction = static_cast<int8_t>(in.Byte());
        mark.m_TrapShaping = static_cast<int8_t>(in.Byte());
        mark.m_LineJoin = static_cast<int8_t>(in.Byte());
        mark.m_MiteredCorners = static_cast<int8_t>(in.Byte());
        mark.m_ClippedChokes = static_cast<int8_t>(in.Byte());
        mark.m_MiterLimit = in.Double();
        const int32_t entries = in.Byte() % 12;
        for (int32_t i = 0; i < entries; ++i) {
            TPDF_TintRecord r;
            r.m_Tint = in.Double();
            r.m_Flags = static_cast<int8_t>(in.Byte());
            r.m_Kind = static_cast<int8_t>(in.Byte());
            mark.m_Colors.push_back(r);
        }
    }

    TENG_TrapSettings settings;
    settings.keepAwayMode = (header & 0x10) != 0;
    settings.trapWidth = 0.25;
    settings.trapHeight = 0.25;
    double width = -7.0, height = -7.0, direction = 7.0;
    std::vector<float> tints(static_cast<size_t>(n), -3.0f);
    std::vector<uint8_t> painted(static_cast<size_t>(n), 9), keep(static_cast<size_t>(n), 9);
    std::vector<int32_t> codes(static_cast<size_t>(n), -9);
    int32_t changed = -1, extra = -1;
    TENG_TrapColorRecord record(n);
    record.status = 0;
    TENG_DecisionFromRecord(mark, n, settings, width, height, tints.data(), painted.data(), changed, codes.data(),
                            keep.data(), record, direction, extra);

    DECISION_FUZZ_CHECK(std::isfinite(width) && width >= 0.0);
    DECISION_FUZZ_CHECK(std::isfinite(height) && height >= 0.0);
    DECISION_FUZZ_CHECK(direction == 1.0 || direction == -1.0 || direction == 0.0);
    DECISION_FUZZ_CHECK(record.status >= TENG_TCS_NoTrap && record.status <= TENG_TCS_ContentOnly);
    DECISION_FUZZ_CHECK(changed == 0 || changed == 1);
    DECISION_FUZZ_CHECK(extra == 0 || extra == 1);
    DECISION_FUZZ_CHECK(settings.trapWidth == -1.0);
    for (int32_t j = 0; j < n; ++j) {
        const size_t i = static_cast<size_t>(j);
        DECISION_FUZZ_CHECK(tints[i] >= 0.0f && tints[i] <= 1.0f);
        DECISION_FUZZ_CHECK(painted[i] <= 1 && keep[i] <= 1);
        DECISION_FUZZ_CHECK(codes[i] >= TENG_CC_Plain && codes[i] <= TENG_CC_AsIs);
    }

    // The decided tints against no ink, through the darkness and keep-away
    // rules: whatever they decide stays finite.
    std::vector<TENG_SeparationRecord> records(static_cast<size_t>(n), TENG_SeparationRecord{0.6, 1, 0});
    std::vector<float> paper(static_cast<size_t>(n), 0.0f), outTints(static_cast<size_t>(n), 0.0f);
    std::vector<uint8_t> outFlags(static_cast<size_t>(n), 0);
    TENG_TrapDecisionOutput out;
    out.tints = outTints.data();
    out.flags = outFlags.data();
    settings.trapWidth = width;
    settings.trapHeight = height;
    TENG_DecideByDensity(n, nullptr, tints.data(), TENG_SK_Vector, 0, paper.data(), TENG_SK_None, 0, 1.0, settings,
                         records.data(), out);
    TENG_DecideKeepAway(n, tints.data(), paper.data(), settings, records.data(), out);
    DECISION_FUZZ_CHECK(std::isfinite(out.width) && std::isfinite(out.height) && std::isfinite(out.direction));
    DECISION_FUZZ_CHECK(std::isfinite(TENG_ColorDarkness(n, tints.data(), records.data(), nullptr)));
    return 0;
}
