#include "tree/TREE_EditControl.h"

#include "win/WIN_Api.h"

namespace
{
constexpr const char* kEditProperty = "TREE_EditControl";
constexpr const char* kComboProperty = "TREE_ComboControl";
constexpr DWORD kErrorNoSystemResources = 1450;
bool gFailEdit = false;
bool gFailCombo = false;
}  // namespace

HWND TREE_EditControl::Create(HWND parent, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    if (gFailEdit)
    {
        gFailEdit = false;
        SetLastError(kErrorNoSystemResources);
        return nullptr;
    }
    auto* edit = new TREE_EditControl;
    edit->m_Window = WIN_CreateWindow(&Proc, parent);
    edit->m_Parent = parent;
    SetPropA(edit->m_Window, kEditProperty, edit);
    return edit->m_Window;
}

TREE_EditControl* TREE_EditControl::FromWindow(HWND window)
{
    return static_cast<TREE_EditControl*>(GetPropA(window, kEditProperty));
}

void TREE_EditControl::FailNextCreate() { gFailEdit = true; }

LRESULT TREE_EditControl::Proc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY)
        delete static_cast<TREE_EditControl*>(RemovePropA(window, kEditProperty));
    return 0;
}

HWND TREE_ComboControl::Create(HWND parent, std::int32_t, std::int32_t, std::int32_t, std::int32_t width,
                               std::int32_t height)
{
    if (gFailCombo)
    {
        gFailCombo = false;
        SetLastError(kErrorNoSystemResources);
        return nullptr;
    }
    auto* combo = new TREE_ComboControl;
    combo->m_Window = WIN_CreateWindow(&Proc, parent);
    combo->m_Width = width;
    combo->m_Height = height;
    SetPropA(combo->m_Window, kComboProperty, combo);
    return combo->m_Window;
}

TREE_ComboControl* TREE_ComboControl::FromWindow(HWND window)
{
    return static_cast<TREE_ComboControl*>(GetPropA(window, kComboProperty));
}

void TREE_ComboControl::FailNextCreate() { gFailCombo = true; }

LRESULT TREE_ComboControl::Proc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY)
        delete static_cast<TREE_ComboControl*>(RemovePropA(window, kComboProperty));
    return 0;
}
