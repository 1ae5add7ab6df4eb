#include "TPDF/display/TPDF_DisplayPageReference.h"

#include "TPDF/TPDF_PageSerial.h"

TPDF_DisplayPageReference::TPDF_DisplayPageReference(const CPDF_Doc& doc, int32_t pageIndex,
                                                     const TPDF_DisplayOptions& options)
    : m_Doc(doc), m_PageIndex(pageIndex), m_Serial(TPDF_TakeSerialNumber()), m_Options(options)
{
}

TPDF_DisplayPageReference::TPDF_DisplayPageReference(const CPDF_Doc& doc, int32_t pageIndex,
                                                     const TPDF_DisplayOptions& options,
                                                     const TPDF_PageReference& source)
    : m_Doc(doc), m_PageIndex(pageIndex), m_Serial(TPDF_TakeSerialNumber()), m_Options(options), m_Source(source)
{
}

bool TPDF_DisplayPageReference::IsValid() const
{
    return TPDF_IsValidPageReference(m_Doc, m_PageIndex, m_Serial);
}

CPDF_Page TPDF_DisplayPageReference::GetPageObject() const
{
    return IsValid() ? m_Doc.GetPage(static_cast<uint32_t>(m_PageIndex)) : CPDF_Page();
}
