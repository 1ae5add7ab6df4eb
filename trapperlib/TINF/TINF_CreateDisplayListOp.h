#pragma once
// TINF_CreateDisplayListOp: turns a page's content into the trap engine's
// display list. The page is parsed into elements that pass a blend
// detector, flattening, automatic overprint (with a trapping parameter set
// only) and a processor that gives every page object its object mark while
// writing the page back; the engine is built from the same elements. A page
// that already carries traps is not marked again: its marks are verified in
// a first pass and repaired in the building pass when needed. On the way the
// page's fonts are embedded, the display pages are made when a reference is
// given, and the page records whether complex bitmaps were met.
//
// Records operation type 2, its time and "NumSetToOverprint". With a
// trapping parameter set, the first page-changing operation of a run stores
// the undo memento. A cancel returns false and writes nothing more, except
// the page's complex-bitmap flag from the results' "ComplexBitmaps".

#include <cstdint>
#include <optional>
#include <string>

#include "CPDE/CPDE_ElementPredicateBase.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class CPDE_ElementParser;
class TPDF_DisplayPageReference;

// Keeps paths filled with a tiling pattern whole, telling the operator
// (user message 1222004) that they stay untrapped.
class DontTrapPattern : public CPDE_ElementPredicateBase {
public:
    bool ShouldFlatten(const CPDE_Element& element) override;
    CPDE_ElementPredicateBase* Clone() const override;
};

class TINF_CreateDisplayListOp : public GLOB_StreamReadOperation {
public:
    // The create-display-list and keep-away commands: no parameter set; the
    // display pages go to the reference when one is given; flagWord 1 while
    // the screening tool is active.
    TINF_CreateDisplayListOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                             const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                             const TINF_PageWriteSettings& settings, int32_t flagWord);
    // The trap commands.
    TINF_CreateDisplayListOp(const std::string& title, const std::wstring& button,
                             const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list,
                             const TINF_PageWriteSettings& settings);
    ~TINF_CreateDisplayListOp() override;

    // True when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

    // Adds the automatic-overprint processor to the parser's chain (with a
    // parameter set only, and not on a page blended in RGB or grey); its
    // chain index, or -1.
    int32_t AddOverprintProcessor(CPDE_ElementParser& parser) const;

private:
    // Predicates and the processors before the marking one.
    void SetUpParser(CPDE_ElementParser& parser, int32_t textGrouping, bool trapTilingPatterns) const;
    static void TakeComplexBitmaps(const GNRC_AtomDict* results, const CPDF_Page& page);

    std::optional<TPDF_TrappingParameters> m_Parameters;
    TINF_DisplayList m_List;
    TPDF_DisplayPageReference* m_BasePage = nullptr;
    TPDF_DisplayOptions m_Options;
    TINF_PageWriteSettings m_Settings;
    bool m_Screening = false;
};
