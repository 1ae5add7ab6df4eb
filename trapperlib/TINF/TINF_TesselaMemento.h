#pragma once
// TINF_TesselaMemento: the undo snapshot of a page's screening state: the
// page screen record, whether every object screen was removed while the
// display list had no engine, the per-object screens, calibration curves
// and engine screen indexes in engine object order, the engine's screen
// table, the two tallies of the page core, and a deep copy of the page's
// trap and screening state dictionary.
//
// The page's display list fills it (TINF_DisplayList::CreateTesselaMemento);
// it counts as empty when the page had no state dictionary.

#include <cstdint>
#include <map>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "TENG/core/TENG_PropertyTable.h"
#include "TINF/TINF_BaseMemento.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

// Identifier (screen or calibration curve; -2 none) to the number of page
// objects that use it.
using TINF_IdTally = std::map<int32_t, int32_t>;

class TINF_TesselaMemento : public TINF_BaseMemento {
public:
    TINF_TesselaMemento() = default;
    // Keeps the given state and snapshots the page's state dictionary; an
    // object-layer error passes on.
    TINF_TesselaMemento(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_PageScreenInfo& pageScreen,
                        bool objectScreensDeleted, const std::vector<int32_t>& screens,
                        const std::vector<int32_t>& curves, const std::vector<int32_t>& screenIndexes,
                        const TENG_PropertyTable& screenTable, const TINF_IdTally& screenTally,
                        const TINF_IdTally& curveTally);
    TINF_TesselaMemento(const TINF_TesselaMemento&) = default;
    TINF_TesselaMemento& operator=(const TINF_TesselaMemento&) = default;

    // True when no state dictionary was saved.
    bool IsUnchanged() const override;

    const TPDF_PageScreenInfo& GetPageScreenInfo() const { return m_PageScreen; }
    bool AreObjectScreensDeleted() const { return m_ObjectScreensDeleted; }
    const std::vector<int32_t>& GetObjectScreens() const { return m_Screens; }
    const std::vector<int32_t>& GetObjectCurves() const { return m_Curves; }
    const std::vector<int32_t>& GetObjectScreenIndexes() const { return m_ScreenIndexes; }
    const TENG_PropertyTable& GetScreenTable() const { return m_ScreenTable; }
    const TINF_IdTally& GetScreenTally() const { return m_ScreenTally; }
    const TINF_IdTally& GetCurveTally() const { return m_CurveTally; }
    // A new deep copy of the saved dictionary; the empty object when none.
    GLOB_Object GetTrapInfo() const;

private:
    TPDF_PageScreenInfo m_PageScreen;
    bool m_ObjectScreensDeleted = false;
    std::vector<int32_t> m_Screens;
    std::vector<int32_t> m_Curves;
    std::vector<int32_t> m_ScreenIndexes;
    TENG_PropertyTable m_ScreenTable;
    TINF_IdTally m_ScreenTally;
    TINF_IdTally m_CurveTally;
    GLOB_Object m_TrapInfo;
};
