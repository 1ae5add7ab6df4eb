#include "CPDF/content/CPDF_ContentOperators.h"
#include "TINF/TINF_AnalysisProgress.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"

namespace {

using namespace CPDF_ContentOperatorCodes;

// The content operators that make one work item of the build each.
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

// Forms nested deeper are one item each, as the parser keeps them whole.
constexpr int32_t kMaxFormDepth = 64;
// Forms whose count is kept for their next use.
constexpr std::size_t kMaxCountedForms = 1024;
// Operators of items read before the count stops where it is: forms of
// forms can draw far more than the content holds, and the count is only a
// measure.
constexpr uint64_t kMaxOperatorsRead = uint64_t{1} << 24;

// The forms counted so far, those being counted (a form that draws itself
// is one item, as the parser keeps it whole), and the operators still to
// read.
struct FormCounts {
    std::vector<std::pair<GLOB_Object, uint64_t>> counted;
    std::vector<GLOB_Object> open;
    uint64_t operatorsLeft = kMaxOperatorsRead;
};

uint64_t CountForm(const GLOB_Object& object, const CPDF_ResourcesDict& around, FormCounts& forms, int32_t depth);

// The items of one content read from its start; content that breaks counts
// up to the break.
uint64_t CountContent(CPDF_ContentParser& parser, const GLOB_StreamData& data, const CPDF_ResourcesDict& resources,
                      const CPDF_ResourcesDict* enclosing, FormCounts& forms, int32_t depth)
{
    uint64_t items = 0;
    try {
        parser.Begin(data, resources.GetDictionary());
        if (enclosing)
            parser.SetEnclosingResources(*enclosing);
        while (forms.operatorsLeft > 0) {
            const int32_t code = parser.ParseToOperatorCodeIn(kItemOperators.bits);
            if (code < 0)
                break;
            --forms.operatorsLeft;
            const GLOB_OperandStack& operands = parser.GetOperandStack();
            if (code == kOp_Tj || code == kOp_TJ || code == kOp_Quote || code == kOp_DoubleQuote) {
                std::size_t shown = 0;
                try {
                    shown = CPDF_TextString(code, operands, parser.GetGraphicsStateRef()).GetText().size();
                } catch (const GLIB_Exception&) {
                    // operands that fit no text operator: one item, as the build counts them
                }
                items += std::max<std::size_t>(shown, 1);
            } else if (code == kOp_Do && operands.GetCount() > 0 &&
                       operands.Get(operands.GetCount() - 1).GetKind() == GLOB_OperandName) {
                const GLOB_Object object =
                    parser.GetResources().GetXObject(operands.Get(operands.GetCount() - 1).GetBytes());
                items += CountForm(object, parser.GetResources(), forms, depth + 1);
            } else {
                ++items;
            }
        }
    } catch (const GLIB_Exception&) {
        // What was counted stands; the build meets the fault again.
    }
    return items;
}

// The items of a form drawn from content under the resources around it (one
// for an XObject of another kind).
uint64_t CountForm(const GLOB_Object& object, const CPDF_ResourcesDict& around, FormCounts& forms, int32_t depth)
{
    if (object.IsEmpty() || object.GetType() != GLOB_TypeStream || !object.HasSubtype("Form") ||
        depth > kMaxFormDepth)
        return 1;
    const auto same = [&object](const GLOB_Object& other) { return CPDE_SameObjectHandle(other, object); };
    if (std::any_of(forms.open.begin(), forms.open.end(), same))
        return 1;
    for (const auto& [form, items] : forms.counted)
        if (same(form))
            return items;
    const CPDF_FormXObject form(object);
    uint64_t items = 0;
    forms.open.push_back(object);
    try {
        const bool own = form.HasResources();
        const CPDF_ResourcesDict resources = own ? form.GetResources() : around;
        CPDF_ContentParser parser(0);
        items = CountContent(parser, form.GetStreamData(), resources, own ? &around : around.GetEnclosing(), forms,
                             depth);
    } catch (const GLIB_Exception&) {
        // a form whose entries cannot be read: what was counted
    }
    forms.open.pop_back();
    items = std::max<uint64_t>(items, 1);
    if (forms.counted.size() < kMaxCountedForms)
        forms.counted.emplace_back(object, items);
    return items;
}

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
    FormCounts forms;
    CPDF_ContentParser parser(0);
    return CountContent(parser, page.GetContentStreamData(), page.GetResources(), nullptr, forms, 0);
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
