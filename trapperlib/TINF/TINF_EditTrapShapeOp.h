#pragma once
// TINF_EditTrapShapeOp: gives one trap the shape that the operator drew in
// the trap editor. The trap to edit is the first trap (in boundary order) of
// the selection's group 0; every trap of that group leaves the page and the
// engine's set of trapped boundaries, and the engine makes the edited trap
// anew from the drawn shape and the page elements of its boundary, which it
// writes next to its objects. The page's and document's trapped state, the
// display pages and the selection overlay follow.
//
// Records operation type 7, its time, "NumTrapped" 1 and "NumFailedTrapEdits"
// 0 when the engine made the trap, else 0 and 1; a failed edit still leaves
// the page without the old trap and Execute answers false. Without a trap in
// group 0 nothing changes and Execute answers false with no results. A
// cancel returns false and writes nothing more.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "GRPH/GRPH_Matrix.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_PageReference.h"

class TPDF_DisplayPageReference;
class TPDF_SelectionList;

class TINF_EditTrapShapeOp : public GLOB_StreamReadOperation {
public:
    // shapeFlag goes to the engine unchanged. The path shares the caller's
    // body; the page reference names the page whose elements the new trap is
    // made from. The selection list, the base page reference and the overlay
    // reference are not owned.
    TINF_EditTrapShapeOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                         TPDF_SelectionList* selection, bool shapeFlag, const CPDF_Path& shape,
                         const GRPH_Matrix& matrix, const TPDF_PageReference& pageReference,
                         const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                         const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                         TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings);
    ~TINF_EditTrapShapeOp() override;

    // True when the engine made the edited trap.
    bool Execute(GNRC_AtomDict* results) override;

    // The page work; answers the engine's success.
    bool EditShape();
    // The page's elements (clipping paths left out), each given the trap's
    // mark in place of its object marks, in content order.
    void CollectTrapContent(const TPDF_BoundaryID& boundary, std::vector<CPDE_Element>& elements) const;

private:
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection;
    bool m_ShapeFlag;
    CPDF_Path m_Shape;
    GRPH_Matrix m_Matrix;
    TPDF_PageReference m_PageReference;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    TINF_PageWriteSettings m_Settings;
};
