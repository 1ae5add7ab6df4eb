#pragma once
// TINF_TrapPropsAndOverlayProcessor: a processor in a chain over a page's
// content that draws the selected traps into the selection overlay (see
// TINF_OverlayUtils). It passes every element on unchanged. On the first
// element it prepares the overlay page and draws the selected objects; each
// trap element whose boundary is selected, or is one of the extra
// boundaries, has its properties recorded in the selection (from its trap
// mark) and is then drawn in its own shape in a light grey: a path as
// itself, filled; an image trap as its image; another image as the box of
// its clip; a shading as a grey shading. On Close (a parameter sent to the
// processor's chain index) the selected borders are drawn on top, the
// overlay is saved and the caller's page reference points at it.
//
// With the traps-page flag every trap element of the content is also copied
// into a page of its own, which becomes the display list's prepared page, so
// that later overlays read only the traps.

#include <cstdint>
#include <memory>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TPDF_SharedLists.h"

class CPDE_ContentRewriter;
class TPDF_PageReference;

class TINF_TrapPropsAndOverlayProcessor : public CPDE_ElementProcessorBase {
public:
    // Sent to the processor's chain index once the content is written.
    class Close : public CPDE_ElementProcessorBase::ParameterBase {
    public:
        ~Close() override;
    };

    // The inputs of the parameter-block form.
    struct Parameters {
        TPDF_BoundaryList extraBoundaries;
        const TINF_DisplayList* list = nullptr;
        TPDF_SelectionList* selection = nullptr;
        const CPDF_Doc* overlayDoc = nullptr;
        int32_t overlayPageIndex = 0;
        TPDF_PageReference* reference = nullptr;
        bool trapsPage = false;
        bool groupMode = false;
    };

    TINF_TrapPropsAndOverlayProcessor();
    // The selected traps are the trapped boundaries of every group.
    TINF_TrapPropsAndOverlayProcessor(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                      const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                      TPDF_PageReference* reference, bool trapsPage);
    // In group mode the selected traps are those of the current group (none
    // when it has none); otherwise those of every group.
    explicit TINF_TrapPropsAndOverlayProcessor(const Parameters& parameters);
    ~TINF_TrapPropsAndOverlayProcessor() override;

    void ProcessElement(CPDE_Element& element) override;
    void EndOfContent() override;
    // Shares the lists, handles and pointers; the clone starts without writers.
    CPDE_ElementProcessorBase* Clone() const override;
    void ReceiveParameter(const ParameterBase& parameter) override;

    // The boundary is among the extra boundaries or the selected traps.
    bool IsHighlighted(const TPDF_BoundaryID& boundary) const;
    // A trap around one object (kind 1 or 2) on one side of its boundary:
    // an image element of it is that object's image.
    static bool IsImageTrap(const CPDE_Element& element);

private:
    void Initialise();
    // Stores the trap's properties, from its mark, in the selection.
    void RecordTrapProperties(const CPDE_Element& element, const TPDF_BoundaryID& boundary);
    bool GroupHolds(uint32_t group, const TPDF_BoundaryID& boundary) const;
    void Highlight(const CPDE_Element& element);
    void CloseOverlay();

    TPDF_BoundaryList m_SelectedTraps;
    TPDF_BoundaryList m_ExtraBoundaries;
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection = nullptr;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex = 0;
    TPDF_PageReference* m_Reference = nullptr;
    bool m_TrapsPage = false;
    CPDF_Doc m_TrapsDoc;
    bool m_GroupMode = false;
    std::unique_ptr<CPDE_ContentRewriter> m_OverlayWriter;
    std::unique_ptr<CPDE_ContentRewriter> m_TrapsWriter;
    CPDF_GraphicsState m_HighlightState;
};
