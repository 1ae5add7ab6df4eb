#include "host/HOST_Session.h"

#include "host/HOST_CoreEntries.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_CoreTable.h"
#include "host/HOST_PosixFileSystem.h"
#include "host/HOST_Raise.h"
#include "host/HOST_SupportEntries.h"
#include "host/HOST_SupportTable.h"
#include "host/HOST_ASExtraTable.h"
#include "host/HOST_TextEntries.h"
#include "host/HOST_CosTable.h"
#include "host/HOST_PDModelTable.h"
#include "host/HOST_ASExtraEntries.h"
#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_WinEntries.h"
#include "host/iHOST_Documents.h"

#include <algorithm>
#include <cstring>

#include <cstdlib>
#include <stdexcept>

namespace
{
HOST_Session* gCurrent = nullptr;

const std::map<HOST_ErrorCode, const char*>& BuiltInTexts()
{
    static const std::map<HOST_ErrorCode, const char*> texts = {
        {HOST_kErrGeneral, "General error"},
        {HOST_kErrNoMemory, "Out of memory"},
        {HOST_kErrBadParameter, "Bad parameter"},
        {HOST_kErrUnsupported, "Operation not supported"},
        {HOST_kErrTooManyAtoms, "Too many atoms"},
        {HOST_kErrFileNotFound, "File not found"},
        {HOST_kErrFileBusy, "File is in use or locked"},
        {HOST_kErrFileRead, "Error reading file"},
        {HOST_kErrFileWrite, "Error writing file"},
        {HOST_kErrDiskFull, "Disk is full"},
        {HOST_kErrFileOther, "File error"},
        {HOST_kErrBadFile, "Bad file"},
        {HOST_kErrBadPassword, "The password is incorrect"},
        {HOST_kErrCosTypeCheck, "The object is of another type"},
        {HOST_kErrCosBadObject, "The object belongs to another or a closed document"},
        {HOST_kErrCosRange, "Index out of range"},
        {HOST_kErrBadPDF, "The file is damaged and could not be repaired"},
        {HOST_kErrPDFSyntax, "The file is not a PDF file"},
        {HOST_kErrPageRange, "No such page"},
        {HOST_kErrStreamDecode, "The stream data cannot be decoded"},
    };
    return texts;
}
}  // namespace

HOST_Session::HOST_Session() : m_Core(HOST_kCoreTableSize), m_DefaultFileSys(HOST_PosixFileSystem::Record())
{
    if (gCurrent)
        throw std::logic_error("a host session is already running");
    HOST_CoreTable::Install(m_Core);
    m_Support = &AddHostTable("AcroSupport", {kVersion2, kVersion4, kVersion5}, HOST_kSupportTableSize);
    HOST_SupportTable::Install(*m_Support);
    m_PDModel = &AddHostTable("PDModel", {kVersion2, kVersion4, kVersion5, kVersion7}, HOST_kPDModelTableSize);
    HOST_PDModelTable::Install(*m_PDModel);
    m_Cos = &AddHostTable("Cos", {kVersion2, kVersion4, kVersion5, kVersion7}, HOST_kCosTableSize);
    HOST_CosTable::Install(*m_Cos);
    m_ASExtra = &AddHostTable("ASExtra", {kVersion5, kVersion7}, HOST_kASExtraTableSize);
    HOST_ASExtraTable::Install(*m_ASExtra);
    m_Docs = std::make_unique<iHOST_DocumentStore>();
    m_AcroView = &AddHostTable("AcroView", {kVersion2, kVersion4, kVersion5, kVersion7}, HOST_kAcroViewTableSize);
    m_Win = &AddHostTable("Win", {kHandshakeVersion, kVersion4, kVersion5}, HOST_kWinTableSize);
    m_Viewer = std::make_unique<HOST_ViewerModel>();
    m_Viewer->Install(*m_AcroView, *m_Win);
    HOST_TextEntries::Install(*m_ASExtra, *m_PDModel, *m_AcroView);
    m_Config["CanEdit"] = 1;
    gCurrent = this;
}

HOST_Session::~HOST_Session()
{
    // Servers' destroy procedures are plug-in code and may still call the host.
    m_Registry.Clear();
    m_Support = nullptr;
    m_Cos = m_PDModel = m_ASExtra = nullptr;
    m_Docs.reset();
    for (auto& [file, record] : m_Files)
        if (record->fileSys && record->fileSys->close)
            record->fileSys->close(record->handle);
    for (auto& [memory, size] : m_Memory)
        std::free(memory);
    gCurrent = nullptr;
}

HOST_Session& HOST_Session::Current()
{
    if (!gCurrent)
        throw std::logic_error("no host session is running");
    return *gCurrent;
}

bool HOST_Session::Exists() { return gCurrent != nullptr; }

HOST_ExtensionID HOST_Session::AddExtension(const std::string& name, const std::string& fileName)
{
    m_Extensions.push_back(std::make_unique<HOST_Extension>(HOST_Extension{name, fileName}));
    return m_Extensions.back().get();
}

HOST_FunctionTable& HOST_Session::AddHostTable(const char* name, std::vector<std::uint32_t> versions, int size)
{
    return m_Registry.AddHostTable(m_Atoms.Intern(name), std::move(versions), size);
}

HOST_ErrorCode HOST_Session::CallProtected(const std::function<void()>& work)
{
    HOST_ErrorFrame frame;
    m_Frames.Push(&frame);
    try
    {
        work();
    }
    catch (...)
    {
        m_Frames.Pop();
        if (!frame.raised)
            throw;
        return frame.code;
    }
    m_Frames.Pop();
    return HOST_kNoError;
}

HOST_Word HOST_Session::Config(const char* key) const
{
    auto found = m_Config.find(key ? key : "");
    return found == m_Config.end() ? 0 : found->second;
}

HOST_ErrorCode HOST_Session::RegisterErrorText(const char* text)
{
    HOST_ErrorCode code = HOST_MakeErrorCode(HOST_kRegisteredErrorSystem, ++m_RegisteredErrors);
    m_ErrorTexts[code] = text ? text : "";
    return code;
}

std::string HOST_Session::ErrorText(HOST_ErrorCode code) const
{
    auto registered = m_ErrorTexts.find(code);
    if (registered != m_ErrorTexts.end())
        return registered->second;
    auto builtIn = BuiltInTexts().find(code);
    return builtIn != BuiltInTexts().end() ? builtIn->second : "Unknown error";
}

void* HOST_Session::Allocate(std::size_t size)
{
    if (m_AllocationFails)
        return nullptr;
    void* memory = std::malloc(size ? size : 1);
    if (memory)
        m_Memory.emplace(memory, size);
    return memory;
}

bool HOST_Session::Release(void* memory)
{
    auto found = m_Memory.find(memory);
    if (found == m_Memory.end())
        return false;
    m_Memory.erase(found);
    std::free(memory);
    return true;
}

HOST_Callback HOST_Session::MakeCallback(HOST_ExtensionID, HOST_Proc procedure)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    m_Callbacks.insert(procedure);
    return procedure;
}

bool HOST_Session::DestroyCallback(HOST_Callback callback)
{
    auto found = m_Callbacks.find(callback);
    if (found == m_Callbacks.end())
        return false;
    m_Callbacks.erase(found);
    return true;
}

HOST_Path HOST_Session::MakePath(HOST_FileSysRec* fileSys, const char* text)
{
    auto path = std::make_unique<HOST_PathRec>(HOST_PathRec{fileSys, text ? text : ""});
    HOST_Path handle = path.get();
    m_Paths.emplace(handle, std::move(path));
    return handle;
}

bool HOST_Session::ReleasePath(HOST_Path path) { return m_Paths.erase(path) != 0; }

HOST_File HOST_Session::AddFile(HOST_FileSysRec* fileSys, HOST_Path path, HOST_FsFile handle)
{
    auto file = std::make_unique<HOST_FileRec>();
    file->fileSys = fileSys;
    file->handle = handle;
    file->path = *path;
    HOST_File key = file.get();
    m_Files.emplace(key, std::move(file));
    return key;
}

void HOST_Session::RemoveFile(HOST_File file) { m_Files.erase(file); }

HOST_Stream HOST_Session::AddStream(HOST_StreamReadProc readProc, void* clientData)
{
    auto stream = std::make_unique<HOST_StreamRec>();
    stream->readProc = readProc;
    stream->clientData = clientData;
    HOST_Stream key = stream.get();
    m_Streams.emplace(key, std::move(stream));
    return key;
}

void HOST_Session::RemoveStream(HOST_Stream stream) { m_Streams.erase(stream); }

namespace
{
std::int32_t ReadOwnData(char* buffer, HOST_Size size, void* clientData)
{
    auto* stream = static_cast<HOST_StreamRec*>(clientData);
    std::size_t count = std::min<std::size_t>(size, stream->data.size() - stream->position);
    std::memcpy(buffer, stream->data.data() + stream->position, count);
    stream->position += count;
    return static_cast<std::int32_t>(count);
}
}  // namespace

HOST_Stream HOST_Session::AddDataStream(std::string bytes)
{
    HOST_Stream stream = AddStream(&ReadOwnData, nullptr);
    stream->clientData = stream;
    stream->data = std::move(bytes);
    return stream;
}

std::size_t HOST_Session::OpenDocuments() const { return m_Docs->OpenDocuments(); }
std::size_t HOST_Session::LivePages() const { return m_Docs->LivePages(); }
std::size_t HOST_Session::LiveTexts() const { return m_Docs->LiveTexts(); }

std::vector<std::string> HOST_Session::TakeReadWarnings()
{
    std::vector<std::string> taken;
    taken.swap(m_ReadWarnings);
    return taken;
}
