#include "TINF/TINF_SeparatePageOp.h"

#include <algorithm>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/page/TPDF_SeparatedPage.h"

namespace {

// The process plates' own colours, when the caller gives none.
bool ProcessColor(const std::string& name, CPDF_Color& color)
{
    static const char* const kNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int k = 0; k < 4; ++k)
        if (name == kNames[k]) {
            std::vector<double> values(4, 0.0);
            values[static_cast<std::size_t>(k)] = 1.0;
            color = CPDF_Color(values);
            return true;
        }
    return false;
}

} // namespace

TINF_SeparatePageOp::TINF_SeparatePageOp(const std::string& title, const std::wstring& button,
                                         TPDF_PageReference* source, const std::vector<std::string>& colorantNames,
                                         const std::vector<CPDF_Color>& colorantColors, int32_t useViewAlternates,
                                         TPDF_SeparatedPage* result, int32_t useTempFiles)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_Source(source),
      m_ColorantNames(colorantNames),
      m_ColorantColors(colorantColors),
      m_Result(result)
{
    m_Job.SetUseTempFiles(useTempFiles != 0 ? 1 : 0);
    m_Job.SetUncompressed(1);
    m_Job.SetSkipMarkedContent(1);
    m_Job.SetUseViewAlternates(useViewAlternates != 0 ? 1 : 0);
}

TINF_SeparatePageOp::~TINF_SeparatePageOp() = default;

void TINF_SeparatePageOp::SetCancelCallback(GNRC_CancelCallback* callback, double interval)
{
    GNRC_OperationCore::SetCancelCallback(callback, interval);
    m_Job.SetProgressCallback(callback, interval);
}

std::vector<CPDF_Color> TINF_SeparatePageOp::GetPlateColors() const
{
    std::vector<CPDF_Color> colors;
    for (uint32_t i = 0; i < m_Job.GetNumColorants(); ++i) {
        const std::string name = m_Job.GetColorantName(i);
        const auto found = std::find(m_ColorantNames.begin(), m_ColorantNames.end(), name);
        const std::size_t index = static_cast<std::size_t>(found - m_ColorantNames.begin());
        CPDF_Color color;
        if (found != m_ColorantNames.end() && index < m_ColorantColors.size())
            color = m_ColorantColors[index];
        else if (!ProcessColor(name, color))
            throw TINF_Exception(TINF_ErrInvalidColorant, "Invalid colorant: " + name, __FILE__, __LINE__);
        colors.push_back(color);
    }
    return colors;
}

bool TINF_SeparatePageOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    CPDF_Doc target = CPDF_NewPDFLDoc();
    target.Create();
    m_Job.Init(target, m_ColorantNames);
    const std::vector<CPDF_Color> colors = GetPlateColors();
    {
        CSEP_PDFSeparator separator;
        separator.SetJobContext(m_Job);
        std::vector<GLOB_Object> plates;
        try {
            separator.Separate(m_Source->GetPageObject(), static_cast<int32_t>(target.GetPageCount()), plates);
        } catch (const GLIB_Exception& e) {
            SetCancelCallback(nullptr, 0.0);
            if (TINF_ExecuteFrame::IsCancel(e))
                return false;
            throw;
        }
    }
    target.Save(0, 1);
    *m_Result = TPDF_SeparatedPage(m_Job, colors, *m_Source);
    SetCancelCallback(nullptr, 0.0);
    frame.Finish(4, TINF_OpTypeRule::WhenAbsent);
    return true;
}
