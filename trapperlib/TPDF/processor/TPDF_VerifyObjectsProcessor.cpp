#include "TPDF/processor/TPDF_VerifyObjectsProcessor.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_ObjectIDMarker.h"
#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"

TPDF_VerifyObjectsProcessor::TPDF_VerifyObjectsProcessor(const GLOB_Object& filters,
                                                         const GLOB_Object& filterParameters,
                                                         const GLOB_Object& streamDict, const CPDF_Page& page)
    : m_Page(page), m_Filters(filters), m_FilterParameters(filterParameters), m_StreamDict(streamDict),
      m_Rewriter(std::make_unique<CPDE_ContentRewriter>(page, CPDF_ContentWriteMode::Replace, filters,
                                                        filterParameters, streamDict,
                                                        CPDE_ContentRewriter::ResourceOptions))
{
}

TPDF_VerifyObjectsProcessor::TPDF_VerifyObjectsProcessor(const TPDF_VerifyObjectsProcessor& other)
    : TPDF_VerifyObjectsProcessor(other.m_Filters, other.m_FilterParameters, other.m_StreamDict, other.m_Page)
{
}

TPDF_VerifyObjectsProcessor::~TPDF_VerifyObjectsProcessor() = default;

CPDE_ElementProcessorBase* TPDF_VerifyObjectsProcessor::Clone() const
{
    return new TPDF_VerifyObjectsProcessor(*this);
}

void TPDF_VerifyObjectsProcessor::VerifyElement(CPDE_Element& element, int32_t kind)
{
    const bool endsObject = kind == 0 || kind == 2;
    const int32_t old = TPDF_GetElementObjectID(element);
    const std::string tag = TPDF_MakeObjectTag(m_NextObjectID, kind);
    if (old == 0 || (!m_InBlend && m_IDMap.Lookup(old) != 0)) {
        if (TPDF_SetElementObjectTag(tag, element) && endsObject)
            m_NextObjectID = TPDF_NextObjectID(m_NextObjectID);
        else
            m_LargestTrapID = std::max(m_LargestTrapID, TPDF_GetElementMaxTrapTagID(element));
    } else {
        if (!TPDF_SetElementObjectTag(tag, element)) {
            TPDF_RemoveObjectAndTrapTags(element);
            if (!TPDF_SetElementObjectTag(tag, element))
                throw TPDF_Exception(TPDF_ErrCannotRelabel, "Unable to remove old trap and object labels",
                                     "TPDF_VerifyObjectsProcessor", __LINE__);
        }
        if (!m_InBlend)
            m_IDMap.Add(old, m_NextObjectID);
        if (endsObject)
            m_NextObjectID = TPDF_NextObjectID(m_NextObjectID);
    }
    m_InBlend = kind == 1;
}

void TPDF_VerifyObjectsProcessor::Keep(CPDE_Element& element)
{
    m_Rewriter->ProcessElement(element);
    PassToNext(element);
}

void TPDF_VerifyObjectsProcessor::Unlabelled(CPDE_Element& element)
{
    TPDF_RemoveObjectAndTrapTags(element);
    Keep(element);
}

void TPDF_VerifyObjectsProcessor::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (path && path->GetPaintOperator() == CPDE_PathElement::kEndPath) {
        Unlabelled(element);
        return;
    }
    VerifyElement(element, TPDF_PathLabelKind(element));
    Keep(element);
}

void TPDF_VerifyObjectsProcessor::ProcessTextObject(CPDE_Element& element)
{
    if (!element.AsTextObjectElement()) {
        Unlabelled(element);
        return;
    }
    CPDE_Element rebuilt;
    const bool kept = TPDF_RelabelTextObject(
        element,
        [this](CPDE_Element& shown) {
            if (shown.GetBody())
                VerifyElement(shown, 0);
            else
                TPDF_RemoveObjectAndTrapTags(shown);
            return true;
        },
        rebuilt);
    if (kept)
        Keep(rebuilt);
}

void TPDF_VerifyObjectsProcessor::ProcessPSXObject(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_VerifyObjectsProcessor::ProcessMarkPoint(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_VerifyObjectsProcessor::ProcessRaw(CPDE_Element& element)
{
    Unlabelled(element);
}

void TPDF_VerifyObjectsProcessor::ProcessElement(CPDE_Element& element)
{
    if (!element.GetBody())
        return;
    VerifyElement(element, 0);
    Keep(element);
}

void TPDF_VerifyObjectsProcessor::EndOfContent()
{
    m_Rewriter->Finish();
    const int32_t largest = m_LargestTrapID;
    if (largest != 0 && m_IDMap.GetLargestOldID() < largest) {
        // The IDs up to the largest stay unmapped; beyond the 32-bit range a
        // run to new ID 0 (no ID) keeps the map non-identical all the same.
        if (largest == std::numeric_limits<int32_t>::max())
            m_IDMap.Add(largest, 0);
        else
            m_IDMap.Add(largest + 1, m_NextObjectID);
    }
}

void TPDF_VerifyObjectsProcessor::FillResult(ResultBase& result)
{
    TPDF_RepairTrapsProcessor* repair = dynamic_cast<TPDF_RepairTrapsProcessor*>(&result);
    if (repair && !m_IDMap.IsIdentity())
        repair->SetIDMap(m_IDMap);
}
