#include "CPDF/document/CPDF_PDFL_Impl.h"

#include <cmath>
#include <memory>

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Rect.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <cstdint>

namespace {

const char* const kSource = "CPDF_PDFL_Impl";

// 16.16 fixed point as the host takes page rectangles: times 65536, plus
// one half, truncated. Values outside the fixed-point range (and NaN) are
// clamped first: converting them to a 32-bit integer is undefined.
HOST_Fixed ToHostFixed(double value)
{
    const double scaled = value * 65536.0 + 0.5;
    if (!(scaled > -2147483648.0))
        return static_cast<HOST_Fixed>(INT32_MIN);
    if (scaled >= 2147483647.0)
        return static_cast<HOST_Fixed>(INT32_MAX);
    return static_cast<HOST_Fixed>(static_cast<int32_t>(scaled));
}

// The host's after-page index that puts a page at the position, or last.
int32_t AfterPageFor(int64_t position, int32_t pageCount)
{
    if (position <= 0)
        return -1;
    if (position < pageCount)
        return static_cast<int32_t>(position - 1);
    return pageCount - 1;
}

COSF_PDFL_Impl* HostImplOf(const GLOB_Doc& doc)
{
    return dynamic_cast<COSF_PDFL_Impl*>(doc.GetImpl());
}

HOST_PDDoc PDDocOf(const GLOB_Doc& doc)
{
    if (!HostImplOf(doc))
        return nullptr;
    HOST_CosDoc cosDoc = COSF_GetCosDoc(doc);
    return cosDoc ? PDFL_PDCall310(cosDoc) : nullptr;
}

// A document over the PD document with both back ends; bound when asked.
CPDF_Doc WrapPDDoc(HOST_PDDoc pdDoc)
{
    // Each back end is owned by a holder from the moment it exists, so a
    // failure on the way frees it again.
    GLOB_Doc cosDoc(GLIB_NEW COSF_PDFL_Impl());
    COSF_GetImpl(cosDoc)->Wrap(nullptr, pdDoc);
    std::unique_ptr<CPDF_PDFL_Impl> pageImpl(GLIB_NEW CPDF_PDFL_Impl(pdDoc));
    pageImpl->AttachCosDoc(cosDoc.GetImpl());
    return CPDF_Doc(cosDoc.GetImpl(), pageImpl.release());
}

}  // namespace

CPDF_PDFL_Impl::~CPDF_PDFL_Impl() = default;

COSF_PDFL_Impl* CPDF_PDFL_Impl::GetCosImpl() const
{
    return static_cast<COSF_PDFL_Impl*>(m_CosDoc.GetImpl());
}

bool CPDF_PDFL_Impl::IsSameDoc(const CPDF_Impl& other) const
{
    const auto* host = dynamic_cast<const CPDF_PDFL_Impl*>(&other);
    return host && host->m_PDDoc == m_PDDoc;
}

void CPDF_PDFL_Impl::DeletePages(int32_t first, int32_t last)
{
    PDFL_PDCall86(m_PDDoc, first, last, 0, 0);
}

void CPDF_PDFL_Impl::AttachCosDoc(GLOB_Impl* cosImpl)
{
    m_CosDoc = GLOB_Doc(cosImpl);
    auto* host = dynamic_cast<COSF_PDFL_Impl*>(cosImpl);
    HOST_PDDoc pdDoc = host ? host->GetPDDoc() : nullptr;
    if (!pdDoc)
        throw CPDF_Exception(CPDF_ErrNotAPDFDoc, "Opening a non-PDF Cos document as PDF document", kSource, __LINE__);
    m_PDDoc = pdDoc;
}

void CPDF_PDFL_Impl::DetachCosDoc(GLOB_Impl*)
{
    m_CosDoc = GLOB_Doc();
}

void CPDF_PDFL_Impl::MovePage(int32_t pageIndex, int32_t target)
{
    const int32_t after = AfterPageFor(target, PDFL_PDCall83(m_PDDoc));
    PDFL_PDCall87(m_PDDoc, after, pageIndex);
}

CPDF_Page CPDF_PDFL_Impl::NewPage(uint32_t pageIndex, const GRPH_Rect& mediaBox)
{
    if (!m_CosDoc.GetImpl())
        throw CPDF_Exception(CPDF_ErrNotAPDFDoc, "New page on a PD document without its Cos document", kSource,
                             __LINE__);
    HOST_FixedRect rect;
    rect.left = ToHostFixed(mediaBox.x0);
    rect.top = ToHostFixed(mediaBox.y1);
    rect.right = ToHostFixed(mediaBox.x1);
    rect.bottom = ToHostFixed(mediaBox.y0);

    const int32_t after = AfterPageFor(pageIndex, PDFL_PDCall83(m_PDDoc));
    HOST_PDPage page = PDFL_PDCall85(m_PDDoc, after, rect);
    const PDFL_CosObj pageObj = PDFL_PDCall140(page);
    PDFL_PDCall138(page);

    const GLOB_Object dict = COSF_MakeObject(m_CosDoc, pageObj);
    GLOB_Object resources;
    dict.GetImpl()->NewDict(resources, 0, false);
    dict.GetImpl()->DictPut(dict, CPDF_PdfKeyResources, resources);
    return CPDF_Page(dict);
}

CPDF_Doc CPDF_NewPDFLDoc()
{
    GLOB_Doc cosDoc(GLIB_NEW COSF_PDFL_Impl());
    return CPDF_Doc(cosDoc.GetImpl(), GLIB_NEW CPDF_PDFL_Impl());
}

CPDF_Doc CPDF_WrapPDDoc(HOST_PDDoc pdDoc)
{
    // Bound as well: new pages need the object-layer back end to wrap their
    // dictionaries in.
    return WrapPDDoc(pdDoc);
}

CPDF_Doc CPDF_WrapPDDocBound(HOST_PDDoc pdDoc)
{
    return WrapPDDoc(pdDoc);
}

HOST_PDDoc CPDF_GetPDDoc(const CPDF_Doc& doc)
{
    return PDDocOf(doc);
}

void CPDF_GetPDPage(const CPDF_Page& page, HOST_PDPage* pdPage, HOST_PDDoc* pdDoc)
{
    const GLOB_Object& dict = page.GetDict();
    HOST_PDDoc owner = PDDocOf(dict.GetDoc());
    if (pdDoc)
        *pdDoc = owner;
    if (pdPage)
        *pdPage = owner ? PDFL_PDCall84(owner, PDFL_PDCall141(COSF_GetCosObj(dict))) : nullptr;
}
