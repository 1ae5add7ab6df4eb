// The plug-in object's answers to the trap editor's page view: what lies under
// a page point, the nearest boundary, what the selection allows, the colorant
// colours, and the screening properties of the page.

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/TRPR_Utils.h"

namespace
{
// The search distance of a click at 100%, without a page view; the page
// view divides it by its magnification.
constexpr double kSelectionDistance = 50.0;
}  // namespace

void TRPR_Plugin::QueryViewGeometry(double visibleRect[4], double& selectionDistance) const
{
    double box[4] = {0, 0, 0, 0};
    if (!m_DisplayList.GetPageObject().GetDict().IsEmpty())
        TINF_DisplayList::ComputePageBox(m_DisplayList.GetPageObject(), box);
    for (int i = 0; i < 4; ++i)
        visibleRect[i] = box[i];
    selectionDistance = kSelectionDistance;
    if (!m_TrapEditor)
        return;
    if (const TRPR_PageViewItem* view = m_TrapEditor->GetPageView())
        selectionDistance = view->GetSelectionDistance();
    GRPH_Rect visible = m_TrapEditor->GetVisiblePageRect();
    if (visible.x1 > visible.x0 && visible.y1 > visible.y0)
    {
        visibleRect[0] = visible.x0;
        visibleRect[1] = visible.y0;
        visibleRect[2] = visible.x1;
        visibleRect[3] = visible.y1;
    }
}

bool TRPR_Plugin::IsOnBoundPage(double x, double y) const
{
    if (m_DisplayList.GetPageObject().GetDict().IsEmpty())
        return false;
    double box[4];
    TINF_DisplayList::ComputePageBox(m_DisplayList.GetPageObject(), box);
    return x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3];
}

bool TRPR_Plugin::EnsureEngine()
{
    return m_DisplayList.HasEngine() || (PreparePageForOperation() && m_DisplayList.HasEngine());
}

void TRPR_Plugin::GetObjectsAtXY(const double& x, const double& y, bool includeUnselectable,
                                 std::vector<TSIF_ObjectSpec>& objects)
{
    objects.clear();
    try
    {
        // A point off the page has nothing under it, whatever lies near.
        if (!EnsureEngine() || !IsOnBoundPage(x, y))
            return;
        TENG_DisplayList::IDList ids;
        m_DisplayList.GetObjectsAtPoint(x, y, includeUnselectable, ids);
        objects.resize(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            m_DisplayList.GetObjectProperties(ids[i], objects[i]);
    }
    catch (const GLIB_Exception& e)
    {
        // The page is bound on the way (EnsureEngine): its failure reads as the binding's.
        ReportFailure(e);
        RecoverAfterFailure(-1);
    }
}

bool TRPR_Plugin::GetBoundaryAtXY(const double& x, const double& y, std::vector<TPDF_BoundaryID>& traps,
                                  std::vector<TPDF_BoundaryID>& borders, std::vector<int32_t>& firstSide,
                                  std::vector<int32_t>& secondSide)
{
    bool found = false;
    try
    {
        if (!EnsureEngine() || !IsOnBoundPage(x, y))
            return false;
        double rect[4];
        double distance = kSelectionDistance;
        QueryViewGeometry(rect, distance);
        found = m_DisplayList.BoundaryNearestTo(x, y, rect, distance, traps, &borders);
        if (found)
        {
            const TPDF_BoundaryID& boundary = !traps.empty() ? traps.front() : borders.front();
            boundary.GetSides(&firstSide, &secondSide);
        }
    }
    catch (const GLIB_Exception& e)
    {
        // The page is bound on the way (EnsureEngine): its failure reads as the binding's.
        ReportFailure(e);
        RecoverAfterFailure(-1);
    }
    return found;
}

void TRPR_Plugin::QuerySelectionAtXY(bool& hasTraps, bool& hasBorders, bool& hasOneSidedGroup)
{
    hasTraps = hasBorders = hasOneSidedGroup = false;
    if (!EnsureEngine())
        return;
    TPDF_ObjectIDList ids = m_Selection.GetObjectIDs(true);
    if (!ids.get() || ids->empty())
        return;
    TENG_DisplayList::BoundaryList trapped;
    TENG_DisplayList::BoundaryList untrapped;
    m_DisplayList.GetObjectsHighlight(*ids, trapped, &untrapped);
    hasTraps = !trapped.empty();
    hasBorders = !untrapped.empty();
    hasOneSidedGroup = !IsScreeningMode() && TRPR_SelectionHasOneSidedGroup(m_Selection);
}

std::vector<CPDF_Color> TRPR_Plugin::GetColorantColors() const { return m_ColorantColors; }

void TRPR_Plugin::SetObjectKinds(uint32_t kinds) { m_DisplayList.SetObjectKinds(kinds); }

std::vector<int32_t> TRPR_Plugin::GetCalibrationCurves() const { return m_DisplayList.GetPageCalibrationCurves(); }

std::vector<int32_t> TRPR_Plugin::GetScreens() const { return m_DisplayList.GetPageScreens(); }

TPDF_PageScreenInfo TRPR_Plugin::GetPageScreenInfo() const { return m_DisplayList.GetPageScreenInfo(); }

uint32_t TRPR_Plugin::GetObjectKinds() const { return m_DisplayList.GetObjectKinds(); }
