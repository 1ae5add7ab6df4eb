#include "TPDF/TPDF_DeleteTrapsProcessor.h"

#include <algorithm>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "TPDF/TPDF_MarkUtils.h"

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
      m_ObjectIDs(other.m_ObjectIDs)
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
        if (IsDeleted(element))
            return;
    }
    PassToNext(element);
}
