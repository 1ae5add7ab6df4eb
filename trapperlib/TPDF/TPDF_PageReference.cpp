#include "TPDF/TPDF_PageReference.h"

#include "TPDF/TPDF_PageSerial.h"

bool TPDF_IsValidPageReference(const CPDF_Doc& doc, int32_t pageIndex, int32_t serial)
{
    if (pageIndex == -1 || serial == 0 || !doc.IsValid() || !doc.IsOpen())
        return false;
    // Unsigned, so that every negative index fails here too.
    return static_cast<uint32_t>(pageIndex) < doc.GetPageCount();
}

TPDF_PageReference::TPDF_PageReference(const CPDF_Doc& doc, int32_t pageIndex)
    : m_Doc(doc), m_PageIndex(pageIndex), m_Serial(TPDF_TakeSerialNumber())
{
}

bool TPDF_PageReference::IsValid() const
{
    return TPDF_IsValidPageReference(m_Doc, m_PageIndex, m_Serial);
}

CPDF_Page TPDF_PageReference::GetPageObject() const
{
    return IsValid() ? m_Doc.GetPage(static_cast<uint32_t>(m_PageIndex)) : CPDF_Page();
}
