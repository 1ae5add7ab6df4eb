#include "VXT_Progress.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_Interrupted = 0;

extern "C" void OnInterrupt(int)
{
    g_Interrupted = 1;
}

} // namespace

VXT_Progress::VXT_Progress(bool quiet, const std::string& file)
    : m_Quiet(quiet), m_Terminal(::isatty(2) == 1), m_File(file)
{
}

VXT_Progress::~VXT_Progress() = default;

void VXT_Progress::CatchInterrupt()
{
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

bool VXT_Progress::Interrupted()
{
    return g_Interrupted != 0;
}

void VXT_Progress::SetPageTimeLimit(double seconds)
{
    m_PageTimeLimit = seconds;
}

void VXT_Progress::BeginPage(uint32_t page, uint32_t pages)
{
    EndPage();
    m_Page = page;
    m_Pages = pages;
    m_Title.clear();
    // A page cancelled by its time limit leaves the cancel registered: the
    // next page starts afresh.
    if (m_TimedOut)
        SetCancelled(false);
    m_TimedOut = false;
    if (m_PageTimeLimit > 0.0)
        m_Deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(m_PageTimeLimit));
}

void VXT_Progress::BeginOperation(const std::string& title)
{
    if (title == m_Title)
        return;
    // The operation before this one ended.
    if (!m_Title.empty())
        Print(100);
    EndPage();
    m_Title = title;
    m_Shown = -1;
    Print(0);
}

void VXT_Progress::FinishPage()
{
    if (!m_Title.empty())
        Print(100);
    EndPage();
}

void VXT_Progress::EndPage()
{
    if (m_LineOpen && m_Terminal && !m_Quiet)
        std::fputc('\n', stderr);
    m_LineOpen = false;
}

bool VXT_Progress::ReportProgress(double fraction)
{
    // A page past its time is being put back: what its operations report
    // while they wind up (often their 100 %) is not shown.
    if (m_TimedOut)
        return true;
    if (m_PageTimeLimit > 0.0 && std::chrono::steady_clock::now() >= m_Deadline) {
        m_TimedOut = true;
        return true;
    }
    if (fraction < 0.0)
        fraction = 0.0;
    if (fraction > 1.0)
        fraction = 1.0;
    // The end of the measure is not the end of the work: 100 % waits for
    // the operation to end.
    Print(std::min(static_cast<int>(fraction * 100.0), 99));
    return Interrupted();
}

void VXT_Progress::Print(int percent)
{
    if (m_Quiet)
        return;
    const int shown = m_Terminal ? percent : percent / 10;
    if (shown <= m_Shown)
        return;
    m_Shown = shown;
    if (m_Terminal) {
        // The line is cleared to its end: a shorter title leaves nothing behind.
        std::fprintf(stderr, "\r%s: page %u of %u: %s %3d%%\033[K", m_File.c_str(), m_Page, m_Pages,
                     m_Title.c_str(), percent);
        m_LineOpen = true;
    } else {
        std::fprintf(stderr, "%s: page %u of %u: %s %d%%\n", m_File.c_str(), m_Page, m_Pages, m_Title.c_str(),
                     shown * 10);
    }
    std::fflush(stderr);
}
