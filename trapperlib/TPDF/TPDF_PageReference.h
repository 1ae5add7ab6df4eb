#pragma once
// TPDF_PageReference: one page of one document as a small value: the
// document handle (shared, counted), the zero-based page index and a serial
// number. A reference made from a document and an index takes a new serial
// number; copies keep it. Two references denote the same page state exactly
// when their serial numbers are equal.

#include <cstdint>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"

class TPDF_PageReference {
public:
    // No document, page -1, serial 0.
    TPDF_PageReference() = default;
    TPDF_PageReference(const CPDF_Doc& doc, int32_t pageIndex);

    // The index is not -1, the serial not 0, the document open and the
    // index (taken unsigned) below its page count.
    bool IsValid() const;
    // The page when valid, else an empty page.
    CPDF_Page GetPageObject() const;

    const CPDF_Doc& GetDoc() const { return m_Doc; }
    int32_t GetPageIndex() const { return m_PageIndex; }
    int32_t GetSerial() const { return m_Serial; }

private:
    CPDF_Doc m_Doc;
    int32_t m_PageIndex = -1;
    int32_t m_Serial = 0;
};

// The shared test of both reference types.
bool TPDF_IsValidPageReference(const CPDF_Doc& doc, int32_t pageIndex, int32_t serial);
