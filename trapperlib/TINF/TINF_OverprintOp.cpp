#include "TINF/TINF_OverprintOp.h"

#include <algorithm>
#include <iterator>

#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/processor/TPDF_SetOverprint.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

// The parameter set that the page's automatic overprint was made with.
constexpr const char* kOverprintParams = "OVERPRINTPARAMS";

} // namespace

TINF_OverprintOp::TINF_OverprintOp(const std::string& title, const std::wstring& button,
                                   const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list,
                                   int32_t mode, TPDF_SelectionList* selection, const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_Parameters(parameters),
      m_List(list ? *list : TINF_DisplayList()),
      m_Mode(mode),
      m_Selection(selection),
      m_Settings(settings)
{
}

TINF_OverprintOp::~TINF_OverprintOp() = default;

bool TINF_OverprintOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    TPDF_ObjectIDList overprinted;
    int32_t count = 0;
    try {
        frame.StoreTrapperMemento(m_List);
        const CPDF_Page page = m_List.GetDoc().GetPage(static_cast<uint32_t>(m_List.GetPageIndex()));
        SetProgressRange(0.0, 1.0);
        MonitorStreams(page.GetContents());
        const std::unique_ptr<CPDE_ElementParser> parser = m_Settings.MakeParser(page);
        TENG_TrapSettings settings;
        TPDF_MakeTrapSettings(m_List.GetTrappingParameters(), m_Parameters, settings);
        TPDF_ObjectIDList selected;
        if (m_Selection)
            selected = m_Selection->GetObjectIDs(true);
        // Overprint keeps no ink on a page blended in RGB or grey: nothing
        // there is set to overprint.
        int32_t index = -1;
        if (TPDF_PageBlendsInProcessColours(page))
            index = m_Mode == 1 ? parser->AddProcessor(TPDF_OverprintProcessor(settings, true))
                                : parser->AddProcessor(TPDF_OverprintProcessor(settings, selected, true));
        const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
        while (parser->Next()) {
            CPDE_Element element = parser->Current();
            rewriter->ProcessElement(element);
        }
        rewriter->Finish();

        TPDF_OverprintProcessor::QueryOverprinted query;
        if (index >= 0)
            parser->GetProcessors().QueryResult(query, index);
        count = query.count;
        overprinted = query.ids ? query.ids : TPDF_ObjectIDList(new std::vector<int32_t>());
        std::sort(overprinted->begin(), overprinted->end());
        if (count > 0) {
            m_List.SetObjectOverprint(*overprinted, TENG_DisplayList::IDList());
            if (selected)
                UpdateSelectedObjects(*selected, *overprinted);
        }

        const CPDF_Doc doc = m_List.GetDoc();
        const TPDF_PageTrapInfo trapInfo(page);
        TPDF_TrappingInfo info = trapInfo.HasTrappingInfo()
                                     ? trapInfo.GetTrappingInfo()
                                     : TPDF_TrappingInfo(m_List.GetTrappingParameters(), &doc);
        info.SetParameterSet(kOverprintParams, m_Parameters);
        trapInfo.SetTrappingInfo(info);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumSetToOverprint, count);
    frame.Finish(m_Mode == 1 ? 11 : 10);
    if (TINF_OperationResults* run = frame.GetOperationResults())
        run->GetChangedObjects() = overprinted;
    return true;
}

void TINF_OverprintOp::UpdateSelectedObjects(const std::vector<int32_t>& selected,
                                             const std::vector<int32_t>& overprinted)
{
    if (!m_Selection || m_Selection->GetNumObjects() == 0 || overprinted.empty())
        return;
    std::vector<int32_t> both;
    std::set_intersection(selected.begin(), selected.end(), overprinted.begin(), overprinted.end(),
                          std::back_inserter(both));
    for (const int32_t id : both) {
        TSIF_ObjectSpec spec;
        m_List.GetObjectProperties(id, spec);
        spec.SetMode(1);
        m_Selection->SetObjectOpMask(spec);
    }
}
