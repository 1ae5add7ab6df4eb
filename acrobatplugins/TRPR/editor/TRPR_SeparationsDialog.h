#pragma once
// TRPR_SeparationsDialog: the floating palette of the separation viewer and
// the trap tools. It lists the separations (colorants) of the current page,
// one entry each with a visibility box, a tint ramp of the separation's colour
// and its name. The operator switches plates on and off and drags along the
// ramp to lighten (left half) or darken (right half) a plate's display
// colour; each change is a TRPR_UpdateSeparationsMsg on the dialog's
// dispatcher, after which the plug-in reads the visible separations and their
// display factors (GetSeparationStates) and redraws.
//
// A dialog too small for the list shows a compact grid of toggle buttons
// instead, one per separation, in the separation's full colour.
//
// At most one exists; the list's callbacks reach it through a process-wide
// pointer (GetCurrent).

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW/ADMW_RolloverButton.h"
#include "CPDF/colour/CPDF_Color.h"
#include "TRPR/TRPR_ToolMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A visible separation and the display factor of its chosen ramp step.
struct TRPR_SeparationState
{
    std::string name;
    double factor = 1.0;
    bool operator==(const TRPR_SeparationState&) const = default;
};

class TRPR_SeparationsDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kResourceID = 2700;
    static constexpr std::int32_t kListItem = 2701;
    static constexpr std::int32_t kFirstButtonItem = 2702;
    static constexpr std::int32_t kStyle = kADMResizingFloatingDialogStyle;
    // The ramp: 49 steps, the middle (the separation's own colour) is 24.
    static constexpr std::int32_t kRampSteps = 49;
    static constexpr std::int32_t kMiddleStep = 24;
    static constexpr std::int32_t kEntryHeight = 20;
    static constexpr std::int32_t kButtonSize = 24;

    // One list entry.
    struct Entry
    {
        std::string name;
        std::array<ADM_RGBColor, kRampSteps> colors{};
        std::array<double, kRampSteps> factors{};
        ADM_RGBColor current;  // the ramp colour of the chosen step
        std::int32_t step = kMiddleStep;
        std::int32_t index = 0;  // in the page's colorant names
        bool visible = true;
    };

    explicit TRPR_SeparationsDialog(TRPR_ToolMode toolMode);
    ~TRPR_SeparationsDialog() override;

    static TRPR_SeparationsDialog* GetCurrent();
    static void RegisterResource();

    // Rebuilds the list, every separation visible. colorantNames and colors
    // are all colorants of the page, in the same order.
    void SetSeparations(const std::vector<std::string>& separations, const std::vector<std::string>& colorantNames,
                        const std::vector<CPDF_Color>& colors);
    // Each entry is made visible when its value among colorantNames is above
    // 0 (hidden otherwise). Sends nothing.
    void SetVisibleSeparations(const std::vector<std::string>& separations,
                               const std::vector<std::string>& colorantNames,
                               const std::vector<std::int32_t>& visibility);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }
    // The visible entries in list order.
    std::vector<TRPR_SeparationState> GetSeparationStates() const;
    void ClearList();

    bool IsVisible() const { return m_Visible; }
    bool IsListMode() const { return m_ListMode; }
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return m_Entries; }
    ADMW_RolloverButton* CompactButton(std::size_t index) const;

    // --- dialog toolkit ---
    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override;
    std::int32_t GetStyle() const override { return kStyle; }
    std::string GetSettingsName() override { return "Seps"; }
    void WritePlacement(const GLOB_Object& dict) override;
    void ReadPlacement(const GLOB_Object& dict) override;

    // --- the list item's handlers ---
    void DrawList(ADMDrawerRef drawer);
    bool TrackList(ADMTrackerRef tracker);

private:
    void SendUpdate();
    void Layout();
    ADM_Rect ButtonBounds(std::size_t index) const;
    std::int32_t EntryAt(std::int32_t y) const;

    TRPR_ToolMode m_ToolMode;
    bool m_Visible = false;
    bool m_Enabled = true;
    bool m_ListMode = true;
    // Mouse tracking on the list.
    std::int32_t m_PressedEntry = -1;
    bool m_TogglingVisibility = false;
    bool m_DraggingRamp = false;
    bool m_VisibleAtPress = false;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    std::vector<std::unique_ptr<ADMW_RolloverButton>> m_Buttons;
    std::vector<std::string> m_ColorantNames;
    ADMItemRef m_List = nullptr;
};
