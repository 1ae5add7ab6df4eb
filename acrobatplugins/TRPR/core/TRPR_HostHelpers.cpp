#include "TRPR/core/TRPR_HostHelpers.h"

#include "ADMW/ADMW_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Plugin.h"

#include <cstdint>

namespace
{
// Open for reading.
constexpr std::uint32_t kReadMode = 0x10000;

struct RememberedFile
{
    std::string path;
    std::uint64_t size = 0;
};

RememberedFile& Remembered()
{
    static RememberedFile file;
    return file;
}
}  // namespace

bool TRPR_FileChangedSinceLastLoad(const std::string& path, bool& first)
{
    RememberedFile& remembered = Remembered();
    first = remembered.path.empty() && remembered.size == 0;
    bool changed = false;
    if (path != remembered.path)
    {
        remembered.path = path;
        changed = !first;
    }
    GFIL_FileSpec file(path);
    bool openedHere = false;
    if (!file->IsOpen())
    {
        file->Open(kReadMode);
        openedHere = true;
    }
    std::uint64_t size = 0;
    try
    {
        size = file->GetSize();
    }
    catch (...)
    {
        if (openedHere)
            file->Close();
        throw;
    }
    if (openedHere)
        file->Close();
    if (size != remembered.size)
    {
        remembered.size = size;
        changed = changed || !first;
    }
    return changed;
}

void TRPR_ResetFileChangeCheck() { Remembered() = RememberedFile(); }

void TRPR_ShowErrorText(const std::string& text)
{
    if (XCHG_IsHostVersionAbove5())
        ADMW_AlertError(text.c_str());
    else
        XCHG_AVCall5(text.c_str());
}

// A translation whose conversions do not fit is shown as it stands.
std::string TRPR_FormatWithText(unsigned id, const std::string& text)
{
    char format[512];
    XCHG_LoadResourceString(id, format, sizeof format);
    char out[1024];
    XCHG_FormatResourceText(out, sizeof out, format, "s", text.c_str());
    return out;
}
