#pragma once
// TPDF_SeparatedPage: a composite page separated into one page per plate,
// as the separation viewer works with it: the separation job (whose target
// document holds plate i as page i and whose colorant names name the plates
// in that order), the colour each plate is shown in, and a reference to the
// composite page. A value: copies share the job and the colour bodies and
// keep the serial number, which comes from the counter the page references
// use.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "TPDF/TPDF_PageReference.h"

class TPDF_SeparatedPage {
public:
    // Serial 0, a fresh job of its own, no plate colours, no source.
    TPDF_SeparatedPage() = default;
    TPDF_SeparatedPage(const CSEP_SepJobContext& job, const std::vector<CPDF_Color>& plateColors);
    TPDF_SeparatedPage(const CSEP_SepJobContext& job, const std::vector<CPDF_Color>& plateColors,
                       const TPDF_PageReference& source);

    // The serial number is not 0; the job and document are not looked at.
    bool IsValid() const { return m_Serial != 0; }
    int32_t GetSerial() const { return m_Serial; }
    const CSEP_SepJobContext& GetJob() const { return m_Job; }
    const TPDF_PageReference& GetSource() const { return m_Source; }

    CPDF_Doc GetTargetDoc() const;
    uint32_t GetPlateCount() const;
    std::vector<std::string> GetColorantNames() const;
    // The index must be below GetPlateCount.
    std::string GetColorantName(uint32_t index) const;
    // The first plate whose name equals the name byte for byte; throws
    // TPDF_Exception 1200001 "Invalid colorant: <name>" when none does.
    int32_t GetColorantIndex(const std::string& name) const;
    // The index must be below the number of plate colours.
    CPDF_Color GetPlateColor(uint32_t index) const;
    // The target document's page of that index.
    CPDF_Page GetPlatePage(uint32_t index) const;

private:
    int32_t m_Serial = 0;
    CSEP_SepJobContext m_Job;
    std::vector<CPDF_Color> m_PlateColors;
    TPDF_PageReference m_Source;
};
