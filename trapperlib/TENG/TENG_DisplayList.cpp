#include "TENG/TENG_DisplayList.h"

#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Path.h"
#include "TENG/core/TENG_BoundaryColours.h"
#include "TENG/core/TENG_BoundaryQueries.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_PropertyFilters.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

TENG_EngineContext& Engine(const TMPL_ReferenceCountPointer<iTENG_DisplayListCore>& core)
{
    return *core->GetEngine();
}

} // namespace

TENG_DisplayList::TENG_DisplayList() = default;

TENG_DisplayList::TENG_DisplayList(const double pageBox[4], const TPDF_ColorantDetails& parameters,
                                   int32_t bitmapMode, double complexBitmapTimeout)
    : m_Core(new (365, "iTENG_DisplayListCore")
                 iTENG_DisplayListCore(pageBox, parameters, bitmapMode, complexBitmapTimeout))
{
}

TENG_DisplayList::TENG_DisplayList(const TENG_DisplayList& other) = default;

TENG_DisplayList& TENG_DisplayList::operator=(const TENG_DisplayList& other)
{
    m_Core = other.m_Core;
    return *this;
}

TENG_DisplayList::~TENG_DisplayList() = default;

iTENG_DisplayListCore& TENG_DisplayList::GetCore()
{
    return *m_Core;
}

const iTENG_DisplayListCore& TENG_DisplayList::GetCore() const
{
    return *m_Core;
}

bool TENG_DisplayList::HasEngine() const
{
    return m_Core && m_Core->GetEngine() != nullptr;
}

TPDF_ColorantDetails TENG_DisplayList::GetTrappingParameters() const
{
    return m_Core->GetParameters();
}

int32_t TENG_DisplayList::GetBitmapMode() const
{
    return m_Core->GetBitmapMode();
}

double TENG_DisplayList::GetComplexBitmapTimeout() const
{
    return m_Core->GetComplexBitmapTimeout();
}

bool TENG_DisplayList::IsNull() const
{
    return !m_Core;
}

void TENG_DisplayList::SetTrappingParameters(const TPDF_ColorantDetails& parameters)
{
    m_Core->SetTrappingParameters(parameters);
}

void TENG_DisplayList::Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback)
{
    m_Core->Build(source, callback);
}

void TENG_DisplayList::GetObjectKinds(uint32_t& kinds) const
{
    TENG_GetObjectKinds(Engine(m_Core), 9, kinds);
}

void TENG_DisplayList::GetObjectProperties(int32_t objectId, TSIF_ObjectSpec& spec) const
{
    TENG_GetObjectProperties(Engine(m_Core), objectId, spec);
}

bool TENG_DisplayList::GetObjectOutline(int32_t objectId, GRPH_Path& path) const
{
    path.Clear();
    return TENG_ObjectOutline(Engine(m_Core), objectId, path);
}

bool TENG_DisplayList::GetObjectsOutline(const IDList& ids, GRPH_Path& path) const
{
    path.Clear();
    return TENG_ObjectsOutline(Engine(m_Core), ids, path);
}

void TENG_DisplayList::GetObjectsHighlight(const IDList& ids, BoundaryList& trapped, BoundaryList* untrapped) const
{
    TENG_ObjectsHighlight(Engine(m_Core), ids, trapped, untrapped);
}

void TENG_DisplayList::GetObjectsBoundaries(const IDList& ids, BoundaryList* trapped, BoundaryList* untrapped) const
{
    TENG_ComplexBitmapBoundaries(Engine(m_Core), ids, trapped, untrapped);
}

bool TENG_DisplayList::GetVisibleBounds(const IDList& ids, GRPH_Path& path) const
{
    return TENG_VisibleBounds(Engine(m_Core), ids, path);
}

void TENG_DisplayList::SetObjectOverprint(const IDList& overprint, const IDList& knockout)
{
    TENG_SetObjectOverprint(Engine(m_Core), overprint, knockout);
}

bool TENG_DisplayList::SelectAtPoint(double x, double y, IDList& ids) const
{
    ids.clear();
    TENG_SelectAtPoint(Engine(m_Core), x, y, ids);
    return !ids.empty();
}

bool TENG_DisplayList::SelectInRect(const double rect[4], IDList& ids) const
{
    ids.clear();
    TENG_SelectInRect(Engine(m_Core), rect, ids);
    return !ids.empty();
}

bool TENG_DisplayList::FindByProperties(const TSIF_ObjectSpec& spec, IDList& ids) const
{
    ids.clear();
    TENG_FindByProperties(Engine(m_Core), spec, ids);
    return !ids.empty();
}

bool TENG_DisplayList::FindSimilarObjects(bool matchColour, bool matchType, bool matchOverprint,
                                          bool keepTransparent, const TSIF_ObjectSpec& spec, IDList& ids) const
{
    ids.clear();
    TENG_FindSimilarObjects(Engine(m_Core), matchColour, matchType, matchOverprint, keepTransparent, spec, ids);
    return !ids.empty();
}

bool TENG_DisplayList::GetObjectsAtPoint(double x, double y, bool keepAll, IDList& ids) const
{
    ids.clear();
    TENG_ObjectsAtPoint(Engine(m_Core), x, y, keepAll, ids);
    return !ids.empty();
}

bool TENG_DisplayList::GetObjectsInBox(const double rect[4], bool keepAll, IDList& ids) const
{
    ids.clear();
    TENG_ObjectsInBox(Engine(m_Core), rect, keepAll, ids);
    return !ids.empty();
}

void TENG_DisplayList::GetBoundaryColours(const TPDF_BoundaryID& id, TPDF_TintList& first, TPDF_TintList& second,
                                          bool trapColour) const
{
    TENG_GetBoundaryColours(Engine(m_Core), id, first, second, trapColour);
}

bool TENG_DisplayList::IsBoundaryTrapped(const TPDF_BoundaryID& id) const
{
    return TENG_IsBoundaryTrapped(Engine(m_Core), id);
}

bool TENG_DisplayList::HasTraps() const
{
    return TENG_HasTraps(Engine(m_Core));
}

void TENG_DisplayList::ClearTrapIDs()
{
    TENG_ClearTrapIDs(Engine(m_Core));
}

void TENG_DisplayList::RemoveTrapIDs(const BoundaryList& ids)
{
    TENG_RemoveTrapIDs(Engine(m_Core), ids);
}

bool TENG_DisplayList::GetBoundariesOutline(const BoundaryList& ids, GRPH_Path& path) const
{
    path.Clear();
    return TENG_BoundariesOutline(Engine(m_Core), ids, path);
}

bool TENG_DisplayList::BoundaryNearestTo(double x, double y, const double rect[4], double searchDistance,
                                         BoundaryList& trapped, BoundaryList* untrapped) const
{
    return TENG_BoundaryNearestTo(Engine(m_Core), x, y, rect, searchDistance, trapped, untrapped);
}

bool TENG_DisplayList::GetBoundariesInRect(const double rect[4], BoundaryList& trapped, BoundaryList* untrapped) const
{
    return TENG_BoundariesInRect(Engine(m_Core), rect, trapped, untrapped);
}

bool TENG_DisplayList::GetSimilarBoundaries(const TPDF_BoundaryID& id, bool allSeparations, BoundaryList* trapped,
                                            BoundaryList* untrapped) const
{
    if (!trapped && !untrapped)
        return false;
    TENG_GetSimilarBoundaries(Engine(m_Core), id, allSeparations, trapped, untrapped);
    return (trapped && !trapped->empty()) || (untrapped && !untrapped->empty());
}
