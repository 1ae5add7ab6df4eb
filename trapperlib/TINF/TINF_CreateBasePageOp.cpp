#include "TINF/TINF_CreateBasePageOp.h"

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"

TINF_CreateBasePageOp::TINF_CreateBasePageOp(const std::string& title, const std::wstring& button,
                                             const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                             TPDF_DisplayPageReference* reference)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_Reference(reference)
{
}

TINF_CreateBasePageOp::~TINF_CreateBasePageOp() = default;

bool TINF_CreateBasePageOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    try {
        const CPDF_Page page = m_List.GetPageObject();
        if (page.GetDict().IsEmpty())
            throw TINF_Exception(TINF_ErrNoPage, "The display list has no page", __FILE__, __LINE__);
        SetProgressRange(0.0, 1.0);
        MonitorStreams(page.GetContents());
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(TINF_BasePageCreator(&m_List, &m_Options, m_Reference, 0));
        parser.ParseAll();
        parser.GetProcessors().SendParameter(TINF_BasePageCreator::Close(), index);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.Finish(1, TINF_OpTypeRule::WhenAbsent);
    return true;
}
