#include "TPDF/screen/TPDF_ScreenProcessor.h"

#include <algorithm>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Mark.h"
#include "GLOB/GLOB_Impl.h"
#include "TPDF/TPDF_ElementTypes.h"
#include "TPDF/screen/TPDF_MakeScreenHalftone.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/screen/TPDF_ScreenMarks.h"
#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

constexpr int32_t kScreenOpBX = 8;
constexpr int32_t kScreenOpEX = 21;

bool ListHolds(const TPDF_ObjectIDList& list, int32_t id)
{
    return list && std::binary_search(list->begin(), list->end(), id);
}

} // namespace

TPDF_ScreenProcessor::TPDF_ScreenProcessor(const GLOB_Doc& doc, const CPDF_Page& page, CPDE_ContentRewriter* rewriter,
                                           const TPDF_PageScreenInfo& pageScreen,
                                           const TPDF_ObjectIDList& screenableObjects,
                                           const TPDF_SelectionList& selection,
                                           const std::vector<std::string>& colorants, bool objectScreensDeleted)
    : m_Page(page),
      m_Rewriter(rewriter),
      m_Colorants(colorants),
      m_Selection(selection),
      m_ScreenableObjects(screenableObjects),
      m_ObjectScreensDeleted(objectScreensDeleted)
{
    if (pageScreen.GetScreenID() >= 0)
        m_NewPageScreen = TPDF_MakeScreenHalftone(pageScreen, colorants, doc);
    for (uint32_t group = 0; group < m_Selection.GetNumGroups(); ++group) {
        if (!m_Selection.GroupHasChanges(group))
            continue;
        const TSIF_ObjectSpec spec = m_Selection.GetGroupObjectSpec(group);
        const TPDF_PageScreenInfo record(spec.GetScreenID(), spec.GetCalibrationID(), spec.GetAngles());
        m_GroupScreens[group] =
            record.GetScreenID() >= 0 ? TPDF_MakeScreenHalftone(record, colorants, doc) : TPDF_Halftone();
    }
    m_Selection.GetModifiedObjects(m_ModifiedObjects, true);
    m_SelectedObjects = m_Selection.GetObjectIDs(true);
}

TPDF_ScreenProcessor::TPDF_ScreenProcessor(const TPDF_ScreenProcessor& other) = default;

TPDF_ScreenProcessor::~TPDF_ScreenProcessor() = default;

CPDE_ElementProcessorBase* TPDF_ScreenProcessor::Clone() const
{
    return new TPDF_ScreenProcessor(*this);
}

void TPDF_ScreenProcessor::ReceiveParameter(const ParameterBase& parameter)
{
    if (dynamic_cast<const WritePageScreen*>(&parameter))
        DoWritePageScreen();
    else if (dynamic_cast<const WriteVaxoTools*>(&parameter))
        DoWriteVaxoTools();
}

void TPDF_ScreenProcessor::DoWritePageScreen()
{
    if (m_NewPageScreen.IsNull() || !m_Rewriter)
        return;
    CPDF_GraphicsState state = m_Rewriter->GetGraphicsState();
    state.SetHalftone(m_NewPageScreen.GetObject());
    const GLOB_Doc doc = m_NewPageScreen.GetObject().GetDoc();
    const GLOB_Object properties = doc.NewDict(1);
    properties.GetImpl()->DictPut(properties, TSIF_ScreenNameKey, doc.NewString(m_NewPageScreen.GetScreenName()));
    const CPDF_Mark mark(TSIF_PageScreenedKey, properties, true);
    CPDE_Element point =
        CPDE_Element::MakeMarkPoint(mark, state, m_Rewriter->GetWrittenMarks(), m_Rewriter->GetWriteContext());
    m_Rewriter->ProcessElement(point);
}

void TPDF_ScreenProcessor::DoWriteVaxoTools()
{
    TPDF_PageTrapInfo(m_Page).SetScreenInfo(m_NewPageScreen, m_ObjectScreensPresent);
}

void TPDF_ScreenProcessor::ProcessMarkPoint(CPDE_Element& element)
{
    if (TPDF_IsPageScreenMark(element)) {
        m_OldPageScreen = TPDF_Halftone(CPDF_Halftone(element.GetGraphicsState().GetHalftone()),
                                        TPDF_GetPageScreenMarkName(element));
        return;
    }
    PassToNext(element);
}

void TPDF_ScreenProcessor::ProcessRaw(CPDE_Element& element)
{
    if (const CPDE_RawElement* raw = element.AsRawElement()) {
        const int32_t code = raw->GetOperator().GetOperatorCode();
        if (code == kScreenOpBX || code == kScreenOpEX)
            TPDF_SetElementScreen(element, m_NewPageScreen, false);
        else
            TPDF_RemoveElementScreenedMarks(element);
    }
    PassToNext(element);
}

void TPDF_ScreenProcessor::ProcessElement(CPDE_Element& element)
{
    if (element.GetBody()) {
        if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
            for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
                if (!it.AtTextString())
                    continue;
                CPDE_Element string = it.Current(); // shares the string's body
                ApplyScreen(string);
            }
            TPDF_SetElementScreen(element, m_NewPageScreen, false);
        } else {
            ApplyScreen(element);
        }
    }
    PassToNext(element);
}

void TPDF_ScreenProcessor::ApplyScreen(CPDE_Element& element)
{
    if (m_Selection.GetNumObjects() > 0)
        ApplySelectedScreen(element);
    else
        ApplyMarkedScreen(element);
}

void TPDF_ScreenProcessor::ApplySelectedScreen(CPDE_Element& element)
{
    const int32_t id = TPDF_GetElementObjectID(element);
    m_LastID = id;
    if (id != 0 && ListHolds(m_SelectedObjects, id)) {
        const auto modified = std::find_if(m_ModifiedObjects.begin(), m_ModifiedObjects.end(),
                                           [id](const TPDF_ModifiedObject& object) { return object.second == id; });
        if (modified == m_ModifiedObjects.end())
            return;
        const auto screen = m_GroupScreens.find(static_cast<uint32_t>(modified->first));
        if (screen != m_GroupScreens.end() && !screen->second.IsNull()) {
            TPDF_SetElementScreen(element, screen->second, true);
            m_ObjectScreensPresent = true;
        } else {
            TPDF_SetElementScreen(element, m_NewPageScreen, false);
        }
    } else if (id != 0 && ListHolds(m_ScreenableObjects, id)) {
        TPDF_RemoveElementScreenedMarks(element);
        m_ObjectScreensPresent = true;
    } else {
        TPDF_SetElementScreen(element, m_NewPageScreen, false);
    }
}

void TPDF_ScreenProcessor::ApplyMarkedScreen(CPDE_Element& element)
{
    if (m_ObjectScreensDeleted) {
        TPDF_SetElementScreen(element, m_NewPageScreen, false);
        return;
    }
    std::string name;
    if (TPDF_IsElementScreened(element, &name)) {
        const TPDF_PageScreenInfo record = TPDF_GetElementScreen(element, m_Colorants, false);
        if (record.GetScreenID() == -1 || record.GetScreenID() == -3 || record.GetCalibrationID() == -1 ||
            record.GetCalibrationID() == -3) {
            name.clear();
        } else {
            const std::string systemName = TPDF_ScreenSystemName(record);
            if (name.empty())
                name = systemName;
            else if (name != systemName)
                name.clear();
        }
        if (!name.empty())
            TPDF_SetElementScreen(element, TPDF_Halftone(CPDF_Halftone(element.GetGraphicsState().GetHalftone()), name),
                                  true);
        else
            TPDF_RemoveElementScreenedMarks(element);
        m_ObjectScreensPresent = true;
        return;
    }
    if (CPDF_Halftone(element.GetGraphicsState().GetHalftone()).IsEqual(m_OldPageScreen))
        TPDF_SetElementScreen(element, m_NewPageScreen, false);
    else
        m_ObjectScreensPresent = true;
}
