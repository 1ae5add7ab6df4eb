#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"

#include <algorithm>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/imagemask/TPDF_CombineImageMasks.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

TPDF_DeleteTrapsProcessor::TPDF_DeleteTrapsProcessor(bool deleteAll) : m_DeleteAll(deleteAll)
{
}

TPDF_DeleteTrapsProcessor::TPDF_DeleteTrapsProcessor(const TPDF_BoundaryList& boundaries,
                                                     const TPDF_ObjectIDList& objectIDs)
    : m_Boundaries(boundaries), m_ObjectIDs(objectIDs)
{
}

TPDF_DeleteTrapsProcessor::TPDF_DeleteTrapsProcessor(const TPDF_DeleteTrapsProcessor& other)
    : CPDE_ElementProcessorBase(other), m_DeleteAll(other.m_DeleteAll), m_Boundaries(other.m_Boundaries),
      m_ObjectIDs(other.m_ObjectIDs), m_PendingID(other.m_PendingID), m_ClipPaths(other.m_ClipPaths),
      m_TrapImage(other.m_TrapImage)
{
}

TPDF_DeleteTrapsProcessor::~TPDF_DeleteTrapsProcessor() = default;

CPDE_ElementProcessorBase* TPDF_DeleteTrapsProcessor::Clone() const
{
    return new TPDF_DeleteTrapsProcessor(*this);
}

bool TPDF_DeleteTrapsProcessor::IsDeleted(const CPDE_Element& trap) const
{
    if (m_DeleteAll)
        return true;
    const TPDF_BoundaryID boundary = TPDF_GetElementBoundaryID(trap);
    if (m_Boundaries && !m_Boundaries->empty()) {
        const auto found = std::lower_bound(m_Boundaries->begin(), m_Boundaries->end(), boundary);
        if (found != m_Boundaries->end() && !(boundary < *found))
            return true;
    }
    return m_ObjectIDs && boundary.ContainsAnyObjectID(*m_ObjectIDs);
}

void TPDF_DeleteTrapsProcessor::ProcessElement(CPDE_Element& element)
{
    if (TPDF_HasTrapTag(element)) {
        const CPDE_PathElement* path = element.AsPathElement();
        if (path && path->GetPaintOperator() == CPDE_PathElement::kEndPath && !m_DeleteAll)
            return;
        if (IsDeleted(element)) {
            RememberImageTrap(element);
            return;
        }
    } else if (m_PendingID != 0 && element.GetBody() && TPDF_GetElementObjectID(element) == m_PendingID) {
        RestoreImageObject(element);
    }
    PassToNext(element);
}

void TPDF_DeleteTrapsProcessor::RememberImageTrap(const CPDE_Element& trap)
{
    const CPDE_ImageElementBase* image = trap.AsImageElementBase();
    if (!image || !image->IsMasked())
        return;
    int32_t kind = 0;
    const int32_t objectID = TPDF_GetSingleObjectTrapInfo(trap, &kind);
    if (objectID == 0 || kind != 2)
        return;
    m_TrapImage = image->GetMaskObject(GLOB_GetDefaultDoc());
    m_ClipPaths = trap.GetGraphicsState().GetClipPath();
    m_PendingID = objectID;
}

void TPDF_DeleteTrapsProcessor::RestoreImageObject(CPDE_Element& element)
{
    const GLOB_Object trapImage = m_TrapImage;
    const CPDF_PathList clip = m_ClipPaths;
    m_PendingID = 0;
    m_TrapImage = GLOB_Object();
    m_ClipPaths = CPDF_PathList();
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (!image || trapImage.IsEmpty())
        return;
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    const GLOB_Object own = image->GetMaskObject(doc);
    const CPDF_ImageParams params(own.GetStreamDict());
    const GLOB_StreamData data = TPDF_CombineImageMasks(params, trapImage.GetStreamData(), own.GetStreamData());
    CPDF_ImageParams written(params.GetWidth(), params.GetHeight());
    written.SetImageMask(true);
    written.SetBitsPerComponent(1);
    GLOB_Object decode;
    if (params.GetEntry("Decode", &decode))
        written.PutEntry("Decode", decode);
    const CPDF_Image restored = CPDF_Image::Create(doc, data, written, false);

    CPDF_GraphicsState state = element.GetGraphicsState();
    state.SetClipPath(clip);
    GLOB_Object replacement;
    if (element.GetKind() == CPDE_EK_ImageXObject && !image->IsImageMask()) {
        replacement = doc.CopyObject(element.AsImageXObjectElement()->GetImage().GetObject(), true);
        replacement.PutCopied("Mask", restored.GetObject());
    } else {
        replacement = restored.GetObject();
    }
    CPDE_Element out =
        CPDE_Element::MakeImageXObject("", replacement, state, element.GetMarks(), element.GetResources());
    element = out;
}
