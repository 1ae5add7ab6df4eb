#include "TINF/TINF_SelectionOps.h"

#include <algorithm>

#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"

TINF_SelectionOverlayOp::TINF_SelectionOverlayOp(const std::string& title, const std::wstring& button,
                                                 const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                 const CPDF_Doc* overlayDoc, int32_t overlayPageIndex,
                                                 TPDF_PageReference* reference, int32_t screenMode, bool groupMode)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc ? *overlayDoc : CPDF_Doc()),
      m_OverlayPageIndex(overlayPageIndex),
      m_Reference(reference),
      m_ScreenMode(screenMode),
      m_GroupMode(groupMode)
{
}

TINF_SelectionOverlayOp::~TINF_SelectionOverlayOp() = default;

bool TINF_SelectionOverlayOp::Execute(GNRC_AtomDict* results)
{
    TINF_RequireSelection(m_Selection, __FILE__, __LINE__);
    TINF_ExecuteFrame frame(results);
    if (m_ScreenMode != 0)
        TINF_OverlayUtils::BuildScreenOverlay(m_List, *m_Selection, m_OverlayDoc, m_OverlayPageIndex, m_Reference,
                                              m_GroupMode);
    else
        TINF_OverlayUtils::BuildTrapOverlay(m_List, *m_Selection, nullptr, m_OverlayDoc, m_OverlayPageIndex,
                                            m_Reference, m_GroupMode);
    frame.Finish(3, TINF_OpTypeRule::WhenAbsent);
    return true;
}

TINF_SelectObjectsOp::TINF_SelectObjectsOp(const std::string& title, const std::wstring& button,
                                           const TINF_DisplayList* list, const std::vector<int32_t>& objectIDs,
                                           TPDF_SelectionList* selection, const CPDF_Doc* overlayDoc,
                                           int32_t overlayPageIndex, TPDF_PageReference* reference,
                                           int32_t overlayMode)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_ObjectIDs(objectIDs),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc ? *overlayDoc : CPDF_Doc()),
      m_OverlayPageIndex(overlayPageIndex),
      m_Reference(reference),
      m_OverlayMode(overlayMode)
{
}

TINF_SelectObjectsOp::~TINF_SelectObjectsOp() = default;

bool TINF_SelectObjectsOp::Execute(GNRC_AtomDict* results)
{
    TINF_RequireSelection(m_Selection, __FILE__, __LINE__);
    TINF_ExecuteFrame frame(results);
    int32_t selected = 0;
    int32_t unselected = 0;
    for (const int32_t id : m_ObjectIDs) {
        TSIF_ObjectSpec spec;
        m_List.GetObjectProperties(id, spec);
        if (m_Selection->ToggleObject(spec)) {
            if (selected++ == 0)
                m_Selection->SetSelectedGroup(m_Selection->GetGroupOfObject(spec));
        } else {
            ++unselected;
        }
    }
    if (!m_ObjectIDs.empty() && unselected > 0)
        m_Selection->RemoveEmptyGroups();
    if (m_OverlayMode == 0)
        TINF_OverlayUtils::BuildTrapOverlay(m_List, *m_Selection, nullptr, m_OverlayDoc, m_OverlayPageIndex,
                                            m_Reference, false);
    else if (m_OverlayMode == 1)
        TINF_OverlayUtils::BuildScreenOverlay(m_List, *m_Selection, m_OverlayDoc, m_OverlayPageIndex, m_Reference,
                                              false);
    frame.AddCounter(TINF_KeyNumObjectsSelected, selected);
    frame.AddCounter(TINF_KeyNumUnselected, unselected);
    frame.Finish(12);
    return true;
}

TINF_SelectBoundariesOp::TINF_SelectBoundariesOp(const std::string& title, const std::wstring& button,
                                                 const TINF_DisplayList* list,
                                                 const std::vector<TPDF_BoundaryID>& traps,
                                                 const std::vector<TPDF_BoundaryID>& borders,
                                                 TPDF_SelectionList* selection, const CPDF_Doc* overlayDoc,
                                                 int32_t overlayPageIndex, TPDF_PageReference* reference)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Traps(traps),
      m_Borders(borders),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc ? *overlayDoc : CPDF_Doc()),
      m_OverlayPageIndex(overlayPageIndex),
      m_Reference(reference)
{
}

TINF_SelectBoundariesOp::~TINF_SelectBoundariesOp() = default;

int32_t TINF_SelectBoundariesOp::Toggle(const std::vector<TPDF_BoundaryID>& boundaries, bool trapped,
                                        bool& firstSelected, int32_t& unselected,
                                        std::vector<TPDF_BoundaryID>* collected)
{
    int32_t selected = 0;
    for (const TPDF_BoundaryID& boundary : boundaries) {
        // The colours of the two sides; a trap is also keyed by the image
        // objects on its sides and shown in the colours its trap takes.
        TPDF_TintList keyA;
        TPDF_TintList keyB;
        m_List.GetBoundaryColours(boundary, keyA, keyB, false);
        bool added = false;
        uint32_t group = 0;
        if (trapped) {
            const std::vector<int32_t> images = TINF_OverlayUtils::GetBoundaryImageObjects(m_List, boundary);
            TPDF_TintList sideA;
            TPDF_TintList sideB;
            m_List.GetBoundaryColours(boundary, sideA, sideB, true);
            added = m_Selection->ToggleTrappedBoundary(boundary, images, keyA, keyB, sideA, sideB);
            if (added && !firstSelected)
                group = m_Selection->GetGroupOfTrappedBoundary(images, keyA, keyB);
        } else {
            added = m_Selection->ToggleBoundary(boundary, keyA, keyB);
            if (added && !firstSelected)
                group = m_Selection->GetGroupOfBoundary(keyA, keyB);
        }
        if (!added) {
            ++unselected;
            continue;
        }
        ++selected;
        if (collected)
            collected->push_back(boundary);
        if (!firstSelected) {
            m_Selection->SetSelectedGroup(group);
            firstSelected = true;
        }
    }
    return selected;
}

bool TINF_SelectBoundariesOp::Execute(GNRC_AtomDict* results)
{
    TINF_RequireSelection(m_Selection, __FILE__, __LINE__);
    TINF_ExecuteFrame frame(results);
    bool firstSelected = false;
    int32_t unselected = 0;
    const int32_t borders = Toggle(m_Borders, false, firstSelected, unselected, nullptr);
    TENG_DisplayList::BoundaryList collected;
    const int32_t traps = Toggle(m_Traps, true, firstSelected, unselected, &collected);
    std::sort(collected.begin(), collected.end());
    if (unselected > 0)
        m_Selection->RemoveEmptyGroups();
    TINF_OverlayUtils::BuildTrapOverlay(m_List, *m_Selection, &collected, m_OverlayDoc, m_OverlayPageIndex,
                                        m_Reference, false);
    frame.AddCounter(TINF_KeyNumTrapsSelected, traps);
    frame.AddCounter(TINF_KeyNumBordersSelected, borders);
    frame.AddCounter(TINF_KeyNumUnselected, unselected);
    frame.Finish(13);
    return true;
}
