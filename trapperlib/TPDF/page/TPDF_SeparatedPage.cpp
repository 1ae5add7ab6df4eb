#include "TPDF/page/TPDF_SeparatedPage.h"

#include "TPDF/TPDF_Exception.h"
#include "TPDF/TPDF_PageSerial.h"

TPDF_SeparatedPage::TPDF_SeparatedPage(const CSEP_SepJobContext& job, const std::vector<CPDF_Color>& plateColors)
    : m_Serial(TPDF_TakeSerialNumber()), m_Job(job), m_PlateColors(plateColors)
{
}

TPDF_SeparatedPage::TPDF_SeparatedPage(const CSEP_SepJobContext& job, const std::vector<CPDF_Color>& plateColors,
                                       const TPDF_PageReference& source)
    : m_Serial(TPDF_TakeSerialNumber()), m_Job(job), m_PlateColors(plateColors), m_Source(source)
{
}

CPDF_Doc TPDF_SeparatedPage::GetTargetDoc() const
{
    return m_Job.GetTargetDoc();
}

uint32_t TPDF_SeparatedPage::GetPlateCount() const
{
    return m_Job.GetNumColorants();
}

std::vector<std::string> TPDF_SeparatedPage::GetColorantNames() const
{
    return m_Job.GetColorantNames();
}

std::string TPDF_SeparatedPage::GetColorantName(uint32_t index) const
{
    return m_Job.GetColorantName(index);
}

int32_t TPDF_SeparatedPage::GetColorantIndex(const std::string& name) const
{
    const uint32_t count = m_Job.GetNumColorants();
    for (uint32_t i = 0; i < count; ++i)
        if (m_Job.GetColorantName(i) == name)
            return static_cast<int32_t>(i);
    throw TPDF_Exception(TPDF_ErrInvalidColorant, "Invalid colorant: " + name, "TPDF_SeparatedPage", __LINE__);
}

CPDF_Color TPDF_SeparatedPage::GetPlateColor(uint32_t index) const
{
    return m_PlateColors[index];
}

CPDF_Page TPDF_SeparatedPage::GetPlatePage(uint32_t index) const
{
    return m_Job.GetTargetDoc().GetPage(index);
}
