#include "TINF/TINF_CreateDisplayListOp.h"

#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_DontFlattenEmbeddingForms.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLIB/GLIB_New.h"
#include "GNRC/GNRC_AtomDict.h"
#include "TENG/TENG_Exception.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TINF/TINF_AnalysisProgress.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/page/TPDF_EmbedPageFonts.h"
#include "TPDF/processor/TPDF_FlattenProcessor.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/processor/TPDF_ObjectIDMarker.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/page/TPDF_PageUsesTransparency.h"
#include "TPDF/processor/TPDF_SetOverprint.h"
#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"
#include "TPDF/processor/TPDF_VerifyObjectsProcessor.h"

namespace {

// The blend detector's mode for trapping.
constexpr uint32_t kBlendMode = 2;

int32_t QueryOverprintCount(CPDE_ElementParser& parser, int32_t index)
{
    if (index < 0)
        return 0;
    TPDF_OverprintProcessor::QueryOverprinted query;
    parser.GetProcessors().QueryResult(query, index);
    return query.count;
}

} // namespace

bool DontTrapPattern::ShouldFlatten(const CPDE_Element&)
{
    GLIB_LogUserMessage(__FILE__, __LINE__, GLIB_USER_WARNING, TINF_ErrTilingPatternIgnored);
    return false;
}

CPDE_ElementPredicateBase* DontTrapPattern::Clone() const
{
    return new (__LINE__, "DontTrapPattern") DontTrapPattern();
}

TINF_CreateDisplayListOp::TINF_CreateDisplayListOp(const std::string& title, const std::wstring& button,
                                                   const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                                   TPDF_DisplayPageReference* basePage,
                                                   const TINF_PageWriteSettings& settings, int32_t flagWord)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_BasePage(basePage),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_Settings(settings),
      m_Screening(flagWord == 1)
{
}

TINF_CreateDisplayListOp::TINF_CreateDisplayListOp(const std::string& title, const std::wstring& button,
                                                   const TPDF_TrappingParameters& parameters,
                                                   const TINF_DisplayList* list,
                                                   const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_Parameters(parameters),
      m_List(list ? *list : TINF_DisplayList()),
      m_Settings(settings)
{
}

TINF_CreateDisplayListOp::~TINF_CreateDisplayListOp() = default;

int32_t TINF_CreateDisplayListOp::AddOverprintProcessor(CPDE_ElementParser& parser) const
{
    // Overprint keeps no ink on a page blended in RGB or grey.
    if (!m_Parameters || !TPDF_PageBlendsInProcessColours(m_List.GetPageObject()))
        return -1;
    TENG_TrapSettings settings;
    TPDF_MakeTrapSettings(m_List.GetTrappingParameters(), *m_Parameters, settings);
    return parser.AddProcessor(TPDF_OverprintProcessor(settings, false));
}

void TINF_CreateDisplayListOp::SetUpParser(CPDE_ElementParser& parser, int32_t textGrouping,
                                           bool trapTilingPatterns) const
{
    parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
    parser.SetFormPredicate(CPDE_DontFlattenEmbeddingForms(false, 0.0));
    if (trapTilingPatterns)
        parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
    else
        parser.SetPatternPredicate(DontTrapPattern());
    parser.AddProcessor(CPDE_BlendDetectorProcessor(kBlendMode));
    parser.AddProcessor(TPDF_FlattenProcessor(textGrouping));
}

void TINF_CreateDisplayListOp::TakeComplexBitmaps(const GNRC_AtomDict* results, const CPDF_Page& page)
{
    // Only what this run reported changes the page's flag: a run that met
    // no complex bitmap said nothing about those an earlier run found (a
    // retrap with "Trap All" reports none while the page still holds them).
    if (results && results->HasAtom(TINF_KeyComplexBitmaps))
        TPDF_PageTrapInfo(page).SetHasComplexBitmaps(results->GetBoolean(TINF_KeyComplexBitmaps, false));
}

bool TINF_CreateDisplayListOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    const CPDF_Page page = m_List.GetPageObject();
    int32_t overprinted = 0;
    try {
        if (page.GetDict().IsEmpty())
            throw TINF_Exception(TINF_ErrNoPage, "The display list has no page", __FILE__, __LINE__);
        // A page that composites its transparency in RGB or grey reaches
        // the plates through that space: every colour is converted, and a
        // trap laid over its neighbour by overprint takes the neighbour's
        // inks away instead. Such a page needs colour matching before it
        // can be trapped, as a page in RGB colour does; it is refused
        // before anything is changed.
        if (!TPDF_PageBlendsInProcessColours(page) && TPDF_PageUsesTransparency(page))
            throw TENG_Exception(TENG_ErrColorMatching,
                                 ("Transparency blended in " + TPDF_PageBlendingSpaceName(page) +
                                  " is not supported - file requires color matching")
                                     .c_str(),
                                 __FILE__, __LINE__);
        if (m_Parameters)
            frame.StoreTrapperMemento(m_List);
        int32_t textGrouping = 2;
        bool trapTilingPatterns = true;
        if (m_Parameters) {
            textGrouping = m_Parameters->GetTextGrouping();
            trapTilingPatterns = m_Parameters->GetTrapTilingPattern();
        }
        const bool hasTraps = TPDF_PageTrapInfo(page).HasTraps();
        TPDF_EmbedPageFonts(page, m_Settings.fontCache.get(), m_Settings.resourceContext.get());
        TPDF_RepairTrapsProcessor repair(m_Settings.filters, m_Settings.filterParameters, m_Settings.streamDict, page);

        if (hasTraps) {
            // Verification pass: the marks are checked and the repair decided.
            SetProgressRange(0.0, 0.5);
            MonitorStreams(page.GetContents());
            const std::unique_ptr<CPDE_ElementParser> verify = m_Settings.MakeParser(page);
            SetUpParser(*verify, textGrouping, trapTilingPatterns);
            const int32_t overprintIndex = AddOverprintProcessor(*verify);
            const int32_t verifier = verify->AddProcessor(TPDF_VerifyObjectsProcessor(
                m_Settings.filters, m_Settings.filterParameters, m_Settings.streamDict, page));
            verify->ParseAll();
            verify->GetProcessors().QueryResult(repair, verifier);
            overprinted += QueryOverprintCount(*verify, overprintIndex);
        }
        // The build's progress follows the engine's work, not the reading
        // of the content (see TINF_AnalysisProgress).
        double buildStart = hasTraps ? 0.5 : 0.0;

        const std::unique_ptr<CPDE_ElementParser> build = m_Settings.MakeParser(page);
        int32_t overprintIndex = -1;
        if (hasTraps) {
            if (repair.NeedsRepair()) {
                buildStart = 0.0;
                build->AddProcessor(repair);
            }
        } else {
            SetUpParser(*build, textGrouping, trapTilingPatterns);
            overprintIndex = AddOverprintProcessor(*build);
            build->AddProcessor(TPDF_ObjectIDMarker(m_Settings.filters, m_Settings.filterParameters,
                                                    m_Settings.streamDict, page));
        }
        int32_t baseIndex = -1;
        if (m_BasePage)
            baseIndex = build->AddProcessor(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 0));

        // The engine keeps the object screens it reads from the page: the
        // build never resets them, with or without the screening tool. A
        // reset here would drop the screens of every screened page that is
        // trapped (they live in the page content), and the next commit would
        // write the page without them. A reset that was asked for (all
        // screens deleted while the list had no engine) is the list's own
        // flag, which Build honours.
        SetProgressRange(buildStart, 1.0);
        GNRC_CancelCallback* const callback = GetCancelCallback();
        std::unique_ptr<TINF_AnalysisProgress> analysis;
        if (callback)
            analysis = std::make_unique<TINF_AnalysisProgress>(callback, buildStart, 1.0,
                                                               TINF_AnalysisProgress::CountItems(page));
        m_List.Build(build.get(), false, analysis ? analysis.get() : nullptr);
        ReportProgressNow(1.0);
        m_List.UpdateObjectKinds();
        overprinted += QueryOverprintCount(*build, overprintIndex);
        if (m_Screening) {
            const TPDF_PageScreenInfo record = TPDF_IdentifyPageScreen(
                TPDF_PageTrapInfo(page).GetPageScreen(), m_List.GetTrappingParameters().GetColorantNames());
            m_List.UpdatePageScreens(record);
        }
        if (baseIndex >= 0)
            build->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
        if (hasTraps)
            TPDF_UpdateDocumentTrapped(m_List.GetDoc(), true);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e)) {
            TakeComplexBitmaps(results, page);
            return false;
        }
        throw;
    }
    frame.AddCounter(TINF_KeyNumSetToOverprint, overprinted);
    frame.Finish(2);
    TakeComplexBitmaps(results, page);
    return true;
}
