#pragma once

// Code of the exception that announces a cancel request. Other modules raise
// the same code with texts of their own: test the code, never the text.
inline constexpr int GNRC_kCancelCode = 1206003;

// Progress and cancel interface handed to long-running operations. Progress
// dialogs and monitors implement ReportProgress; operations call SetProgress,
// which turns the first cancel answer into the exception 1206003.
class GNRC_CancelCallback {
public:
    GNRC_CancelCallback() = default;
    virtual ~GNRC_CancelCallback();

    // Cancelled flag false, progress 0.0; re-arms the cancel exception.
    virtual void Reset();
    virtual bool IsCancelled() const;
    // Sets or clears the flag only: no report, no exception.
    virtual void SetCancelled(bool cancelled);
    // Shows the fraction to the user; answers true when the user asked to cancel.
    virtual bool ReportProgress(double fraction) = 0;

    // Reports the larger of the stored progress and the fraction (progress
    // never moves backwards). Throws the cancel exception once, at the report
    // where the cancel first registers; afterwards returns true without
    // throwing until Reset. Returns true when a cancel was already registered.
    bool SetProgress(double fraction);

    // Stores the fraction as the progress: no report, no larger-of rule.
    void SetProgressValue(double fraction) { m_progress = fraction; }
    double GetProgress() const { return m_progress; }

private:
    bool m_cancelled = false;
    double m_progress = 0.0;
};
