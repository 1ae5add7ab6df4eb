#pragma once
// TPDF_DisplayPageReference: a reference to a page made for display (a base
// page or an overlay): its own document, index and serial number, the
// display options it was made with, and a reference to the page it was made
// from, whose serial number is kept as given. Validity and the page object
// are those of the reference's own page, never of the source.

#include <cstdint>

#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_PageReference.h"

class TPDF_DisplayPageReference {
public:
    TPDF_DisplayPageReference() = default;
    TPDF_DisplayPageReference(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_DisplayOptions& options);
    TPDF_DisplayPageReference(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_DisplayOptions& options,
                              const TPDF_PageReference& source);

    bool IsValid() const;
    CPDF_Page GetPageObject() const;

    const CPDF_Doc& GetDoc() const { return m_Doc; }
    int32_t GetPageIndex() const { return m_PageIndex; }
    int32_t GetSerial() const { return m_Serial; }
    const TPDF_DisplayOptions& GetOptions() const { return m_Options; }
    const TPDF_PageReference& GetSource() const { return m_Source; }

private:
    CPDF_Doc m_Doc;
    int32_t m_PageIndex = -1;
    int32_t m_Serial = 0;
    TPDF_DisplayOptions m_Options;
    TPDF_PageReference m_Source;
};
