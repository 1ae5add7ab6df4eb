#include "adm/BaseADMItem.h"

BaseADMItem::BaseADMItem(ADMItemRef item) { Attach(item); }

BaseADMItem::~BaseADMItem()
{
    if (fItem)
    {
        ADM_ItemSetDrawProc(fItem, nullptr);
        ADM_ItemSetTrackProc(fItem, nullptr);
        ADM_ItemSetNotifyProc(fItem, nullptr);
        ADM_ItemSetDestroyProc(fItem, nullptr);
        ADM_ItemSetUserData(fItem, nullptr);
    }
}

void BaseADMItem::Attach(ADMItemRef item)
{
    fItem = item;
    if (!item)
        return;
    ADM_ItemSetUserData(item, this);
    ADM_ItemSetDrawProc(item, &DrawProc);
    ADM_ItemSetTrackProc(item, &TrackProc);
    ADM_ItemSetNotifyProc(item, &NotifyProc);
    ADM_ItemSetDestroyProc(item, &DestroyProc);
}

ADMItemRef BaseADMItem::Create(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds)
{
    ADMItemRef item = ADM_ItemCreate(dialog, itemID, type, bounds);
    Attach(item);
    ADM_ItemSetInitProc(item, &InitProc);
    Init();
    return item;
}

std::int32_t BaseADMItem::Init() { return 0; }
void BaseADMItem::Draw(ADMDrawerRef drawer) { ADM_ItemDefaultDraw(fItem, drawer); }
bool BaseADMItem::Track(ADMTrackerRef tracker) { return ADM_ItemDefaultTrack(fItem, tracker); }
void BaseADMItem::Notify(ADMNotifierRef notifier) { ADM_ItemDefaultNotify(fItem, notifier); }

std::int32_t BaseADMItem::InitProc(ADMItemRef item)
{
    auto* self = static_cast<BaseADMItem*>(ADM_ItemGetUserData(item));
    return self ? self->Init() : 0;
}
void BaseADMItem::DrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    if (auto* self = static_cast<BaseADMItem*>(ADM_ItemGetUserData(item)))
        self->Draw(drawer);
}
bool BaseADMItem::TrackProc(ADMItemRef item, ADMTrackerRef tracker)
{
    auto* self = static_cast<BaseADMItem*>(ADM_ItemGetUserData(item));
    return self ? self->Track(tracker) : false;
}
void BaseADMItem::NotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    if (auto* self = static_cast<BaseADMItem*>(ADM_ItemGetUserData(item)))
        self->Notify(notifier);
    else
        ADM_ItemDefaultNotify(item, notifier);
}
void BaseADMItem::DestroyProc(ADMItemRef item)
{
    if (auto* self = static_cast<BaseADMItem*>(ADM_ItemGetUserData(item)))
        self->fItem = nullptr;
}
