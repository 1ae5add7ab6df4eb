#pragma once
// TINF_DisplayList: the trap engine's display list of one PDF page as the
// trapping operations and the trapping plug-in see it. The engine handle
// (the base) holds the engine's state for the page; this class adds the PDF
// side in a shared page core (iTINF_DisplayListCore): the document and page
// the list stands for, the page's screening state, the cached prepared page
// of the overlay, and the undo mementos of the page.
//
// Copies share both cores, so every copy sees one page state; operations
// take copies of the plug-in's list. Every call that changes the engine's
// traps or selection goes through this class and first drops the cached
// prepared page, which was drawn from the old state.
//
// The engine's page box is the page's media box intersected with its crop
// box and its bleed box. New trapping details reach a built engine in place
// only while the bitmap mode and the colorant names (in order) stay the
// same; otherwise the engine is set up anew and must be built again.
//
// Engine work on a list whose engine is not built, and page state on a list
// without a page, are refused with TINF_Exception (1222003, 1222001).

#include <cstdint>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "TENG/TENG_DisplayList.h"
#include "TINF/TINF_TesselaMemento.h"
#include "TINF/TINF_TrapperMemento.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class CPDE_ContentRewriter;
class CPDE_Element;
class CPDF_Path;
class GRPH_Matrix;
class TPDF_TrapMark;
class TPDF_TrappingParameters;
class iTENG_DisplayListCore;
class iTINF_DisplayListCore;

class TINF_DisplayList : public TENG_DisplayList {
public:
    // No engine, no page.
    TINF_DisplayList();
    // The list of one page, its engine not built yet. Throws 1128005 when
    // the page has no media box.
    TINF_DisplayList(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_ColorantDetails& details, int32_t bitmapMode,
                     double complexBitmapTimeout);
    TINF_DisplayList(const TINF_DisplayList& other);
    TINF_DisplayList& operator=(const TINF_DisplayList& other);
    ~TINF_DisplayList() override;

    // The engine's page box of a page: media box, cut by the crop box, then
    // by the bleed box (x0, y0, x1, y1); boxes without common area give an
    // empty box.
    static void ComputePageBox(const CPDF_Page& page, double box[4]);

    // True without a page core or without an engine core.
    bool IsNull() const override;
    // These drop the prepared page, then do the engine's work.
    void SetObjectOverprint(const IDList& overprint, const IDList& knockout) override;
    void ClearTrapIDs() override;
    void RemoveTrapIDs(const BoundaryList& ids) override;
    // The build without a forced screen reset (see the three-argument form).
    void Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback) override;
    // New details with the current bitmap mode and timeout.
    void SetTrappingParameters(const TPDF_ColorantDetails& details) override;

    // Page access; neutral values without a page core.
    CPDF_Page GetPageObject() const;
    CPDF_Doc GetDoc() const;
    int32_t GetPageIndex() const;
    CPDF_Page GetPreparedPage() const;
    void SetPreparedPage(const CPDF_Doc& doc, int32_t pageIndex);
    // The number of colorants of the engine's trapping details.
    int32_t GetColorantCount() const;

    // Flags of the page's screening state.
    bool IsDirty() const;
    void ClearDirty();
    void MarkDirty();
    bool AreObjectScreensDeleted() const;
    bool IsCommitBlocked() const;
    void SetCommitBlocked(int32_t blocked);

    // Engine work. Build analyses the page's elements; when resetScreens or
    // the object-screens-deleted flag is set, every object's screen and
    // curve then become none and the tallies count them so; the screening
    // is clean afterwards. The others drop the prepared page first and
    // answer the engine's result: traps made, failed edits, edit success.
    void Build(CPDE_ElementParser* source, bool resetScreens, GNRC_CancelCallback* callback);
    int32_t TrapPage(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                     GNRC_CancelCallback* callback);
    int32_t TrapSelection(const TPDF_TrappingParameters& parameters, const BoundaryList& selected,
                          CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback);
    void WriteTraps(const std::vector<TPDF_TrapMark>& records, CPDE_ContentRewriter& sink,
                    GNRC_CancelCallback* callback);
    int32_t ApplyTrapEdits(const std::vector<TPDF_TrapMark>& newRecords, const std::vector<TPDF_TrapMark>& editedRecords,
                           const std::vector<std::vector<CPDE_Element>>& trapElements, CPDE_ContentRewriter& sink,
                           GNRC_CancelCallback* callback);
    bool EditTrapShape(bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                       const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& sink,
                       GNRC_CancelCallback* callback);
    int32_t KeepAway(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                     GNRC_CancelCallback* callback);
    // The engine's debug command reader; the prepared page stays.
    void DebugInternal(const char* command, CPDE_Element& out);

    // New trapping details, bitmap mode and timeout (see the class note).
    void SetTrappingParameters(const TPDF_ColorantDetails& details, int32_t bitmapMode, double complexBitmapTimeout);

    // Object kinds (bits over the engine's nine kinds) and screens.
    void UpdateObjectKinds();
    void SetObjectKinds(uint32_t kinds);
    // The stored kinds; the one-argument form asks the engine.
    uint32_t GetObjectKinds() const;
    using TENG_DisplayList::GetObjectKinds;
    TPDF_PageScreenInfo GetPageScreenInfo() const;
    void SetPageScreenInfo(const TPDF_PageScreenInfo& record);
    // Stores the record; a changed record or deleted object screens make
    // the screening dirty. With an engine the tallies are counted anew from
    // the objects' screens and curves.
    void UpdatePageScreens(const TPDF_PageScreenInfo& record);
    std::vector<int32_t> GetPageScreens() const;
    std::vector<int32_t> GetPageCalibrationCurves() const;
    // Whether the page uses any screening.
    bool HasScreens() const;
    // Gives one object a screen (with its screen data) and a curve; the
    // tallies follow. Needs an engine.
    void SetObjectScreen(int32_t objectId, int32_t screen, int32_t curve, const std::vector<int32_t>& screenData);
    // Removes every object screen and the page screen; without an engine
    // the objects are reset by the next build.
    void ClearAllScreens();
    // The engine's objects of the kinds that carry screens, in engine order.
    std::vector<int32_t> GetScreenObjectIDs() const;

    // Undo mementos; they need a page core.
    TINF_TrapperMemento CreateTrapperMemento() const;
    // Points the list at the memento's page, puts back its contents,
    // resources and trap information, and sets the engine up anew with the
    // saved details (it must be built again). An empty memento changes
    // nothing.
    void RestoreTrapperMemento(const TINF_TrapperMemento& memento);
    TINF_TesselaMemento CreateTesselaMemento() const;
    // Gives a built engine back the saved object screens, then takes the
    // saved screening state; the screening is dirty afterwards.
    void RestoreTesselaMemento(const TINF_TesselaMemento& memento);

private:
    iTINF_DisplayListCore& PageCore() const;
    // The engine core; 1222003 without one, or (needBuilt) without a built engine.
    iTENG_DisplayListCore& EngineCore(bool needBuilt) const;
    void ClearPreparedPage();

    TMPL_ReferenceCountPointer<iTINF_DisplayListCore> m_PageCore;
};
