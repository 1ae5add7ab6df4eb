#pragma once
// IADMItem: an item reference with the item suite's everyday operations as
// member functions. A value: copying it copies the reference.

#include "adm/ADM_Suites.h"

class IADMItem
{
public:
    IADMItem(ADMItemRef item = nullptr) : fItem(item) {}

    ADMItemRef GetItemRef() const { return fItem; }
    explicit operator bool() const { return fItem != nullptr; }

    std::int32_t GetID() const { return ADM_ItemGetID(fItem); }
    ADMDialogRef GetDialog() const { return ADM_ItemGetDialog(fItem); }
    ADM_Rect GetLocalRect() const { return ADM_ItemGetLocalRect(fItem); }
    ADM_Rect GetBoundsRect() const { return ADM_ItemGetBoundsRect(fItem); }
    bool IsVisible() const { return ADM_ItemIsVisible(fItem); }
    bool GetBooleanValue() const { return ADM_ItemGetBooleanValue(fItem); }
    void SetBooleanValue(bool value) const { ADM_ItemSetBooleanValue(fItem, value); }
    void Invalidate() const { ADM_ItemInvalidate(fItem); }
    void Update() const { ADM_ItemUpdate(fItem); }
    HWND GetWindowRef() const { return ADM_ItemGetWindowRef(fItem); }

protected:
    ADMItemRef fItem;
};
