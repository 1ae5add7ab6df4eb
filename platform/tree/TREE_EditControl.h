#pragma once
// TREE_EditControl and TREE_ComboControl: the one-line edit and the drop-down
// list that in-place editing opens over a grid cell, headless. Each is a
// window (destroying the window deletes the control); FromWindow finds the
// control of a window.

#include "win/WIN_Types.h"

#include <string>
#include <vector>

class TREE_EditControl
{
public:
    static HWND Create(HWND parent, std::int32_t id, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);
    static TREE_EditControl* FromWindow(HWND window);
    // Makes the next Create fail (tests).
    static void FailNextCreate();

    void SetText(const std::string& text) { m_Text = text; }
    // At most size - 1 characters.
    std::string GetText(std::size_t size) const { return m_Text.substr(0, size ? size - 1 : 0); }
    void SelectAll() { m_SelectionStart = 0, m_SelectionEnd = static_cast<int>(m_Text.size()); }
    int SelectionStart() const { return m_SelectionStart; }
    int SelectionEnd() const { return m_SelectionEnd; }
    void SetFont(HFONT font) { m_Font = font; }
    HWND Window() const { return m_Window; }
    HWND Parent() const { return m_Parent; }

private:
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_Window = nullptr;
    HWND m_Parent = nullptr;
    std::string m_Text;
    int m_SelectionStart = 0;
    int m_SelectionEnd = 0;
    HFONT m_Font = nullptr;
};

class TREE_ComboControl
{
public:
    static HWND Create(HWND parent, std::int32_t id, std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height);
    static TREE_ComboControl* FromWindow(HWND window);
    static void FailNextCreate();

    void AddString(const std::string& text) { m_Entries.push_back(text); }
    void ResetContent()
    {
        m_Entries.clear();
        m_Selected = -1;
    }
    const std::vector<std::string>& Entries() const { return m_Entries; }
    void SetCurSel(int index) { m_Selected = index >= 0 && index < static_cast<int>(m_Entries.size()) ? index : -1; }
    int GetCurSel() const { return m_Selected; }
    void ShowDropDown(bool show) { m_Dropped = show; }
    bool IsDroppedDown() const { return m_Dropped; }
    void SetFont(HFONT font) { m_Font = font; }
    std::int32_t Width() const { return m_Width; }
    std::int32_t Height() const { return m_Height; }

private:
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_Window = nullptr;
    std::vector<std::string> m_Entries;
    int m_Selected = -1;
    bool m_Dropped = false;
    HFONT m_Font = nullptr;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
};
