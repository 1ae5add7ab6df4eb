#include "TINF/TINF_CommitScreeningOp.h"

#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/screen/TPDF_ScreenProcessor.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

// An object whose screen the commit leaves alone.
constexpr int32_t kScreenLeftOut = -1;

} // namespace

TINF_CommitScreeningOp::TINF_CommitScreeningOp(const std::string& title, const std::wstring& button,
                                               const TINF_DisplayList* list, const TPDF_ObjectKeyMaker& keyMaker,
                                               const TPDF_DisplayOptions* options,
                                               TPDF_DisplayPageReference* basePage,
                                               const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_KeyMaker(keyMaker ? keyMaker : TPDF_GetBaseKeyMaker()),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_Settings(settings)
{
}

TINF_CommitScreeningOp::~TINF_CommitScreeningOp() = default;

void TINF_CommitScreeningOp::CollectScreenedObjects(TPDF_ObjectIDList& objects, TPDF_SelectionList& selection) const
{
    objects = TPDF_ObjectIDList(new std::vector<int32_t>());
    if (m_List.HasEngine())
        *objects = m_List.GetScreenObjectIDs();
    selection = TPDF_SelectionList(m_List.IsNull() ? 0 : m_List.GetColorantCount(), m_KeyMaker);
    for (const int32_t id : *objects) {
        TSIF_ObjectSpec spec;
        m_List.GetObjectProperties(id, spec);
        if (spec.GetScreenID() != kScreenLeftOut)
            selection.ToggleObject(spec);
    }
    selection.MarkAllObjectsModified();
    if (selection.GetNumGroups() > 0)
        selection.SetSelectedGroup(0);
}

bool TINF_CommitScreeningOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    try {
        SetProgressRange(0.0, 1.0);
        MonitorStreams(m_List.GetPageObject().GetContents());
        const CPDF_Doc doc = m_List.GetDoc();
        const CPDF_Page page = doc.GetPage(static_cast<uint32_t>(m_List.GetPageIndex()));
        const std::vector<std::string> colorants = m_List.GetTrappingParameters().GetColorantNames();
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);

        // Object screens count as deleted also on a page that another
        // trapper's saved contents put back.
        const bool screensDeleted = m_List.AreObjectScreensDeleted() || TPDF_HdagTools(page).IsTrapped();
        TPDF_ObjectIDList objects;
        TPDF_SelectionList screened;
        CollectScreenedObjects(objects, screened);
        const int32_t screenIndex = parser.AddProcessor(TPDF_ScreenProcessor(
            doc, page, rewriter.get(), m_List.GetPageScreenInfo(), objects, screened, colorants, screensDeleted));
        const int32_t baseIndex =
            m_BasePage ? parser.AddProcessor(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1)) : -1;

        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WritePageScreen(), screenIndex);
        while (parser.Next()) {
            CheckCancel();
            CPDE_Element element = parser.Current();
            rewriter->ProcessElement(element);
        }
        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WriteVaxoTools(), screenIndex);
        rewriter->Finish();
        if (baseIndex >= 0)
            parser.GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.Finish(14);
    return true;
}
