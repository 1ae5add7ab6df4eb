#include "TINF/TINF_ScanForScreenOp.h"

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_AtomDict.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/screen/TPDF_ScreenParser.h"

TINF_ScanForScreenOp::TINF_ScanForScreenOp(const std::string& title, const std::wstring& button,
                                           const TINF_DisplayList* list)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5), m_List(list ? *list : TINF_DisplayList())
{
}

TINF_ScanForScreenOp::~TINF_ScanForScreenOp() = default;

bool TINF_ScanForScreenOp::Execute(GNRC_AtomDict* results)
{
    try {
        SetProgressRange(0.0, 1.0);
        MonitorStreams(m_List.GetPageObject().GetContents());
        const CPDF_Page page = m_List.GetDoc().GetPage(static_cast<uint32_t>(m_List.GetPageIndex()));
        const TPDF_PageTrapInfo info(page);
        const std::vector<std::string> colorants = m_List.GetTrappingParameters().GetColorantNames();
        if (info.HasScreenInfo()) {
            const TPDF_Halftone screen = info.GetPageScreen();
            m_List.SetPageScreenInfo(screen.IsNull() ? TPDF_PageScreenInfo()
                                                     : TPDF_IdentifyPageScreen(screen, colorants));
            return true;
        }
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(TPDF_ScreenParser(colorants));
        while (parser.Next())
            CheckCancel();
        TPDF_ScreenParser::QueryScreenInfo query;
        parser.GetProcessors().QueryResult(query, index);
        info.SetScreenInfo(query.pageScreen, query.objectScreensSeen);
        m_List.SetPageScreenInfo(query.pageScreenInfo);
        if (results) {
            GNRC_Atom unexpected;
            unexpected.SetBoolean(query.unscreenedObjectsOnScreenedPage);
            results->SetAtom(TINF_KeyUnexpectedDefaultHTs, unexpected);
        }
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    return true;
}
