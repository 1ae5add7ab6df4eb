#pragma once
// EXCS_ViewWindow: the resizable floating window "Separation Viewer" whose
// one item shows the viewer's image. A change of its bounds, or its showing,
// tells the tool the new image size.

#include "ADMW/ADMW_ADMDialog.h"
#include "EXCS/EXCS_ImageWindowItem.h"

#include <memory>

class EXCS_ColorSepTool;

class EXCS_ViewWindow : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kResourceID = 1200;
    static constexpr std::int32_t kImageItem = 1201;

    explicit EXCS_ViewWindow(EXCS_ColorSepTool* tool) : m_Tool(tool) {}
    ~EXCS_ViewWindow() override;

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return 4; }
    std::string GetSettingsName() override { return "SepsViewWindow"; }

    // The window's local rectangle inset by the margins, and its size.
    ADM_Rect GetImageRect() const;
    void GetImageSize(int& width, int& height) const;
    void SetPageArea(int left, int top, int right, int bottom);
    void RedrawImage();
    void Show(bool show);
    bool IsVisible() const;
    EXCS_ImageWindowItem* GetImageItem() const { return m_Image.get(); }

private:
    EXCS_ColorSepTool* m_Tool;
    std::unique_ptr<EXCS_ImageWindowItem> m_Image;
    int m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;
};
