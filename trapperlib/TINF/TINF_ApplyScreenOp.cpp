#include "TINF/TINF_ApplyScreenOp.h"

#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TPDF/selection/TPDF_SelectionList.h"

namespace {

constexpr int32_t kApplyNoScreen = -2;
// The overprint value of a record that leaves overprint as it is.
constexpr int32_t kOverprintUnchanged = 3;

} // namespace

TINF_ApplyScreenOp::TINF_ApplyScreenOp(const std::string& title, const std::wstring& button,
                                       const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                       const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                       TPDF_PageReference* overlayReference, int32_t recordedType)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_RecordedType(recordedType)
{
}

TINF_ApplyScreenOp::~TINF_ApplyScreenOp() = default;

bool TINF_ApplyScreenOp::Execute(GNRC_AtomDict* results)
{
    TINF_RequireSelection(m_Selection, __FILE__, __LINE__);
    TINF_ExecuteFrame frame(results);
    frame.StoreTesselaMemento(m_List);
    ApplyObjectScreens();
    UpdateSelection();
    TINF_OverlayUtils::BuildScreenOverlay(m_List, *m_Selection, m_OverlayDoc, m_OverlayPageIndex,
                                          m_OverlayReference, false);
    frame.Finish(m_RecordedType);
    return true;
}

void TINF_ApplyScreenOp::ApplyObjectScreens()
{
    std::vector<TPDF_ModifiedObject> entries;
    m_Selection->GetModifiedObjects(entries, false);
    for (const TPDF_ModifiedObject& entry : entries) {
        const TSIF_ObjectSpec edited = m_Selection->GetObjectSpec(entry);
        const int32_t screen = edited.GetScreenID();
        int32_t curve = edited.GetCalibrationID();
        std::vector<int32_t> angles = edited.GetAngles();
        if (screen == kApplyNoScreen) {
            curve = kApplyNoScreen;
            angles.clear();
        }
        m_List.SetObjectScreen(entry.second, screen, curve, angles);
        TSIF_ObjectSpec current;
        m_List.GetObjectProperties(entry.second, current);
        m_Applied.emplace_back(current.GetObject(), current.GetElementType(), true, current.GetColorants(),
                               kOverprintUnchanged, screen, curve, angles);
    }
    m_List.MarkDirty();
}

void TINF_ApplyScreenOp::UpdateSelection()
{
    for (const TSIF_ObjectSpec& record : m_Applied)
        m_Selection->UpdateObject(record);
    m_Selection->ResetObjectChanges();
    m_Selection->RemoveEmptyGroups();
}
