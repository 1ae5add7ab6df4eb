#pragma once
// ADMW_StringEntryDialog: a modal dialog that asks for one line of text
// (dialog resource 19000: OK 19010, Cancel 19011, prompt 19012, edit 19013),
// centred over a given rectangle. The table widget sets whole columns with it.

#include "ADMW/ADMW_ADMDialog.h"

#include <string>

class ADMW_StringEntryDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kDialogID = 19000;
    static constexpr std::int32_t kOKItem = 19010;
    static constexpr std::int32_t kCancelItem = 19011;
    static constexpr std::int32_t kPromptItem = 19012;
    static constexpr std::int32_t kEditItem = 19013;

    // True when the operator pressed OK.
    bool Run(const std::string& title, const std::string& prompt, const std::string& initial, const ADM_Rect& rect);
    // The entered value (the initial value after a cancel).
    const std::string& GetValue() const { return m_Value; }

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return kADMModalDialogStyle; }

    // The dialog resource, in pixels from dialog units (registered on first use).
    static void RegisterResource();

private:
    std::string m_Value;
    std::string m_Title;
    std::string m_Prompt;
    ADM_Rect m_Rect;
};
