#pragma once
// BaseADMItem: the object behind one item of a dialog, most often a user item
// that draws and tracks itself. It either takes over an item that a dialog
// resource made (constructor with the item) or creates a new item in a dialog
// (Create). The item's handlers reach the virtual functions; the defaults are
// the dialog manager's own handling.

#include "adm/IADMItem.h"

class BaseADMItem : public IADMItem
{
public:
    BaseADMItem() = default;
    // Takes over an existing item: its handlers now reach this object.
    explicit BaseADMItem(ADMItemRef item);
    BaseADMItem(const BaseADMItem&) = delete;
    BaseADMItem& operator=(const BaseADMItem&) = delete;
    virtual ~BaseADMItem();

    virtual std::int32_t Init();
    virtual void Draw(ADMDrawerRef drawer);
    // True when a click completed.
    virtual bool Track(ADMTrackerRef tracker);
    virtual void Notify(ADMNotifierRef notifier);

    // A new item of the type at the bounds in the dialog; Init runs at once.
    virtual ADMItemRef Create(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds);

private:
    void Attach(ADMItemRef item);
    static std::int32_t InitProc(ADMItemRef item);
    static void DrawProc(ADMItemRef item, ADMDrawerRef drawer);
    static bool TrackProc(ADMItemRef item, ADMTrackerRef tracker);
    static void NotifyProc(ADMItemRef item, ADMNotifierRef notifier);
    static void DestroyProc(ADMItemRef item);
};
