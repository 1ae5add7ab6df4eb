#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"

TPDF_RepairTrapsProcessor::TPDF_RepairTrapsProcessor(const GLOB_Object& filters, const GLOB_Object& filterParameters,
                                                     const GLOB_Object& streamDict, const CPDF_Page& page)
    : m_HasTargets(true), m_Page(page), m_Filters(filters), m_FilterParameters(filterParameters),
      m_StreamDict(streamDict)
{
}

TPDF_RepairTrapsProcessor::TPDF_RepairTrapsProcessor(const TPDF_RepairTrapsProcessor& other)
    : CPDE_ElementProcessorBase(other), CPDE_ElementProcessorBase::ResultBase(other), m_IDMap(other.m_IDMap),
      m_HasTargets(other.m_HasTargets), m_Page(other.m_Page), m_Filters(other.m_Filters),
      m_FilterParameters(other.m_FilterParameters), m_StreamDict(other.m_StreamDict)
{
}

TPDF_RepairTrapsProcessor::~TPDF_RepairTrapsProcessor() = default;

CPDE_ElementProcessorBase* TPDF_RepairTrapsProcessor::Clone() const
{
    return new TPDF_RepairTrapsProcessor(*this);
}

void TPDF_RepairTrapsProcessor::ProcessElement(CPDE_Element& element)
{
    TPDF_TrapMark record = TPDF_GetElementTrapMark(element);
    if (!record.m_Boundary.IsEmpty() || !record.m_Colors.empty()) {
        TPDF_BoundaryID boundary = record.m_Boundary;
        switch (m_IDMap.RemapBoundaryID(boundary)) {
        case TPDF_ObjectIDMap::kChanged:
            record.m_OwnerID = m_IDMap.Lookup(record.m_OwnerID);
            record.m_Boundary = boundary;
            TPDF_MakeTrapMark(record, element);
            m_Changed = true;
            break;
        case TPDF_ObjectIDMap::kUnmapped:
            return; // an object of the trap is gone: so is the trap
        default:
            break;
        }
    }
    if (TPDF_HasTrapTag(element))
        m_KeepsTraps = true;
    if (!m_Rewriter) {
        if (!m_HasTargets) {
            PassToNext(element);
            return;
        }
        m_Rewriter = std::make_unique<CPDE_ContentRewriter>(m_Page, CPDF_ContentWriteMode::Replace, m_Filters,
                                                            m_FilterParameters, m_StreamDict,
                                                            CPDE_ContentRewriter::ResourceOptions);
    }
    m_Rewriter->ProcessElement(element);
    PassToNext(element);
}

void TPDF_RepairTrapsProcessor::EndOfContent()
{
    if (!m_Rewriter)
        return;
    m_Rewriter->Finish();
    m_Rewriter.reset();
    // A page that still holds trap marks must not read as untrapped: the
    // next build would number it from scratch and drop its traps.
    TPDF_PageTrapInfo(m_Page).SetHasTraps(m_Changed || m_KeepsTraps);
}
