#include "ADMW/ADMW_StringEntryDialog.h"

#include "ADMW/ADMW_ItemText.h"
#include "ADMW/ADMW_Utils.h"
#include "PDFL/PDFL_ASExtraCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "win/WIN_Input.h"

void ADMW_StringEntryDialog::RegisterResource()
{
    ADM_Model& model = ADM_GetModel();
    if (model.resources.count(kDialogID))
        return;
    const auto units = static_cast<std::int32_t>(GetDialogBaseUnits());
    const std::int32_t baseX = units & 0xFFFF;
    const std::int32_t baseY = (units >> 16) & 0xFFFF;
    auto px = [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        std::int32_t left = x * baseX / 4, top = y * baseY / 8;
        return ADM_Rect{left, top, left + w * baseX / 4, top + h * baseY / 8};
    };
    ADM_DialogTemplate t;
    t.width = 182 * baseX / 4;
    t.height = 66 * baseY / 8;
    t.items = {{kOKItem, kADMButtonType, px(70, 46, 50, 14), "OK", 0},
               {kCancelItem, kADMButtonType, px(125, 46, 50, 14), "Cancel", 0},
               {kPromptItem, kADMTextStaticType, px(5, 10, 165, 8), "", 0},
               {kEditItem, kADMTextEditType, px(5, 25, 170, 14), "", 0}};
    model.AddDialogResource(kDialogID, std::move(t));
}

bool ADMW_StringEntryDialog::Run(const std::string& title, const std::string& prompt, const std::string& initial,
                                 const ADM_Rect& rect)
{
    m_Title = title;
    m_Prompt = prompt;
    m_Value = initial;
    m_Rect = rect;
    RegisterResource();
    return Modal(XCHG_GetPluginModule(), "VAXO:StringEntryDialog", kDialogID, kADMModalDialogStyle) == kOKItem;
}

std::int32_t ADMW_StringEntryDialog::Init()
{
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
    const HOST_Word script = XCHG_AVCall384();
    HOST_Text title = PDFL_ASExtraCall6(m_Title.c_str(), script);
    ADMW_SetDialogUnicodeText(fDialog, title);
    PDFL_ASExtraCall12(title);
    ADMItemRef edit = GetItem(kEditItem);
    ADMW_SetItemTextInScript(edit, m_Value.c_str(), script);
    ADM_ItemActivate(edit, true);
    ADM_ItemSetSelectionRange(edit, 0, ADM_ItemGetTextLength(edit));
    ADMW_SetItemTextInScript(GetItem(kPromptItem), m_Prompt.c_str(), script);
    const ADM_Rect b = GetBoundsRect();
    const std::int32_t centreX = m_Rect.left + (m_Rect.right - m_Rect.left) / 2;
    const std::int32_t centreY = m_Rect.top + (m_Rect.bottom - m_Rect.top) / 2;
    Move(centreX - b.Width() / 2, centreY - b.Height() / 2);
    return 0;
}

void ADMW_StringEntryDialog::Notify(ADMNotifierRef notifier)
{
    ADMW_ADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (!item || !ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    if (ADM_ItemGetID(item) == kOKItem)
    {
        char buffer[512];
        ADM_ItemGetText(GetItem(kEditItem), buffer, sizeof buffer);
        m_Value = buffer;
        EndModal(kOKItem, false);
    }
    else if (ADM_ItemGetID(item) == kCancelItem)
        EndModal(kCancelItem, true);
}
