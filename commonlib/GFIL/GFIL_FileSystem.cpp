#include "GFIL/GFIL_FileSystem.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"

#include <exception>

namespace {

std::uint32_t g_defaultBlockSize = 32768;

// A detach runs in destructors: what fails there is logged, and a log
// handler that throws is not let through either.
void Report(const std::string& text) noexcept
{
    try {
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), __FILE__, __LINE__);
    } catch (...) {
    }
}

} // namespace

GFIL_FileSystem::~GFIL_FileSystem() = default;

void GFIL_FileSystem::RemoveReference() noexcept
{
    if (--m_refCount <= 0)
        delete this;
}

void GFIL_FileSystem::DetachStream() noexcept
{
    if (m_attachCount > 0)
        --m_attachCount;
    if (m_attachCount != 0)
        return;
    try {
        Close();
        // A temporary file that is already gone (deleted explicitly while the
        // stream lived) leaves nothing to do.
        if ((m_mode & kTemporary) != 0 && Exists())
            Delete();
    } catch (const GLIB_Exception& e) {
        Report(e.GetNarrowMessage());
    } catch (const std::exception& e) {
        Report(e.what());
    }
}

std::uint32_t GFIL_FileSystem::GetDefaultBlockSize() noexcept
{
    return g_defaultBlockSize;
}

void GFIL_FileSystem::SetDefaultBlockSize(std::uint32_t size) noexcept
{
    // Blocks of no bytes would leave stream reads and writes without progress.
    g_defaultBlockSize = size != 0 ? size : 32768;
}
