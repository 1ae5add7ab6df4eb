#pragma once
// iTINF_DisplayListCore: the PDF side of a page display list, shared by all
// copies of one TINF_DisplayList. It records which document and page the
// list stands for, the cached prepared page of the overlay, the object kinds
// found on the page, and the page's screening state: the page screen record
// and two tallies that count how many page objects use each halftone screen
// and each calibration curve (-2 counts the objects without one).
//
// Flags: screening-dirty (the state here is not yet written into the page),
// object-screens-deleted (every object screen was removed while the list
// had no engine; the next build resets the objects), commit-blocked
// (writing this page's screening failed once; never cleared here).

#include <cstdint>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "TINF/TINF_TesselaMemento.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class iTINF_DisplayListCore {
public:
    iTINF_DisplayListCore(const CPDF_Doc& doc, int32_t pageIndex);
    iTINF_DisplayListCore(const iTINF_DisplayListCore&) = delete;
    iTINF_DisplayListCore& operator=(const iTINF_DisplayListCore&) = delete;

    void SetPage(const CPDF_Doc& doc, int32_t pageIndex);
    const CPDF_Doc& GetDoc() const { return m_Doc; }
    int32_t GetPageIndex() const { return m_PageIndex; }
    // The page; the empty page when the document is not valid.
    CPDF_Page GetPageObject() const;

    // The cached prepared page; the empty page when its document is not valid.
    CPDF_Page GetPreparedPage() const;
    void SetPreparedPage(const CPDF_Doc& doc, int32_t pageIndex);
    void ClearPreparedPage();

    uint32_t GetObjectKinds() const { return m_ObjectKinds; }
    void SetObjectKinds(uint32_t kinds) { m_ObjectKinds = kinds; }

    TPDF_PageScreenInfo GetPageScreenInfo() const { return m_PageScreen; }
    void SetPageScreenInfo(const TPDF_PageScreenInfo& record) { m_PageScreen = record; }

    // Empty page screen record; each tally becomes the single entry -2
    // counting objectCount objects.
    void ResetScreenCounts(int32_t objectCount);
    // Empty page screen record; each tally becomes the single entry -2
    // counting every object it counted before.
    void ClearAllScreens();
    // Recounts a tally from the per-object identifiers.
    void SetScreenTally(const std::vector<int32_t>& screens);
    void SetCurveTally(const std::vector<int32_t>& curves);
    // Moves one object's count from the old screen (curve) to the new one
    // where they differ.
    void ChangeObjectScreen(int32_t oldScreen, int32_t oldCurve, int32_t newScreen, int32_t newCurve);
    // The identifiers in use, ascending.
    std::vector<int32_t> GetPageScreens() const;
    std::vector<int32_t> GetPageCalibrationCurves() const;
    const TINF_IdTally& GetScreenTally() const { return m_ScreenTally; }
    const TINF_IdTally& GetCurveTally() const { return m_CurveTally; }

    bool IsDirty() const { return m_Dirty; }
    void SetDirty(bool dirty) { m_Dirty = dirty; }
    bool AreObjectScreensDeleted() const { return m_ObjectScreensDeleted; }
    void SetObjectScreensDeleted(bool deleted) { m_ObjectScreensDeleted = deleted; }
    bool IsCommitBlocked() const { return m_CommitBlocked; }
    void SetCommitBlocked(bool blocked) { m_CommitBlocked = blocked; }

    // Fills the memento with this page's screening state and the engine's
    // per-object lists and screen table.
    void CreateTesselaMemento(TINF_TesselaMemento& memento, const std::vector<int32_t>& screens,
                              const std::vector<int32_t>& curves, const std::vector<int32_t>& screenIndexes,
                              const TENG_PropertyTable& screenTable) const;
    // Takes the memento's page screen record, flag and tallies, logs the
    // tally sizes and marks the screening dirty.
    void RestoreTesselaMemento(const TINF_TesselaMemento& memento);

private:
    CPDF_Doc m_Doc;
    int32_t m_PageIndex = 0;
    uint32_t m_ObjectKinds = 0;
    TPDF_PageScreenInfo m_PageScreen;
    CPDF_Doc m_PreparedDoc;
    int32_t m_PreparedIndex = 0;
    TINF_IdTally m_ScreenTally;
    TINF_IdTally m_CurveTally;
    bool m_Dirty = false;
    bool m_ObjectScreensDeleted = false;
    bool m_CommitBlocked = false;
};
