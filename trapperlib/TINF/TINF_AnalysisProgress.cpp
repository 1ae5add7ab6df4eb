#include "TINF/TINF_AnalysisProgress.h"

#include <algorithm>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"

namespace {

// The content operators that make one work item of the build each.
enum : int32_t {
    kOp_b = 0,
    kOp_B = 1,
    kOp_bStar = 2,
    kOp_BStar = 3,
    kOp_Do = 16,
    kOp_f = 22,
    kOp_F = 23,
    kOp_fStar = 24,
    kOp_ID = 30,
    kOp_n = 39,
    kOp_s = 47,
    kOp_S = 48,
    kOp_sh = 53,
    kOp_Tj = 58,
    kOp_TJ = 59,
    kOp_Quote = 72,
    kOp_DoubleQuote = 73
};

struct ItemOperators {
    uint64_t bits[2] = {0, 0};
    constexpr ItemOperators()
    {
        const int32_t codes[] = {kOp_b,  kOp_B,  kOp_bStar, kOp_BStar, kOp_Do, kOp_f,  kOp_F,     kOp_fStar, kOp_ID,
                                 kOp_n,  kOp_s,  kOp_S,     kOp_sh,    kOp_Tj, kOp_TJ, kOp_Quote, kOp_DoubleQuote};
        for (const int32_t code : codes)
            bits[code >> 6] |= uint64_t{1} << (code & 63);
    }
};
constexpr ItemOperators kItemOperators;

// The largest share shown before the build ends.
constexpr double kMostBeforeTheEnd = 0.99;

}  // namespace

TINF_AnalysisProgress::TINF_AnalysisProgress(GNRC_CancelCallback* outer, double rangeStart, double rangeEnd,
                                             uint64_t items)
    : m_Outer(outer), m_RangeStart(rangeStart), m_RangeWidth(rangeEnd - rangeStart), m_Items(items)
{
    SetProgressValue(rangeStart);
}

TINF_AnalysisProgress::~TINF_AnalysisProgress() = default;

uint64_t TINF_AnalysisProgress::CountItems(const CPDF_Page& page)
{
    uint64_t items = 0;
    try {
        CPDF_ContentParser parser(0);
        parser.Begin(page.GetContentStreamData(), page.GetResources().GetDictionary());
        for (int32_t code; (code = parser.ParseToOperatorCodeIn(kItemOperators.bits)) >= 0;) {
            if (code == kOp_Tj || code == kOp_TJ || code == kOp_Quote || code == kOp_DoubleQuote) {
                std::size_t shown = 0;
                try {
                    shown = CPDF_TextString(code, parser.GetOperandStack(), parser.GetGraphicsStateRef())
                                .GetText()
                                .size();
                } catch (const GLIB_Exception&) {
                    // operands that fit no text operator: one item, as the build counts them
                }
                items += std::max<std::size_t>(shown, 1);
            } else {
                ++items;
            }
        }
    } catch (const GLIB_Exception&) {
        // What was counted stands; the build meets the fault again.
    }
    return items;
}

bool TINF_AnalysisProgress::IsCancelled() const
{
    return GNRC_CancelCallback::IsCancelled() || (m_Outer && m_Outer->IsCancelled());
}

bool TINF_AnalysisProgress::ReportProgress(double fraction)
{
    if (!m_Outer)
        return false;
    try {
        return m_Outer->SetProgress(fraction);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() == GNRC_kCancelCode)
            return true;
        throw;
    }
}

void TINF_AnalysisProgress::ItemsDone(uint64_t items)
{
    m_Done += items;
    const double share =
        m_Items > 0 ? std::min(static_cast<double>(m_Done) / static_cast<double>(m_Items), kMostBeforeTheEnd) : 0.0;
    SetProgress(m_RangeStart + m_RangeWidth * share);
}
