#pragma once
// The operations of the trap editor's selection: redrawing the selection
// overlay, toggling objects and toggling traps and borders. Each rebuilds
// the overlay page afterwards (TINF_OverlayUtils), which sets the caller's
// page reference last, so that a failure leaves it on the earlier page.
// None of them catches anything; results are written only on success.
// Given no selection list, each refuses with TINF_Exception 1222005.
//
//   TINF_SelectionOverlayOp   type 3, written only while the results hold none
//   TINF_SelectObjectsOp      type 12, "NumObjectsSelected", "NumUnselected"
//   TINF_SelectBoundariesOp   type 13, "NumTrapsSelected", "NumBordersSelected",
//                             "NumUnselected"

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/TPDF_BoundaryID.h"

class TPDF_PageReference;
class TPDF_SelectionList;

// Redraws the overlay from the selection as it is: by screens in screen
// mode, else the selected objects, traps and borders.
class TINF_SelectionOverlayOp : public GNRC_OperationCore {
public:
    TINF_SelectionOverlayOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                            TPDF_SelectionList* selection, const CPDF_Doc* overlayDoc, int32_t overlayPageIndex,
                            TPDF_PageReference* reference, int32_t screenMode, bool groupMode);
    ~TINF_SelectionOverlayOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_Reference;
    int32_t m_ScreenMode;
    bool m_GroupMode;
};

// Toggles each object in the selection; the group of the first object that
// becomes selected is made current, and groups left empty go. The overlay
// is then drawn as the trap overlay (mode 0), the screen overlay (1) or not
// at all (any other mode).
class TINF_SelectObjectsOp : public GNRC_OperationCore {
public:
    TINF_SelectObjectsOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                         const std::vector<int32_t>& objectIDs, TPDF_SelectionList* selection,
                         const CPDF_Doc* overlayDoc, int32_t overlayPageIndex, TPDF_PageReference* reference,
                         int32_t overlayMode);
    ~TINF_SelectObjectsOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    std::vector<int32_t> m_ObjectIDs;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_Reference;
    int32_t m_OverlayMode;
};

// Toggles the borders (plain boundaries), then the traps (trapped
// boundaries, with the image objects on their sides); the group of the
// first boundary that becomes selected is made current. The overlay shows
// the traps just selected even before the selection lists them.
class TINF_SelectBoundariesOp : public GNRC_OperationCore {
public:
    TINF_SelectBoundariesOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                            const std::vector<TPDF_BoundaryID>& traps, const std::vector<TPDF_BoundaryID>& borders,
                            TPDF_SelectionList* selection, const CPDF_Doc* overlayDoc, int32_t overlayPageIndex,
                            TPDF_PageReference* reference);
    ~TINF_SelectBoundariesOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    // Toggles each boundary; answers the number selected and adds to the
    // unselected count. Selected traps go to collected when given.
    int32_t Toggle(const std::vector<TPDF_BoundaryID>& boundaries, bool trapped, bool& firstSelected,
                   int32_t& unselected, std::vector<TPDF_BoundaryID>* collected);

    TINF_DisplayList m_List;
    std::vector<TPDF_BoundaryID> m_Traps;
    std::vector<TPDF_BoundaryID> m_Borders;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_Reference;
};
