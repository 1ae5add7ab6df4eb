#pragma once
// What the dialog-base tests share: a test host with a few strings, a fresh
// dialog manager and window system, and a modeless dialog that records what
// reaches it.

#include "ADMC/ADMC_LockDialogsMsg.h"
#include "ADMC/ADMC_ModelessDialogBase.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Script.h"

#include <functional>
#include <string>
#include <vector>

inline const char* kADMCTestResources = R"(VXRES 1
STRING 100 "Continue?"
STRING 101 "Replace %s in %s?"
STRING 200 "Cannot read %s now"
STRING 19000 "An unrecoverable error has occurred.  Details: %s"
)";

struct ADMC_TestHost : XCHG_TestHost
{
    ADMC_TestHost() : XCHG_TestHost(kADMCTestResources) { ADM_ResetModel(); }
    ~ADMC_TestHost() { ADM_ResetModel(); }
};

class ADMC_RecordingDialog : public ADMC_ModelessDialogBase
{
public:
    explicit ADMC_RecordingDialog(std::int32_t style = 4, std::string settingsName = "")
        : ADMC_ModelessDialogBase(style), m_SettingsName(std::move(settingsName))
    {
    }
    std::int32_t Init() override
    {
        inits.push_back(GetDialogRef() != nullptr);
        return 7;
    }
    void PreInit() override { preInits++; }
    void Notify(ADMNotifierRef notifier) override
    {
        notifications.push_back(notifier->type);
        ADMC_ModelessDialogBase::Notify(notifier);
    }
    bool Track(ADMTrackerRef tracker) override
    {
        tracks.push_back(ADM_TrackerGetAction(tracker));
        return true;
    }
    void Draw(ADMDrawerRef) override { draws++; }
    void OnDestroy() override { destroys++; }
    std::string GetSettingsName() override { return m_SettingsName; }
    void OnLockDialogs(const ADMC_LockDialogsMsg& message) override
    {
        SetLocked(message.lock);
        locks.push_back(message.lock);
        if (onLock)
            onLock(message.lock);
    }

    std::vector<bool> inits;
    int preInits = 0;
    std::vector<std::string> notifications;
    std::vector<std::int32_t> tracks;
    int draws = 0;
    int destroys = 0;
    std::vector<bool> locks;
    std::function<void(bool)> onLock;

private:
    std::string m_SettingsName;
};
