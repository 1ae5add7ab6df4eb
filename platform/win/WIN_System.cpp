// The model behind the stand-in window system: modules with their resource
// bundles, windows with procedures and properties, scripted boxes, the shell
// folder. One process-wide instance, created on first use.
#include "win/WIN_Api.h"
#include "win/WIN_ResourceBundle.h"
#include "win/WIN_Script.h"
#include "win/iWIN_Objects.h"

#include "host/HOST_Operator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

struct WIN_ModuleRec
{
    std::string fileName;
    std::string path;
    WIN_ResourceBundle resources;
    bool registered = false;  // a module of this process, not a loaded library
};

struct WIN_ItemIdList
{
    std::string path;
};

namespace
{
constexpr DWORD kErrorBadFormat = 11;
constexpr std::size_t kMaxLibraryBytes = 16u << 20;

struct WinModel
{
    DWORD lastError = 0;
    std::set<WIN_ModuleRec*> modules;
    std::set<WIN_WindowRec*> windows;
    // GDI objects and icons handed out: one byte each, so that handles differ.
    std::set<void*> gdiObjects;
    std::deque<int> boxAnswers;
    std::vector<WIN_MessageBoxRecord> boxes;
    std::function<void(const WIN_MessageBoxRecord&)> boxSink;
    std::deque<std::optional<COLORREF>> colorAnswers;
    std::string appDataFolder;
    const HOST_OperatorTable* operatorTable = nullptr;

    // A plug-in library's copy of the model ends when the library is unloaded:
    // what it still holds goes with it.
    ~WinModel()
    {
        for (WIN_WindowRec* window : windows)
        {
            iWIN_DeleteSurface(window->surface);
            delete window;
        }
        for (WIN_ModuleRec* module : modules)
            delete module;
        for (void* object : gdiObjects)
            delete static_cast<char*>(object);
    }
};

WinModel& Model()
{
    static WinModel model;
    return model;
}

bool IsModule(HMODULE module) { return module && Model().modules.count(module) != 0; }

bool IsLiveWindow(HWND window) { return window && Model().windows.count(window) != 0; }
}  // namespace

bool iWIN_IsWindow(HWND window) { return IsLiveWindow(window); }

std::vector<HWND> iWIN_Windows() { return {Model().windows.begin(), Model().windows.end()}; }

namespace
{

void* NewGdiObject()
{
    void* object = new char(0);
    Model().gdiObjects.insert(object);
    return object;
}

bool FreeGdiObject(void* object)
{
    if (iWIN_DeleteBitmap(object) || iWIN_DeleteDrawTool(object))
        return true;
    if (!object || Model().gdiObjects.erase(object) == 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    delete static_cast<char*>(object);
    return true;
}

bool ReadWholeFile(const char* path, std::string& out)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxLibraryBytes)
    {
        close(fd);
        errno = EINVAL;
        return false;
    }
    out.clear();
    char buffer[8192];
    for (;;)
    {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            close(fd);
            return got == 0;
        }
        out.append(buffer, static_cast<std::size_t>(got));
        if (out.size() > kMaxLibraryBytes)
        {
            close(fd);
            errno = EINVAL;
            return false;
        }
    }
}

// A resource handle is the address of the bundle's stored bytes.
const WIN_ModuleRec* ModuleOfResource(HMODULE module) { return IsModule(module) ? module : nullptr; }

WIN_ModuleRec* ModuleByPath(const char* path)
{
    if (!path)
        return nullptr;
    for (WIN_ModuleRec* module : Model().modules)
        if (module->registered && module->path == path)
            return module;
    return nullptr;
}

// The version block: "VXVER" and a zero, language and code page (16 bits
// each, little-endian), the product version text and a zero.
constexpr char kVersionMagic[6] = {'V', 'X', 'V', 'E', 'R', '\0'};
constexpr WORD kLanguage = 0x0409;
constexpr WORD kCodePage = 0x04E4;

std::string VersionBlock(const std::string& version)
{
    std::string block(kVersionMagic, sizeof kVersionMagic);
    block.push_back(static_cast<char>(kLanguage & 0xFF));
    block.push_back(static_cast<char>(kLanguage >> 8));
    block.push_back(static_cast<char>(kCodePage & 0xFF));
    block.push_back(static_cast<char>(kCodePage >> 8));
    block += version;
    block.push_back('\0');
    return block;
}
}  // namespace

// --- errors ---
DWORD GetLastError() { return Model().lastError; }
void SetLastError(DWORD error) { Model().lastError = error; }

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer, DWORD size, void*)
{
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer)
        return 0;
    const char* text = nullptr;
    switch (messageId)
    {
    case ERROR_SUCCESS: text = "The operation completed successfully."; break;
    case ERROR_FILE_NOT_FOUND: text = "The system cannot find the file specified."; break;
    case ERROR_PATH_NOT_FOUND: text = "The system cannot find the path specified."; break;
    case ERROR_ACCESS_DENIED: text = "Access is denied."; break;
    case ERROR_INVALID_HANDLE: text = "The handle is invalid."; break;
    case ERROR_NOT_ENOUGH_MEMORY: text = "Not enough memory resources are available to process this command."; break;
    case ERROR_INVALID_PARAMETER: text = "The parameter is incorrect."; break;
    case ERROR_INSUFFICIENT_BUFFER: text = "The data area passed to a system call is too small."; break;
    case ERROR_RESOURCE_NOT_FOUND: text = "The specified resource name cannot be found in the image file."; break;
    default: break;
    }
    std::string message = text ? std::string(text) + "\r\n" : "Unknown error " + std::to_string(messageId) + ".\r\n";
    if (message.size() + 1 > size)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, message.c_str(), message.size() + 1);
    return static_cast<DWORD>(message.size());
}

// --- modules and resources ---
HMODULE WIN_RegisterModule(const std::string& fileName, const std::string& path, const std::string& bundleText)
{
    auto module = std::make_unique<WIN_ModuleRec>();
    module->fileName = fileName;
    module->path = path;
    module->registered = true;
    module->resources.Parse(bundleText);
    Model().modules.insert(module.get());
    return module.release();
}

void WIN_UnregisterModule(HMODULE module)
{
    if (IsModule(module) && module->registered)
    {
        Model().modules.erase(module);
        delete module;
    }
}

HMODULE LoadLibraryA(const char* path)
{
    std::string bytes;
    if (!path || !ReadWholeFile(path, bytes))
    {
        SetLastError(errno == EINVAL ? kErrorBadFormat : ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto module = std::make_unique<WIN_ModuleRec>();
    if (!module->resources.Parse(bytes))
    {
        SetLastError(kErrorBadFormat);
        return nullptr;
    }
    module->path = path;
    const char* slash = std::strrchr(path, '/');
    module->fileName = slash ? slash + 1 : path;
    Model().modules.insert(module.get());
    return module.release();
}

BOOL FreeLibrary(HMODULE module)
{
    if (!IsModule(module) || module->registered)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    Model().modules.erase(module);
    delete module;
    return true;
}

HMODULE GetModuleHandleA(const char* name)
{
    if (name)
        for (WIN_ModuleRec* module : Model().modules)
            if (module->registered && module->fileName == name)
                return module;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (!IsModule(module) || !buffer || size == 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::string& path = module->path;
    if (path.size() >= size)
    {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

int LoadStringA(HMODULE module, UINT id, char* buffer, int size)
{
    if (!IsModule(module) || !buffer || size <= 0)
        return 0;
    const std::string* text = module->resources.FindString(LOWORD(id));
    if (!text || text->empty())
    {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = std::min<std::size_t>(text->size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HRSRC FindResourceA(HMODULE module, UINT id, const char* type)
{
    const WIN_ModuleRec* owner = ModuleOfResource(module);
    if (!owner || !type)
        return nullptr;
    const std::string* data = owner->resources.FindData(type, LOWORD(id));
    if (!data)
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    if (!ModuleOfResource(module) || !resource)
        return 0;
    return static_cast<DWORD>(static_cast<const std::string*>(resource)->size());
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    if (!ModuleOfResource(module) || !resource)
        return nullptr;
    return resource;
}

const void* LockResource(HGLOBAL data) { return data ? static_cast<const std::string*>(data)->data() : nullptr; }

HCURSOR LoadCursorA(HMODULE module, UINT id)
{
    return IsModule(module) && module->resources.HasCursor(LOWORD(id)) ? NewGdiObject() : nullptr;
}

HBITMAP LoadBitmapA(HMODULE module, UINT id)
{
    return IsModule(module) && module->resources.HasBitmap(LOWORD(id)) ? NewGdiObject() : nullptr;
}

const WIN_DialogTemplate* iWIN_FindDialog(HMODULE module, UINT id)
{
    const WIN_DialogTemplate* dialog = IsModule(module) ? module->resources.FindDialog(LOWORD(id)) : nullptr;
    if (!dialog)
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
    return dialog;
}

HICON LoadIconA(HMODULE module, UINT id)
{
    return IsModule(module) && module->resources.HasIcon(LOWORD(id)) ? NewGdiObject() : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return FreeGdiObject(object); }
BOOL DestroyIcon(HICON icon) { return FreeGdiObject(icon); }

// --- version resources ---
DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle)
{
    if (handle)
        *handle = 0;
    WIN_ModuleRec* module = ModuleByPath(path);
    if (!module || module->resources.Version().empty())
    {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(VersionBlock(module->resources.Version()).size());
}

BOOL GetFileVersionInfoA(const char* path, DWORD, DWORD size, void* data)
{
    WIN_ModuleRec* module = ModuleByPath(path);
    if (!module || !data)
    {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return false;
    }
    std::string block = VersionBlock(module->resources.Version());
    if (block.size() > size)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    std::memcpy(data, block.data(), block.size());
    return true;
}

BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length ||
        std::memcmp(block, kVersionMagic, sizeof kVersionMagic) != 0)
        return false;
    char* bytes = const_cast<char*>(static_cast<const char*>(block));
    if (std::strcmp(subBlock, "\\VarFileInfo\\Translation") == 0)
    {
        *buffer = bytes + sizeof kVersionMagic;
        *length = 4;
        return true;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "\\StringFileInfo\\%04x%04x\\ProductVersion", kLanguage, kCodePage);
    if (std::strcmp(subBlock, expected) != 0)
        return false;
    char* text = bytes + sizeof kVersionMagic + 4;
    *buffer = text;
    *length = static_cast<UINT>(std::strlen(text) + 1);
    return true;
}

// --- windows ---
HWND WIN_CreateWindow(WNDPROC proc, HWND parent)
{
    auto window = std::make_unique<WIN_WindowRec>();
    window->proc = proc ? proc : &DefWindowProcA;
    window->parent = IsLiveWindow(parent) ? parent : nullptr;
    static std::uint64_t made = 0;
    window->order = ++made;
    Model().windows.insert(window.get());
    return window.release();
}

HWND WIN_CreateWindowEx(WNDPROC proc, HWND parent, DWORD style, DWORD exStyle, const RECT& frame)
{
    HWND window = WIN_CreateWindow(proc, parent);
    window->style = style;
    window->exStyle = exStyle;
    window->rect = frame;
    window->visible = (style & WS_VISIBLE) != 0;
    return window;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsLiveWindow(window))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (window->destroying)
        return true;  // asked again while its WM_DESTROY runs
    window->destroying = true;
    std::vector<HWND> children;
    for (HWND other : Model().windows)
        if (other->parent == window)
            children.push_back(other);
    for (HWND child : children)
        DestroyWindow(child);
    SendMessageA(window, WM_DESTROY, 0, 0);
    iWIN_ForgetWindow(window);
    if (Model().windows.erase(window))
        delete window;
    return true;
}

BOOL IsWindow(HWND window) { return IsLiveWindow(window); }

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value)
{
    if (!IsLiveWindow(window))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    LONG_PTR previous = 0;
    if (index == GWL_WNDPROC)
    {
        previous = reinterpret_cast<LONG_PTR>(window->proc);
        window->proc = reinterpret_cast<WNDPROC>(value);
    }
    else if (index == GWL_USERDATA)
    {
        previous = window->userData;
        window->userData = value;
    }
    else if (index == GWL_STYLE || index == GWL_EXSTYLE)
    {
        DWORD& style = index == GWL_STYLE ? window->style : window->exStyle;
        previous = static_cast<LONG_PTR>(style);
        style = static_cast<DWORD>(value);
    }
    else
        SetLastError(ERROR_INVALID_PARAMETER);
    return previous;
}

LONG_PTR GetWindowLongA(HWND window, int index)
{
    if (!IsLiveWindow(window))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (index == GWL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(window->proc);
    if (index == GWL_USERDATA)
        return window->userData;
    if (index == GWL_STYLE)
        return static_cast<LONG_PTR>(window->style);
    if (index == GWL_EXSTYLE)
        return static_cast<LONG_PTR>(window->exStyle);
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

BOOL SetPropA(HWND window, const char* name, HANDLE value)
{
    if (!IsLiveWindow(window) || !name)
        return false;
    window->properties[name] = value;
    return true;
}

HANDLE GetPropA(HWND window, const char* name)
{
    if (!IsLiveWindow(window) || !name)
        return nullptr;
    auto found = window->properties.find(name);
    return found == window->properties.end() ? nullptr : found->second;
}

HANDLE RemovePropA(HWND window, const char* name)
{
    if (!IsLiveWindow(window) || !name)
        return nullptr;
    auto found = window->properties.find(name);
    if (found == window->properties.end())
        return nullptr;
    HANDLE value = found->second;
    window->properties.erase(found);
    return value;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(window) || !window->proc)
        return 0;
    return window->proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return iWIN_DefaultWindowMessage(window, message, wParam, lParam);
}

// --- boxes ---
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    WinModel& model = Model();
    model.boxes.push_back({owner, text ? text : "", caption ? caption : "Error", type});
    if (model.boxSink)
        model.boxSink(model.boxes.back());
    if (model.boxAnswers.empty())
    {
        const HOST_OperatorTable* op = model.operatorTable;
        if (!op || !op->messageBox)
            return IDOK;
        const UINT icon = type & 0xF0;
        const HOST_OperatorBoxKind kind = icon == 0x10   ? HOST_kOperatorBoxError
                                          : icon == 0x30 ? HOST_kOperatorBoxWarning
                                          : icon == 0x20 ? HOST_kOperatorBoxQuestion
                                                         : HOST_kOperatorBoxNote;
        return op->messageBox(kind, text ? text : "", caption ? caption : "Error",
                              static_cast<HOST_OperatorBoxButtons>(type & 0x0F),
                              static_cast<std::int32_t>((type >> 8) & 0x0F));
    }
    int answer = model.boxAnswers.front();
    model.boxAnswers.pop_front();
    return answer;
}

BOOL ChooseColorA(CHOOSECOLORA* choose)
{
    if (!choose)
        return false;
    WinModel& model = Model();
    std::optional<COLORREF> answer;
    if (!model.colorAnswers.empty())
    {
        answer = model.colorAnswers.front();
        model.colorAnswers.pop_front();
    }
    else if (model.operatorTable && model.operatorTable->chooseColor)
    {
        // The operator answers in 16 bits a channel; the dialog keeps 8.
        const COLORREF start = choose->rgbResult;
        std::uint16_t rgb[3] = {static_cast<std::uint16_t>((start & 0xFF) * 257),
                                static_cast<std::uint16_t>(((start >> 8) & 0xFF) * 257),
                                static_cast<std::uint16_t>(((start >> 16) & 0xFF) * 257)};
        if (model.operatorTable->chooseColor("", rgb))
            answer = RGB(rgb[0] / 257, rgb[1] / 257, rgb[2] / 257);
    }
    if (!answer)
        return false;
    choose->rgbResult = *answer & 0xFFFFFF;
    return true;
}

// --- shell ---
namespace
{
// mkdir -p: each missing folder of an absolute path, private to the user.
void MakeFolderWithParents(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}
}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list)
{
    if (!list || folder != CSIDL_APPDATA)
        return E_FAIL;
    *list = nullptr;
    std::string path = Model().appDataFolder;
    if (path.empty())
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        if (config && config[0] == '/')
            path = std::string(config) + "/vaxo";
        else if (home && home[0] == '/')
            path = std::string(home) + "/.config/vaxo";
        else
            return E_FAIL;
        // The folder exists on Windows from the account's first log-on; here
        // a fresh account may lack it, and its parent too.
        MakeFolderWithParents(path);
    }
    *list = new WIN_ItemIdList{path};
    return S_OK;
}

BOOL SHGetPathFromIDListA(const WIN_ItemIdList* list, char* path)
{
    if (!list || !path)
        return false;
    if (list->path.size() >= static_cast<std::size_t>(MAX_PATH))
    {
        path[0] = '\0';
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    std::memcpy(path, list->path.c_str(), list->path.size() + 1);
    return true;
}

void CoTaskMemFree(void* memory) { delete static_cast<WIN_ItemIdList*>(memory); }

BOOL CreateDirectoryA(const char* path, void*)
{
    if (!path || !*path)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (mkdir(path, 0700) == 0)
        return true;
    SetLastError(errno == EEXIST    ? ERROR_ALREADY_EXISTS
                 : errno == EACCES  ? ERROR_ACCESS_DENIED
                 : errno == ENAMETOOLONG ? ERROR_FILENAME_EXCED_RANGE
                                    : ERROR_PATH_NOT_FOUND);
    return false;
}

// --- script ---
void WIN_ScriptMessageBox(int answer) { Model().boxAnswers.push_back(answer); }
const std::vector<WIN_MessageBoxRecord>& WIN_MessageBoxes() { return Model().boxes; }
void WIN_SetMessageBoxSink(std::function<void(const WIN_MessageBoxRecord&)> sink) { Model().boxSink = std::move(sink); }
void WIN_ScriptChooseColor(std::optional<COLORREF> color) { Model().colorAnswers.push_back(color); }
void WIN_SetAppDataFolder(const std::string& folder) { Model().appDataFolder = folder; }
void WIN_ConnectOperator(const HOST_OperatorTable* table)
{
    Model().operatorTable = table;
    iWIN_OfferDialogsToOperator(table);
}
const HOST_OperatorTable* WIN_Operator() { return Model().operatorTable; }
std::size_t WIN_LiveWindows() { return Model().windows.size(); }
std::size_t WIN_LiveModules() { return Model().modules.size(); }
std::size_t WIN_LiveGdiObjects() { return Model().gdiObjects.size() + iWIN_LiveDrawTools(); }

void WIN_Reset()
{
    WinModel& model = Model();
    for (HWND window : model.windows)
    {
        iWIN_ForgetWindow(window);
        delete window;
    }
    model.windows.clear();
    for (auto it = model.modules.begin(); it != model.modules.end();)
    {
        if ((*it)->registered)
        {
            ++it;
            continue;
        }
        delete *it;
        it = model.modules.erase(it);
    }
    for (void* object : model.gdiObjects)
        delete static_cast<char*>(object);
    model.gdiObjects.clear();
    model.boxAnswers.clear();
    model.boxes.clear();
    model.boxSink = nullptr;
    model.colorAnswers.clear();
    model.appDataFolder.clear();
    model.operatorTable = nullptr;
    iWIN_ResetDialogs();
    iWIN_ResetMenus();
    WIN_ClearDrawLog();
    model.lastError = 0;
}
