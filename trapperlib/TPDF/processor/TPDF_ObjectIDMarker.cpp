#include "TPDF/processor/TPDF_ObjectIDMarker.h"

#include <limits>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

int32_t TPDF_PathLabelKind(const CPDE_Element& path)
{
    const CPDE_PathElement* body = path.AsPathElement();
    const int32_t blend = body ? body->GetBlendValue() : 0;
    return blend == 0 ? 0 : blend > 0 ? 1 : 2;
}

int32_t TPDF_NextObjectID(int32_t id)
{
    return id == std::numeric_limits<int32_t>::max() ? id : id + 1;
}

namespace {

bool IsEndPath(const CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    return path && path->GetPaintOperator() == CPDE_PathElement::kEndPath;
}

bool IsClipOnlyString(const CPDE_Element& element)
{
    return element.GetKind() == CPDE_EK_TextString && element.GetBody() &&
           element.GetGraphicsState().GetTextState().GetRenderMode() == 7;
}

} // namespace

bool TPDF_RelabelTextObject(CPDE_Element& element, const std::function<bool(CPDE_Element&)>& label,
                            CPDE_Element& rebuilt)
{
    const CPDE_TextObjectElement* text = element.AsTextObjectElement();
    if (!text)
        return false;
    TPDF_RemoveObjectAndTrapTags(element);
    std::vector<CPDE_Element> kept;
    for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
        CPDE_Element sub = it.Current();
        if (sub.GetKind() == CPDE_EK_TextString && !IsClipOnlyString(sub)) {
            if (!label(sub))
                continue;
        } else {
            TPDF_RemoveObjectAndTrapTags(sub);
        }
        kept.push_back(sub);
    }
    if (kept.empty())
        return false;
    rebuilt =
        CPDE_Element::MakeTextObject(kept, element.GetGraphicsState(), element.GetMarks(), element.GetResources());
    rebuilt.AsTextObjectElement()->SetSource(text->GetSource());
    return true;
}

TPDF_ObjectIDMarker::TPDF_ObjectIDMarker(const GLOB_Object& filters, const GLOB_Object& filterParameters,
                                         const GLOB_Object& streamDict, const CPDF_Page& page)
    : m_Page(page), m_Filters(filters), m_FilterParameters(filterParameters), m_StreamDict(streamDict),
      m_Rewriter(std::make_unique<CPDE_ContentRewriter>(
          page, CPDF_ContentWriteMode::Replace, filters, filterParameters, streamDict,
          CPDE_ContentRewriter::ResourceOptions | CPDE_ContentRewriter::NewResources))
{
}

TPDF_ObjectIDMarker::TPDF_ObjectIDMarker(const CPDF_Page& page)
    : TPDF_ObjectIDMarker(GLOB_Object(), GLOB_Object(), GLOB_Object(), page)
{
}

TPDF_ObjectIDMarker::TPDF_ObjectIDMarker(const TPDF_ObjectIDMarker& other)
    : TPDF_ObjectIDMarker(other.m_Filters, other.m_FilterParameters, other.m_StreamDict, other.m_Page)
{
    m_NextObjectID = other.m_NextObjectID;
}

TPDF_ObjectIDMarker::~TPDF_ObjectIDMarker() = default;

CPDE_ElementProcessorBase* TPDF_ObjectIDMarker::Clone() const
{
    return new TPDF_ObjectIDMarker(*this);
}

void TPDF_ObjectIDMarker::Keep(CPDE_Element& element)
{
    m_Rewriter->ProcessElement(element);
    PassToNext(element);
}

void TPDF_ObjectIDMarker::Unlabelled(CPDE_Element& element)
{
    TPDF_RemoveObjectAndTrapTags(element);
    Keep(element);
}

void TPDF_ObjectIDMarker::ProcessPath(CPDE_Element& element)
{
    if (IsEndPath(element)) {
        Unlabelled(element);
        return;
    }
    const int32_t kind = TPDF_PathLabelKind(element);
    if (!TPDF_SetElementObjectTag(TPDF_MakeObjectTag(m_NextObjectID, kind), element))
        return; // a trap on an untrapped page goes
    if (kind != 1)
        m_NextObjectID = TPDF_NextObjectID(m_NextObjectID);
    Keep(element);
}

void TPDF_ObjectIDMarker::ProcessTextObject(CPDE_Element& element)
{
    if (!element.AsTextObjectElement()) {
        Unlabelled(element);
        return;
    }
    CPDE_Element rebuilt;
    const bool kept = TPDF_RelabelTextObject(
        element,
        [this](CPDE_Element& shown) {
            if (!TPDF_SetElementObjectTag(TPDF_MakeObjectTag(m_NextObjectID, 0), shown))
                return false;
            m_NextObjectID = TPDF_NextObjectID(m_NextObjectID);
            return true;
        },
        rebuilt);
    if (kept)
        Keep(rebuilt);
}

void TPDF_ObjectIDMarker::ProcessPSXObject(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_ObjectIDMarker::ProcessMarkPoint(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_ObjectIDMarker::ProcessRaw(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_ObjectIDMarker::ProcessElement(CPDE_Element& element)
{
    if (!element.GetBody())
        return;
    if (!TPDF_SetElementObjectTag(TPDF_MakeObjectTag(m_NextObjectID, 0), element))
        return;
    m_NextObjectID = TPDF_NextObjectID(m_NextObjectID);
    Keep(element);
}

void TPDF_ObjectIDMarker::EndOfContent()
{
    m_Rewriter->Finish();
    CPDE_ElementProcessorBase::EndOfContent();
}
