#pragma once

#include <string>

class GNRC_AtomDict;
class GNRC_CancelCallback;

// Polymorphic body of a long-running operation, shared through GNRC_Operation.
// Execute runs the operation with a results dictionary and answers true when
// done, false when cancelled (it catches the cancel code 1206003 itself).
class GNRC_OperationCore {
public:
    GNRC_OperationCore() = default;
    GNRC_OperationCore(const std::string& name, const std::wstring& description,
                       GNRC_CancelCallback* callback, double interval);
    virtual ~GNRC_OperationCore();

    GNRC_OperationCore(const GNRC_OperationCore&) = delete;
    GNRC_OperationCore& operator=(const GNRC_OperationCore&) = delete;

    // Stores the callback (not owned, may be null) and the report interval in
    // seconds. Operations that own a monitor override this, call the base and
    // hand both on to their monitor.
    virtual void SetCancelCallback(GNRC_CancelCallback* callback, double interval);
    virtual bool Execute(GNRC_AtomDict* results) = 0;

    GNRC_CancelCallback* GetCancelCallback() const { return m_callback; }
    double GetInterval() const { return m_interval; }
    const std::string& GetName() const { return m_name; }
    const std::wstring& GetDescription() const { return m_description; }

    // Passes the fraction to the callback's SetProgress; nothing without a callback.
    void NotifyProgress(double fraction);
    // Re-reports the callback's own progress, so that a pending cancel is
    // noticed without moving the progress; nothing without a callback.
    void CheckCancel();

private:
    std::string m_name;
    std::wstring m_description;
    GNRC_CancelCallback* m_callback = nullptr;
    double m_interval = 0.0;
};
