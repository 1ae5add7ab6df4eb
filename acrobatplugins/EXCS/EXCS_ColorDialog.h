#pragma once
// EXCS_ColorDialog: the floating control dialog "Separation" of the viewer:
// resolution and magnification lists, the page's plates (a colour swatch and
// a visibility box each, 16 pixels per entry), a status line and the
// Update/Stop button. Its four states: 0 "Needs Update", 1 "Ready",
// 2 "Separating Page...", 3 "Rendering..." (the button reads "Stop" in 2 and 3).

#include "ADMW/ADMW_ADMDialog.h"
#include "adm/ADM_Suites.h"

#include <cstdint>
#include <vector>

class EXCS_ColorSepTool;
class EXCS_View;

class EXCS_ColorDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kResourceID = 401;
    static constexpr std::int32_t kResolutionList = 1002;
    static constexpr std::int32_t kMagnificationList = 1020;
    static constexpr std::int32_t kPlateList = 1003;
    static constexpr std::int32_t kStatusText = 1021;
    static constexpr std::int32_t kButton = 1022;
    static constexpr std::int32_t kEntryHeight = 16;

    // One plate of the list: its swatch colour (16 bits a channel) and visibility.
    struct PlateRecord
    {
        std::uint16_t red = 0;
        std::uint16_t green = 0;
        std::uint16_t blue = 0;
        std::uint8_t visible = 1;
    };

    explicit EXCS_ColorDialog(EXCS_ColorSepTool* tool) : m_Tool(tool) {}
    ~EXCS_ColorDialog() override;

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return 2; }
    std::string GetSettingsName() override { return "SepsColorDialog"; }

    void Fill(EXCS_View& view);
    void SetMaxResolution(int count);
    void SetStatus(int state);
    int GetStatus() const { return m_State; }
    bool IsResolutionEnabled(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_ResolutionEnabled.size()) && m_ResolutionEnabled[index];
    }
    // The operator's chance to press Stop, then the tool's cancel flag.
    bool PollCancel();
    void Show(bool show);
    bool IsVisible() const;
    const std::vector<PlateRecord>& GetPlateRecords() const { return m_Plates; }

    // The plate list's drawing of entry k (local coordinates: the entry's
    // 16-pixel band) and its tracking (a click on the swatch picks a colour,
    // a click on the box shows or hides the plate).
    void DrawPlateEntry(int k, ADMDrawerRef drawer, const ADM_Rect& entry);
    bool TrackPlateEntry(int k, std::int32_t action, ADM_Point point);

    // The swatch colour (16 bits a channel) of a CMYK display colour, before
    // the display adjustment.
    static void SwatchColor(double c, double m, double y, double k, std::uint16_t rgb[3]);

private:
    static void DrawPlateList(ADMItemRef item, ADMDrawerRef drawer);
    static bool TrackPlateList(ADMItemRef item, ADMTrackerRef tracker);

    EXCS_ColorSepTool* m_Tool;
    int m_State = 0;
    int m_EnabledResolutions = 5;
    std::vector<PlateRecord> m_Plates;
    std::vector<bool> m_ResolutionEnabled = std::vector<bool>(6, true);
};

// The system colour chooser, fully opened, starting from the colour; the
// colour stays as it was when the operator cancels.
void EXCS_ChooseColor(std::uint16_t rgb[3], HWND owner);
