// TRPR_TouchPage: the page-changed hook of the halftone writer. The host
// learns of a page change only through its own calls, so one annotation goes
// in and out through the document table.

#include "TRPR/core/TRPR_HostHelpers.h"

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/annot/CPDF_StampAnnot.h"
#include "GLOB/GLOB_Object.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <utility>

namespace
{
constexpr std::int32_t kAfterLastAnnot = -2;
constexpr std::int32_t kHiddenFlag = 8;

// Releases the page held at the moment, also while an exception unwinds.
class HeldPage
{
public:
    explicit HeldPage(HOST_PDPage page) : m_Page(page) {}
    ~HeldPage() { Release(); }
    HeldPage(const HeldPage&) = delete;
    HeldPage& operator=(const HeldPage&) = delete;
    HOST_PDPage Get() const { return m_Page; }
    void Release()
    {
        if (m_Page)
            PDFL_PDCall138(std::exchange(m_Page, nullptr));
    }

private:
    HOST_PDPage m_Page;
};
}  // namespace

void TRPR_TouchPage(const GLOB_Object& page)
{
    GLOB_Doc doc = page.GetDoc();
    HOST_PDPage first = nullptr;
    HOST_PDDoc pdDoc = nullptr;
    CPDF_GetPDPage(CPDF_Page(page), &first, &pdDoc);
    if (!first)
        return;  // a page of a document the host does not hold: nobody to tell
    HOST_PDAnnot stamp{};
    {
        HeldPage held(first);
        // Left 0, top 10, right 10, bottom 0.
        HOST_FixedRect rect{0, 10 * HOST_kFixedOne, 10 * HOST_kFixedOne, 0};
        stamp = PDFL_PDCall14(held.Get(), PDFL_CorCall5("Stamp"), &rect);
        CPDF_StampAnnot annot(COSF_MakeObject(doc, PDFL_PDCall26(stamp)));
        annot.SetFlags(kHiddenFlag);
        annot.SetContents("Nothing");
        annot.SetName("InBetween");
        annot.SetTitle("Nowhere");
        const double grey[3] = {0.5, 0.5, 0.75};
        annot.SetColor(CPDF_Color(grey, 3));
        PDFL_PDCall154(held.Get(), kAfterLastAnnot, stamp);
    }
    HeldPage held(PDFL_PDCall84(pdDoc, PDFL_PDCall141(COSF_GetCosObj(page))));
    for (std::int32_t i = 0; i < PDFL_PDCall157(held.Get()); ++i)
    {
        if (PDFL_PDCall19(PDFL_PDCall152(held.Get(), i), stamp))
        {
            PDFL_PDCall155(held.Get(), i);
            break;
        }
    }
}
