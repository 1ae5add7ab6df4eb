#pragma once
// VXT_Progress: the cancel callback of vxtrap's runs. It shows each
// operation's title and its progress in whole per cent on standard error,
// "FILE: page N of M: Title P%": on a terminal one line rewritten in place,
// elsewhere a line per step of 10 %. An operation's 100 % is shown when it
// ends (the next one starts or the page is done), never from its own
// reports, which may reach the end of their measure before the work does.
// Consecutive operations with equal titles show as one step. Ctrl-C (SIGINT)
// asks the running operation to cancel at its next progress report; so does
// a page that runs past its time limit, when one is set.

#include <chrono>
#include <cstdint>
#include <string>

#include "GNRC/GNRC_CancelCallback.h"

class VXT_Progress : public GNRC_CancelCallback {
public:
    // quiet: nothing is printed (cancelling still works); file: the input,
    // the start of every line.
    VXT_Progress(bool quiet, const std::string& file);
    ~VXT_Progress() override;

    // Seconds a page may take; 0, the default: no limit.
    void SetPageTimeLimit(double seconds);

    // The page whose operations follow (1-based) of the pages worked on.
    // Its time starts now.
    void BeginPage(uint32_t page, uint32_t pages);
    // An operation of the page starts.
    void BeginOperation(const std::string& title);
    // The page's last operation ended: its 100 %.
    void FinishPage();
    // Ends the line of the page's last operation.
    void EndPage();

    bool ReportProgress(double fraction) override;

    // SIGINT sets the interrupt flag from now on.
    static void CatchInterrupt();
    static bool Interrupted();
    // The current page ran past its time limit (its operations were asked
    // to cancel).
    bool TimedOut() const { return m_TimedOut; }

private:
    // percent 100 only when the operation ended.
    void Print(int percent);

    bool m_Quiet;
    bool m_Terminal;
    std::string m_File;
    uint32_t m_Page = 0;
    uint32_t m_Pages = 0;
    std::string m_Title;
    int m_Shown = -1;  // the last per cent (terminal) or step of 10 % shown
    bool m_LineOpen = false;
    double m_PageTimeLimit = 0.0;
    std::chrono::steady_clock::time_point m_Deadline;
    bool m_TimedOut = false;
};
