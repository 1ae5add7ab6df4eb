#include "TINF/TINF_OperationFactory.h"

#include <cmath>

#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GNRC/GNRC_NullOperationCore.h"
#include "TENG/TENG_RecordBuilders.h"
#include "GLIB/GLIB_Log.h"
#include "TINF/TINF_ApplyPageScreenOp.h"
#include "TINF/TINF_ApplyPropertiesOp.h"
#include "TINF/TINF_ApplyScreenOp.h"
#include "TINF/TINF_CommitScreeningOp.h"
#include "TINF/TINF_DeleteAllScreensOp.h"
#include "TINF/TINF_ScanForScreenOp.h"
#include "TINF/TINF_CreateBasePageOp.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DebugInternalOp.h"
#include "TINF/TINF_DeleteTrapsOp.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_EditTrapShapeOp.h"
#include "TINF/TINF_KeepAwayOp.h"
#include "TINF/TINF_OverprintOp.h"
#include "TINF/TINF_SelectionOps.h"
#include "TINF/TINF_SeparatePageOp.h"
#include "TINF/TINF_TrapOp.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"

namespace {

// The operation types whose rows the entries use.
enum FactoryRow : int32_t {
    kRowApplyProperties = 0,
    kRowBasePage = 1,
    kRowAnalyzePage = 2,
    kRowSelectionPage = 3,
    kRowSeparatePage = 4,
    kRowDeleteTraps = 5,
    kRowDeleteAllTraps = 6,
    kRowEditTrapShape = 7,
    kRowKeepAway = 8,
    kRowTrapSelection = 10,
    kRowTrapPage = 11,
    kRowSelectObjects = 12,
    kRowSelectBoundaries = 13,
    kRowApplyDefaultScreen = 15,
    kRowDeleteSelectedScreens = 16,
    kRowDeleteAllScreens = 17,
    kRowCommitScreening = 18,
    kRowDebug = 19,
    kRowScanForScreens = 20,
};

// The operation type that applying screens records.
constexpr int32_t kTypeApplyScreen = 14;
constexpr int32_t kFactoryNoScreen = -2;

// Wraps each operation in its handle as soon as it is made, so that a later
// failure releases what the entry built.
class ListBuilder {
public:
    void Add(GNRC_OperationCore* core) { m_List.emplace_back(core); }
    TINF_OperationList Take() { return std::move(m_List); }

private:
    TINF_OperationList m_List;
};

bool InRange(int32_t type)
{
    return type >= 0 && type < TINF_OperationFactory::kOperationTypeCount;
}

} // namespace

TINF_OperationFactory::TINF_OperationFactory(const GLOB_Object& filter, const GLOB_Object& filterParameters,
                                             const GLOB_Object& streamDict,
                                             const std::shared_ptr<FONT_ResourceContext>& resourceContext)
    : m_Titles(kOperationTypeCount),
      m_Buttons(kOperationTypeCount),
      m_Filter(filter.IsEmpty() ? GLOB_GetDefaultDoc().NewName("FlateDecode", false) : filter),
      m_FilterParameters(filterParameters),
      m_StreamDict(streamDict),
      m_ResourceContext(resourceContext)
{
}

TINF_OperationFactory::TINF_OperationFactory(const TINF_OperationFactory& other) = default;
TINF_OperationFactory& TINF_OperationFactory::operator=(const TINF_OperationFactory& other) = default;
TINF_OperationFactory::~TINF_OperationFactory() = default;

void TINF_OperationFactory::SetOperationText(int32_t type, const std::wstring& title, const std::wstring& button)
{
    if (!InRange(type))
        return;
    m_Titles[static_cast<std::size_t>(type)] = title;
    m_Buttons[static_cast<std::size_t>(type)] = button;
}

std::wstring TINF_OperationFactory::GetOperationTitle(int32_t type) const
{
    return InRange(type) ? m_Titles[static_cast<std::size_t>(type)] : std::wstring();
}

std::wstring TINF_OperationFactory::GetOperationButton(int32_t type) const
{
    return InRange(type) ? m_Buttons[static_cast<std::size_t>(type)] : std::wstring();
}

std::string TINF_OperationFactory::Title(int32_t type) const
{
    return GLIB_WideToNarrow(GetOperationTitle(type));
}

std::wstring TINF_OperationFactory::Button(int32_t type) const
{
    return GetOperationButton(type);
}

TINF_PageWriteSettings TINF_OperationFactory::GetWriteSettings(const std::shared_ptr<CPDF_FontCache>& fontCache) const
{
    TINF_PageWriteSettings settings;
    settings.filters = m_Filter;
    settings.filterParameters = m_FilterParameters;
    settings.streamDict = m_StreamDict;
    settings.resourceContext = m_ResourceContext;
    settings.fontCache = fontCache;
    return settings;
}

CPDF_Doc TINF_OperationFactory::ResolveOverlayDoc(const TPDF_PageReference* overlay)
{
    if (overlay) {
        const CPDF_Doc& doc = overlay->GetDoc();
        if (doc.IsValid() && doc.IsOpen())
            return doc;
    }
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Create();
    return doc;
}

TINF_OperationList TINF_OperationFactory::CreateBasePage(const TINF_DisplayList* list,
                                                         const TPDF_DisplayOptions* options,
                                                         TPDF_DisplayPageReference* basePage) const
{
    ListBuilder ops;
    const TPDF_DisplayOptions chosen = options ? *options : TPDF_DisplayOptions();
    if (chosen == TPDF_DisplayOptions()) {
        if (basePage && list)
            *basePage = TPDF_DisplayPageReference(list->GetDoc(), list->GetPageIndex(), chosen);
        ops.Add(new (__LINE__, "GNRC_NullOperationCore")
                    GNRC_NullOperationCore(Title(kRowBasePage), Button(kRowBasePage)));
    } else {
        ops.Add(new (__LINE__, "TINF_CreateBasePageOp")
                    TINF_CreateBasePageOp(Title(kRowBasePage), Button(kRowBasePage), list, options, basePage));
    }
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::CreateDisplayList(const TINF_DisplayList* list,
                                                            const TPDF_DisplayOptions* options,
                                                            TPDF_DisplayPageReference* basePage,
                                                            int32_t flagWord) const
{
    ListBuilder ops;
    ops.Add(new (__LINE__, "TINF_CreateDisplayListOp")
                TINF_CreateDisplayListOp(Title(kRowAnalyzePage), Button(kRowAnalyzePage), list, options, basePage,
                                         GetWriteSettings(std::make_shared<CPDF_FontCache>()), flagWord));
    return ops.Take();
}

namespace {

// The page was last set to overprint with settings equal to those the
// parameters give now.
bool OverprintUnchanged(const TINF_DisplayList& list, const TPDF_TrappingParameters& parameters)
{
    const TPDF_PageTrapInfo info(list.GetPageObject());
    if (!info.HasTrappingInfo())
        return false;
    const TPDF_TrappingInfo trapping = info.GetTrappingInfo();
    if (!trapping.HasParameterSet("OVERPRINTPARAMS"))
        return false;
    const TPDF_ColorantDetails details = list.GetTrappingParameters();
    TENG_TrapSettings stored;
    TENG_TrapSettings given;
    TPDF_MakeTrapSettings(details, trapping.GetParameterSet("OVERPRINTPARAMS"), stored);
    TPDF_MakeTrapSettings(details, parameters, given);
    // The page keeps its reals in 16.16 fixed point: a limit read back
    // counts as the same when it is the stored form of the given one.
    const auto sameStored = [](double& given, double stored) {
        if (std::fabs(given - stored) <= 1.0 / 65536.0)
            given = stored;
    };
    sameStored(given.blackColorLimit, stored.blackColorLimit);
    sameStored(given.blackFontSizeOverprintLimit, stored.blackFontSizeOverprintLimit);
    sameStored(given.blackStrokeWidthOverprintLimit, stored.blackStrokeWidthOverprintLimit);
    return TPDF_OverprintSettingsEqual(stored, given);
}

} // namespace

TINF_OperationList TINF_OperationFactory::TrapSelection(const TPDF_TrappingParameters& parameters,
                                                        const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                        const TPDF_DisplayOptions* options,
                                                        TPDF_DisplayPageReference* basePage,
                                                        TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const TINF_PageWriteSettings settings = GetWriteSettings(std::make_shared<CPDF_FontCache>());
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    const int32_t row = kRowTrapSelection;
    if (list && list->HasEngine()) {
        if (!OverprintUnchanged(*list, parameters))
            ops.Add(new (__LINE__, "TINF_OverprintOp")
                        TINF_OverprintOp(Title(row), Button(row), parameters, list, 0, selection, settings));
    } else {
        ops.Add(new (__LINE__, "TINF_CreateDisplayListOp") TINF_CreateDisplayListOp(
                    Title(kRowAnalyzePage), Button(kRowAnalyzePage), parameters, list, settings));
    }
    ops.Add(new (__LINE__, "TINF_TrapOp") TINF_TrapOp(Title(row), Button(row), parameters, list, 0, selection,
                                                       options, basePage, overlayDoc, 0, overlay, settings));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::TrapPage(const TPDF_TrappingParameters& parameters,
                                                   const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                                   TPDF_DisplayPageReference* basePage, TPDF_PageReference* overlay,
                                                   TPDF_SelectionList* selection) const
{
    ListBuilder ops;
    const TINF_PageWriteSettings settings = GetWriteSettings(std::make_shared<CPDF_FontCache>());
    const CPDF_Doc overlayDoc = overlay ? ResolveOverlayDoc(overlay) : CPDF_Doc();
    const int32_t row = kRowTrapPage;
    if (list && list->HasEngine()) {
        if (!OverprintUnchanged(*list, parameters))
            ops.Add(new (__LINE__, "TINF_OverprintOp")
                        TINF_OverprintOp(Title(row), Button(row), parameters, list, 1, selection, settings));
    } else {
        ops.Add(new (__LINE__, "TINF_CreateDisplayListOp") TINF_CreateDisplayListOp(
                    Title(kRowAnalyzePage), Button(kRowAnalyzePage), parameters, list, settings));
    }
    ops.Add(new (__LINE__, "TINF_TrapOp") TINF_TrapOp(Title(row), Button(row), parameters, list, 1, selection,
                                                       options, basePage, overlayDoc, 0, overlay, settings));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::ApplyObjectProperties(const TINF_DisplayList* list,
                                                                TPDF_SelectionList* selection,
                                                                TPDF_DisplayPageReference* basePage,
                                                                const TPDF_DisplayOptions* options,
                                                                const TPDF_PageReference& pageReference,
                                                                TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_ApplyPropertiesOp") TINF_ApplyPropertiesOp(
                Title(kRowApplyProperties), Button(kRowApplyProperties), list, selection, pageReference, options,
                basePage, overlayDoc, 0, overlay, GetWriteSettings()));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::EditTrapShape(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                        bool shapeFlag, const CPDF_Path& shape,
                                                        const GRPH_Matrix& matrix, TPDF_DisplayPageReference* basePage,
                                                        const TPDF_DisplayOptions* options,
                                                        const TPDF_PageReference& pageReference,
                                                        TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_EditTrapShapeOp") TINF_EditTrapShapeOp(
                Title(kRowEditTrapShape), Button(kRowEditTrapShape), list, selection, shapeFlag, shape, matrix,
                pageReference, options, basePage, overlayDoc, 0, overlay, GetWriteSettings()));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::DeleteTraps(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                      const TPDF_DisplayOptions* options,
                                                      TPDF_DisplayPageReference* basePage,
                                                      TPDF_PageReference* overlay, int32_t all) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = overlay ? ResolveOverlayDoc(overlay) : CPDF_Doc();
    const int32_t row = all ? kRowDeleteAllTraps : kRowDeleteTraps;
    ops.Add(new (__LINE__, "TINF_DeleteTrapsOp")
                TINF_DeleteTrapsOp(Title(row), Button(row), list, all, selection, options, basePage, overlayDoc, 0,
                                   overlay, GetWriteSettings()));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::KeepAway(const TPDF_TrappingParameters& keepAway,
                                                   const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                                   TPDF_DisplayPageReference* basePage, TPDF_PageReference* overlay,
                                                   TPDF_SelectionList* selection) const
{
    ListBuilder ops;
    const TINF_PageWriteSettings settings = GetWriteSettings(std::make_shared<CPDF_FontCache>());
    const CPDF_Doc overlayDoc = overlay ? ResolveOverlayDoc(overlay) : CPDF_Doc();
    if (!list || !list->HasEngine())
        ops.Add(new (__LINE__, "TINF_CreateDisplayListOp") TINF_CreateDisplayListOp(
                    Title(kRowAnalyzePage), Button(kRowAnalyzePage), keepAway, list, settings));
    ops.Add(new (__LINE__, "TINF_KeepAwayOp")
                TINF_KeepAwayOp(Title(kRowKeepAway), Button(kRowKeepAway), keepAway, list, selection, options,
                                basePage, overlayDoc, 0, overlay, settings));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::ApplyProperties(const TINF_DisplayList* list,
                                                          TPDF_SelectionList* selection, TPDF_DisplayPageReference*,
                                                          const TPDF_DisplayOptions*, const TPDF_PageReference&,
                                                          TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    GLIB_LogMessage(GLIB_LOG_INFO, "TESSELA: TINF_OperationFactory::ApplyProperties: Screen property changes found.",
                    __FILE__, __LINE__);
    ops.Add(new (__LINE__, "TINF_ApplyScreenOp")
                TINF_ApplyScreenOp(Title(kRowApplyProperties), Button(kRowApplyProperties), list, selection,
                                   overlayDoc, 0, overlay, kTypeApplyScreen));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::DeleteScreens(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                        TPDF_PageReference* overlay, bool selected) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    // These writes stay in the selection even when a later step fails.
    if (selection)
        for (uint32_t g = 0; g < selection->GetNumGroups(); ++g) {
            TSIF_ObjectSpec spec = selection->GetGroupObjectSpec(g);
            spec.SetValueA(kFactoryNoScreen);
            spec.SetValueB(kFactoryNoScreen);
            selection->ApplyObjectPropertiesToGroup(g, spec);
        }
    if (selected)
        ops.Add(new (__LINE__, "TINF_ApplyScreenOp")
                    TINF_ApplyScreenOp(Title(kRowDeleteSelectedScreens), Button(kRowDeleteSelectedScreens), list,
                                       selection, overlayDoc, 0, overlay, kRowDeleteSelectedScreens));
    else
        ops.Add(new (__LINE__, "TINF_DeleteAllScreensOp")
                    TINF_DeleteAllScreensOp(Title(kRowDeleteAllScreens), Button(kRowDeleteAllScreens), list,
                                            selection, overlayDoc, 0, overlay));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::ApplyPageScreen(const TPDF_PageScreenInfo& record,
                                                          const TINF_DisplayList* list, const TPDF_SelectionList*,
                                                          TPDF_PageReference*) const
{
    ListBuilder ops;
    ops.Add(new (__LINE__, "TINF_ApplyPageScreenOp") TINF_ApplyPageScreenOp(
                Title(kRowApplyDefaultScreen), Button(kRowApplyDefaultScreen), record, list));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::CommitScreening(const TINF_DisplayList* list,
                                                          const TPDF_DisplayOptions* options,
                                                          TPDF_DisplayPageReference* basePage,
                                                          const TPDF_ObjectKeyMaker& keyMaker) const
{
    ListBuilder ops;
    ops.Add(new (__LINE__, "TINF_CommitScreeningOp")
                TINF_CommitScreeningOp(Title(kRowCommitScreening), Button(kRowCommitScreening), list, keyMaker,
                                       options, basePage, GetWriteSettings()));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::ScanForScreen(const TINF_DisplayList* list) const
{
    ListBuilder ops;
    ops.Add(new (__LINE__, "TINF_ScanForScreenOp")
                TINF_ScanForScreenOp(Title(kRowScanForScreens), Button(kRowScanForScreens), list));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::SelectionOverlay(const TINF_DisplayList* list,
                                                           TPDF_SelectionList* selection,
                                                           TPDF_PageReference* overlay, int32_t screenMode,
                                                           bool groupMode) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_SelectionOverlayOp")
                TINF_SelectionOverlayOp(Title(kRowSelectionPage), Button(kRowSelectionPage), list, selection,
                                        &overlayDoc, 0, overlay, screenMode, groupMode));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::SelectObjects(const TINF_DisplayList* list,
                                                        const std::vector<int32_t>& objectIDs,
                                                        TPDF_SelectionList* selection, TPDF_PageReference* overlay,
                                                        int32_t overlayMode) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_SelectObjectsOp")
                TINF_SelectObjectsOp(Title(kRowSelectObjects), Button(kRowSelectObjects), list, objectIDs,
                                     selection, &overlayDoc, 0, overlay, overlayMode));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::SelectBoundaries(const TINF_DisplayList* list,
                                                           const std::vector<TPDF_BoundaryID>& traps,
                                                           const std::vector<TPDF_BoundaryID>& borders,
                                                           TPDF_SelectionList* selection,
                                                           TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_SelectBoundariesOp")
                TINF_SelectBoundariesOp(Title(kRowSelectBoundaries), Button(kRowSelectBoundaries), list, traps,
                                        borders, selection, &overlayDoc, 0, overlay));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::SeparatePage(TPDF_PageReference* source,
                                                       const std::vector<std::string>& colorantNames,
                                                       const std::vector<CPDF_Color>& colorantColors,
                                                       int32_t useViewAlternates, TPDF_SeparatedPage* result,
                                                       int32_t useTempFiles) const
{
    ListBuilder ops;
    if (result)
        *result = TPDF_SeparatedPage();
    ops.Add(new (__LINE__, "TINF_SeparatePageOp")
                TINF_SeparatePageOp(Title(kRowSeparatePage), Button(kRowSeparatePage), source, colorantNames,
                                    colorantColors, useViewAlternates, result, useTempFiles));
    return ops.Take();
}

TINF_OperationList TINF_OperationFactory::DebugInternal(const std::string& command, const TINF_DisplayList* list,
                                                        TPDF_PageReference* overlay) const
{
    ListBuilder ops;
    const CPDF_Doc overlayDoc = ResolveOverlayDoc(overlay);
    ops.Add(new (__LINE__, "TINF_DebugInternalOp") TINF_DebugInternalOp(
                Title(kRowDebug), Button(kRowDebug), command, list, &overlayDoc, 0, overlay, GetWriteSettings()));
    return ops.Take();
}
