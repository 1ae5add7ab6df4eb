#pragma once
// XCHG_Dialog: a Win32 dialog made from a dialog resource that lives as a
// host window. Its template comes from the locale resource library or, when
// that has none, from the plug-in's own module. Derived dialogs override the
// command and message hooks and use the plain helpers for the usual controls;
// list boxes keep a 32-bit value per entry, by item and entry index, which
// reads 0 wherever nothing was written.
//
// Only the window messages that concern the host window (destroy, move,
// size, activation, focus, close, placement, timer) take the host-window
// translation; paint, key and mouse messages stay the dialog's own.

#include "XCHG/XCHG_AVWindowObj.h"

#include <cstdint>
#include <vector>

class XCHG_Dialog : public XCHG_AVWindowObj
{
public:
    XCHG_Dialog() = default;
    ~XCHG_Dialog() override;

    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The module recorded by Create.
    HMODULE GetResourceModule() override;
    // Hands the host window to viewer host call 203.
    void OnDidActivate() override;
    // A dialog keeps its window when the host destroys the platform thing.
    void OnDestroyPlatformThing(void*) override {}

    virtual UINT GetItemText(int item, char* buffer, int size);
    virtual void SetItemInt(int item, int value);
    virtual void MoveItem(int item, int x, int y, int width, int height);
    virtual void SetItemImage(int item, HANDLE handle, bool isBitmap);
    virtual void SetItemText(int item, const char* text);
    virtual void OnCommand(int item, int code);
    virtual void OnIdle() {}
    // WM_COMMAND with notification code 0 or 1 calls OnCommand; every
    // WM_COMMAND answers 1, every other message 0.
    virtual INT_PTR DialogMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // A modeless dialog from resource id; with deferred set nothing is made.
    // a and b are not used.
    void Create(unsigned resourceId, HOST_Word a, bool deferred, HOST_Word b);
    static INT_PTR DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A host idle procedure: OnIdle of the dialog given as client data.
    static void DoIdle(void* clientData);

    HWND GetItem(int item) const;
    void EnableItem(int item);
    void DisableItem(int item);
    void ShowItem(int item);
    void HideItem(int item);
    int GetItemInt(int item) const;
    void SetCheck(int item, int on);
    bool IsChecked(int item) const;
    bool ToggleCheck(int item);
    void SetEditSelection(int item, int start, int end);
    int GetComboSelection(int item) const;
    void SetComboSelection(int item, int index);
    // The text's length, copying nothing, when the buffer cannot hold the
    // text and its zero; else the length copied.
    int GetComboEntryText(int item, int index, char* buffer, int size) const;
    int AddComboString(int item, const char* text);
    void DeleteComboString(int item, int index);
    void ResetCombo(int item);
    LONG_PTR GetComboItemData(int item, int index) const;
    void SetComboItemData(int item, int index, LONG_PTR data);
    int GetListCount(int item) const;
    int GetListSelection(int item) const;
    int GetListSelCount(int item) const;
    int GetListSelItems(int item, int count, int* buffer) const;
    void SelectListEntry(int item, int index);
    bool IsListEntrySelected(int item, int index) const;
    int AddListString(int item, const char* text);
    int InsertListString(int item, int index, const char* text);
    void DeleteListString(int item, int index);
    void ResetList(int item);
    std::int32_t GetListValue(int item, int index) const;
    void SetListValue(int item, int index, std::int32_t value);

    bool IsDeferred() const { return m_Deferred != 0; }

private:
    LRESULT ItemMessage(int item, UINT message, WPARAM wParam, LPARAM lParam) const;
    std::vector<std::int32_t>& Row(int item);

    std::uint8_t m_Deferred = 0;
    HMODULE m_Module = nullptr;
    std::vector<std::vector<std::int32_t>> m_Values;
};
