#include "XCHG/XCHG_PluginPreferences.h"

#include "COSF/COSF_PDFL_Impl.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Reports.h"
#include "XCHG/XCHG_Utils.h"
#include "win/WIN_Api.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kPrefsHeader[] = "%VaxoPrefs-1.0";
const char kPrefsKey[] = "VAXO_Preferences";

constexpr int kErrPrefsNotDict = 1151015;
constexpr int kErrSectionNotDict = 1151016;

std::string SectionName()
{
    XCHG_Plugin* plugin = XCHG_GetPlugin();
    const char* name = plugin ? plugin->GetExtensionName() : nullptr;
    return name ? name : "";
}

std::string PathText(const GFIL_FileSpec& file) { return GLIB_WideToNarrow(GFIL_FileSpecToPath(file)); }

[[noreturn]] void ThrowFolderFailure(const std::string& message)
{
    throw XCHG_Exception(XCHG_kErrPreferenceFolder, message, __FILE__, __LINE__);
}

// The object layer cannot open a file at the path: no file there counts as
// absent, but one that is there and cannot be read (no permission, a folder
// in its place, an input/output error) is a failure of its own, which
// throws with the system's reason. Nothing waits on a pipe in the file's
// place: only a regular file is opened.
void ThrowIfUnreadable(const std::string& path)
{
    std::string reason;
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        reason = std::strerror(errno);
    }
    else if (S_ISDIR(info.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (fd < 0 || ::read(fd, &byte, 1) < 0)
            reason = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
    }
    if (!reason.empty())
        throw XCHG_Exception(COSF_ErrOpen, "Unable to read the preference file \"" + path + "\"; " + reason, __FILE__,
                             __LINE__);
}
}  // namespace

XCHG_PluginPreferences::XCHG_PluginPreferences() = default;

void XCHG_PluginPreferences::ShowMessage(unsigned stringId, const char* text, const char* a, const char* b,
                                         const char* c)
{
    char format[256];
    XCHG_LoadResourceString(stringId, format, sizeof format);
    char fileName[256] = {};
    PDFL_CorCall13(gXCHG_Kit.extension, fileName, sizeof fileName);
    char message[512];
    XCHG_FormatResourceText(message, sizeof message, format, "sssss", fileName, text ? text : "", a ? a : "",
                            b ? b : "", c ? c : "");
    XCHG_AVCall5(message);
}

GFIL_FileSpec XCHG_PluginPreferences::GetFileSpec(const std::string& storeName)
{
    std::string name = (storeName.empty() ? XCHG_GetPluginBaseName() : storeName) + ".pref";
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(reinterpret_cast<HWND>(gXCHG_Kit.appWindow), CSIDL_APPDATA, &list) != S_OK)
        ThrowFolderFailure("SHGetSpecialFolderLocation() failed.");
    char folder[MAX_PATH];
    bool found = SHGetPathFromIDListA(list, folder);
    CoTaskMemFree(list);
    if (!found)
        ThrowFolderFailure("SHGetPathFromIDListA() failed.");
    if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    {
        ShowMessage(20022, folder);
        ThrowFolderFailure(std::string("Attempt to use the directory \"") + folder + "\" failed.");
    }
    // A path that does not fit the system's buffer is refused, never cut.
    std::string path = std::string(folder) + "/" + name;
    if (path.size() >= static_cast<std::size_t>(MAX_PATH))
        ThrowFolderFailure(std::string("Attempt to use the directory \"") + folder + "\" failed.");
    return GFIL_FileSpec(path);
}

void XCHG_PluginPreferences::Load(const char* defaults, const char* storeName)
{
    m_Doc = GLOB_NewMemoryDoc();
    m_Doc.Create(kPrefsHeader, 0);
    m_StoreName = storeName ? storeName : "";
    GFIL_FileSpec file;
    try
    {
        file = GetFileSpec(m_StoreName);
    }
    catch (const GLIB_Exception& e)
    {
        if (e.GetCode() != XCHG_kErrPreferenceFolder)
            throw;
        BindSection(defaults, "");
        return;
    }
    // Only a regular file is opened: a pipe in the file's place would block
    // start-up until something wrote to it.
    if (struct stat info{}; ::stat(PathText(file).c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        BindSection(defaults, PathText(file));
        ThrowIfUnreadable(PathText(file));
    }
    GLOB_Doc stored = COSF_NewDoc();
    try
    {
        stored.Open(file, 0, "");
    }
    catch (const GLIB_Exception& e)
    {
        if (e.GetCode() == COSF_ErrOpen || e.GetCode() == COSF_ErrNotADocument)
        {
            BindSection(defaults, PathText(file));
            if (e.GetCode() == COSF_ErrOpen)
                ThrowIfUnreadable(PathText(file));
            return;
        }
        BindSection(defaults, PathText(file));
        throw;
    }
    if (stored.GetHeader() != kPrefsHeader)
    {
        // A document of another kind in the preference file's place: absent.
        stored.Close();
        BindSection(defaults, PathText(file));
        return;
    }
    try
    {
        GLOB_Object root = stored.GetRoot();
        GLOB_Object prefs;
        if (root.GetType() == GLOB_TypeDict && root.GetPathIfKnown(kPrefsKey, &prefs))
            m_Doc.GetRoot().PutCopied(kPrefsKey, prefs);
    }
    catch (...)
    {
        stored.Close();
        BindSection(defaults, PathText(file));
        throw;
    }
    stored.Close();
    BindSection(defaults, PathText(file));
}

void XCHG_PluginPreferences::BindSection(const char* defaults, const std::string& path)
{
    try
    {
        m_View.Bind(m_Doc, SectionName(), defaults, 0);
    }
    catch (const GLIB_Exception& e)
    {
        if (e.GetCode() != kErrPrefsNotDict && e.GetCode() != kErrSectionNotDict)
            throw;
        ShowMessage(20023, path.c_str());
        m_Doc.GetRoot().PutCopied(kPrefsKey, m_Doc.NewDict());
        m_View.Bind(m_Doc, SectionName(), defaults, 0);
    }
}

void XCHG_PluginPreferences::Save()
{
    GFIL_FileSpec file;
    try
    {
        file = GetFileSpec(m_StoreName);
    }
    catch (const GLIB_Exception& e)
    {
        if (e.GetCode() != XCHG_kErrPreferenceFolder)
            throw;
        ShowMessage(20020);
        return;
    }
    GLOB_Doc out = COSF_NewDoc();
    try
    {
        out.CreateForFile(file, kPrefsHeader, 0);
    }
    catch (const GLIB_Exception& e)
    {
        if (e.GetCode() != COSF_ErrCreate && e.GetCode() != COSF_ErrOpen)
            throw;
        ShowMessage(20021, PathText(file).c_str());
        return;
    }
    out.GetRoot().PutCopied(kPrefsKey, m_Doc.GetRoot().Get(kPrefsKey));
    // Version code 0 keeps the header line as created.
    out.Save(0, 0);
    out.Close();
}

void XCHG_PluginPreferences::Close()
{
    if (m_Doc.IsValid() && m_Doc.IsOpen())
        m_Doc.Close();
}

void XCHG_PluginPreferences::MergeDefaults(const char* text) { m_View.MergeDefaultsFromText(text, false); }

void XCHG_PluginPreferences::SetBoolean(const char* key, bool value) { SetObject(key, m_Doc.NewBoolean(value)); }
void XCHG_PluginPreferences::SetInteger(const char* key, std::int32_t value)
{
    SetObject(key, m_Doc.NewInteger(value));
}
void XCHG_PluginPreferences::SetReal(const char* key, double value) { SetObject(key, m_Doc.NewReal(value)); }
void XCHG_PluginPreferences::SetName(const char* key, const char* name)
{
    SetObject(key, m_Doc.NewName(name ? name : ""));
}
void XCHG_PluginPreferences::SetString(const char* key, const char* text)
{
    SetObject(key, m_Doc.NewString(text ? text : ""));
}
void XCHG_PluginPreferences::SetObject(const char* key, const GLOB_Object& object)
{
    m_View.GetSection().PutPath(key, object);
}

GLOB_Object XCHG_PluginPreferences::Get(const char* key) const
{
    GLOB_Object value;
    m_View.GetSection().GetPathIfKnown(key, &value);
    return value;
}

GLOB_Object XCHG_PluginPreferences::GetOr(const char* key, const GLOB_Object& defaultValue) const
{
    if (m_View.GetSection().KnownPath(key))
        return m_View.GetSection().GetPath(key);
    return m_Doc.CopyObject(defaultValue, true);
}
