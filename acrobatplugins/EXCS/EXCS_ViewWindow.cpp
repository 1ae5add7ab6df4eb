#include "EXCS/EXCS_ViewWindow.h"

#include "EXCS/EXCS_ColorSepTool.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"

EXCS_ViewWindow::~EXCS_ViewWindow()
{
    DestroyDialog();
    m_Image.reset();
}

std::int32_t EXCS_ViewWindow::Init()
{
    Show(false);
    m_Left = m_Right = m_Top = m_Bottom = 0;
    ADMDialogRef dialog = GetDialogRef();
    if (ADMItemRef placeholder = ADM_DialogGetItem(dialog, kImageItem))
        ADM_DialogDestroyItem(dialog, placeholder);
    m_Image = std::make_unique<EXCS_ImageWindowItem>(m_Tool);
    m_Image->CreateItem(dialog, kImageItem, GetImageRect());
    return 0;
}

// The dialog manager's rectangles end one past their last pixel: the image
// item covers the whole window inside the margins, and its size is that of
// the rectangle.
ADM_Rect EXCS_ViewWindow::GetImageRect() const
{
    ADM_Rect bounds = ADM_DialogGetBoundsRect(GetDialogRef());
    return ADM_Rect{m_Left, m_Top, bounds.Width() - m_Right, bounds.Height() - m_Bottom};
}

void EXCS_ViewWindow::GetImageSize(int& width, int& height) const
{
    ADM_Rect r = GetImageRect();
    width = r.right - r.left;
    height = r.bottom - r.top;
}

void EXCS_ViewWindow::SetPageArea(int left, int top, int right, int bottom)
{
    if (m_Image)
        m_Image->SetPageArea(left, top, right, bottom);
}

void EXCS_ViewWindow::RedrawImage()
{
    if (!m_Image || !m_Image->GetItemRef())
        return;
    ADM_ItemInvalidate(m_Image->GetItemRef());
    ADM_ItemUpdate(m_Image->GetItemRef());
}

void EXCS_ViewWindow::Show(bool show)
{
    if (HWND window = GetDialogRef() ? ADM_DialogGetWindowRef(GetDialogRef()) : nullptr)
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    if (show)
    {
        if (m_Image && m_Image->GetItemRef())
            ADM_ItemSetBoundsRect(m_Image->GetItemRef(), GetImageRect());
        m_Tool->OnWindowResized();
    }
}

bool EXCS_ViewWindow::IsVisible() const
{
    HWND window = GetDialogRef() ? ADM_DialogGetWindowRef(GetDialogRef()) : nullptr;
    return window && IsWindowVisible(window);
}

void EXCS_ViewWindow::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    if (ADM_NotifierGetItem(notifier))
        return;
    if (ADM_NotifierIsNotifierType(notifier, "ADM Activate Window Notifier"))
    {
        if (XCHG_AVCall18() != m_Tool->GetRecord())
            XCHG_AVCall21(m_Tool->GetRecord(), 1);
    }
    else if (ADM_NotifierIsNotifierType(notifier, "ADM Close Hit Notifier"))
    {
        m_Tool->CloseWindows();
        XCHG_AVCall21(XCHG_AVCall20(), 1);
    }
    else if (ADM_NotifierIsNotifierType(notifier, kADMBoundsChangedNotifier) ||
             ADM_NotifierIsNotifierType(notifier, "ADM Show Window Notifier"))
    {
        if (m_Image && m_Image->GetItemRef())
            ADM_ItemSetBoundsRect(m_Image->GetItemRef(), GetImageRect());
        m_Tool->OnWindowResized();
    }
}
