#include "TINF/TINF_TrapperMemento.h"

#include "CPDF/resource/CPDF_CopyResourceDict.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/GLOB_CopyHelpers.h"

namespace {

GLOB_Object CopyContents(const GLOB_Object& contents)
{
    if (contents.GetType() == GLOB_TypeArray)
        return GLOB_ShallowCopy(contents, false);
    return contents;
}

// The page's resources dictionary, its own or inherited; the empty object
// when it has none.
GLOB_Object PageResources(const CPDF_Page& page)
{
    GLOB_Object resources;
    if (!page.FindInherited(CPDF_PdfKeyResources, &resources))
        return GLOB_Object();
    return resources;
}

} // namespace

TINF_TrapperMemento::TINF_TrapperMemento(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_ColorantDetails& details,
                                         int32_t bitmapMode, double complexBitmapTimeout)
    : TINF_BaseMemento(doc, pageIndex), m_BitmapMode(bitmapMode), m_ComplexBitmapTimeout(complexBitmapTimeout)
{
    const CPDF_Page page = FetchPage();
    m_Contents = CopyContents(page.GetContents());
    m_Resources = CPDF_CopyResourceDict(PageResources(page));
    if (!details.GetObject().IsEmpty())
        m_Parameters = details.GetObject().CopyToDefaultDoc();
    m_TrapInfo = TINF_SnapshotTrapInfo(page);
    // An entry of another kind than a dictionary holds no trap state, but
    // the restore puts it back as it was.
    if (m_TrapInfo.IsEmpty() && page.GetDict().KnownPath(CPDF_PdfKeyVAXO_Tools.c_str()))
        m_TrapInfo = GLOB_CopyToDefaultDocWithoutCycles(page.GetDict().Get(CPDF_PdfKeyVAXO_Tools));
}

bool TINF_TrapperMemento::IsUnchanged() const
{
    return m_Contents.IsEmpty() || m_Contents.GetType() == GLOB_TypeNull;
}

GLOB_Object TINF_TrapperMemento::GetContents() const
{
    return CopyContents(m_Contents);
}

GLOB_Object TINF_TrapperMemento::GetResources() const
{
    return CPDF_CopyResourceDict(m_Resources);
}

TPDF_ColorantDetails TINF_TrapperMemento::GetTrappingParameters() const
{
    if (m_Parameters.IsEmpty())
        return TPDF_ColorantDetails(GLOB_Object());
    return TPDF_ColorantDetails(m_Parameters.CopyToDefaultDoc());
}

GLOB_Object TINF_TrapperMemento::GetTrapInfo() const
{
    return m_TrapInfo.IsEmpty() ? GLOB_Object() : m_TrapInfo.CopyToDefaultDoc();
}
