#pragma once
// The stand-in host process. One session exists at a time; while it lives, its
// tables are served and every table entry reaches it through Current().
//
// A test or a front end creates a session, binds a plug-in to it with the core
// table and an extension identity (the handshake), drives it, and destroys it.
// The counts (frames, memory blocks, callbacks, open files) let tests check
// that the plug-in side leaves the host balanced.

#include "host/HOST_AtomTable.h"
#include "host/HOST_ErrorFrameStack.h"
#include "host/HOST_FunctionTable.h"
#include "host/HOST_Records.h"
#include "host/HOST_TableRegistry.h"
#include "host/HOST_Types.h"
#include "host/HOST_ViewerModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class iHOST_DocumentStore;

class HOST_Session
{
public:
    // The versions in which the host answers for its tables by name.
    static constexpr std::uint32_t kVersion2 = 0x20002;
    static constexpr std::uint32_t kVersion4 = 0x40000;
    static constexpr std::uint32_t kVersion5 = 0x50000;
    static constexpr std::uint32_t kVersion7 = 0x70000;
    // The handshake version; the core table is taken in this version.
    static constexpr std::uint32_t kHandshakeVersion = 0x20000;

    HOST_Session();
    HOST_Session(const HOST_Session&) = delete;
    HOST_Session& operator=(const HOST_Session&) = delete;
    ~HOST_Session();

    // The live session; throws std::logic_error when there is none.
    static HOST_Session& Current();
    static bool Exists();

    // --- handshake ---
    HOST_Table CoreTable() { return m_Core.Entries(); }
    HOST_ExtensionID AddExtension(const std::string& name, const std::string& fileName);

    // --- the host's parts ---
    HOST_ErrorFrameStack& Frames() { return m_Frames; }
    HOST_AtomTable& Atoms() { return m_Atoms; }
    HOST_TableRegistry& Registry() { return m_Registry; }
    HOST_FunctionTable& Core() { return m_Core; }
    HOST_FunctionTable& Support() { return *m_Support; }
    // Adds a table of the host's own (further tables are built this way).
    HOST_FunctionTable& AddHostTable(const char* name, std::vector<std::uint32_t> versions, int size);

    // Runs work under a frame of the host's own, as the host does around
    // everything it calls in a plug-in: a raise that reaches it ends there.
    // Returns the raised code, or 0 when the work finished.
    HOST_ErrorCode CallProtected(const std::function<void()>& work);

    // --- configuration answers (core entry 11); "CanEdit" answers 1 ---
    void SetConfig(const std::string& key, HOST_Word value) { m_Config[key] = value; }
    HOST_Word Config(const char* key) const;

    // --- error texts (support entries 4 and 5) ---
    HOST_ErrorCode RegisterErrorText(const char* text);
    std::string ErrorText(HOST_ErrorCode code) const;

    // --- host memory (support entries 1 and 3) ---
    void* Allocate(std::size_t size);
    bool Release(void* memory);
    std::size_t LiveBlocks() const { return m_Memory.size(); }
    // Makes allocations fail (return null) while set.
    void SetAllocationFails(bool fails) { m_AllocationFails = fails; }

    // --- callbacks (core entries 8 and 9) ---
    HOST_Callback MakeCallback(HOST_ExtensionID extension, HOST_Proc procedure);
    bool DestroyCallback(HOST_Callback callback);
    std::size_t LiveCallbacks() const { return m_Callbacks.size(); }

    // --- path names, files and streams (support table) ---
    HOST_FileSysRec* DefaultFileSystem() { return &m_DefaultFileSys; }
    HOST_Path MakePath(HOST_FileSysRec* fileSys, const char* text);
    bool ReleasePath(HOST_Path path);
    HOST_File AddFile(HOST_FileSysRec* fileSys, HOST_Path path, HOST_FsFile handle);
    bool IsFile(HOST_File file) const { return m_Files.count(file) != 0; }
    void RemoveFile(HOST_File file);
    std::size_t OpenFiles() const { return m_Files.size(); }
    HOST_Stream AddStream(HOST_StreamReadProc readProc, void* clientData);
    // A stream that delivers the bytes, then ends.
    HOST_Stream AddDataStream(std::string bytes);
    std::size_t LiveStreams() const { return m_Streams.size(); }
    bool IsStream(HOST_Stream stream) const { return m_Streams.count(stream) != 0; }
    void RemoveStream(HOST_Stream stream);
    std::size_t LivePaths() const { return m_Paths.size(); }

    // --- documents, pages and text objects (Cos, PDModel and ASExtra tables) ---
    HOST_FunctionTable& Cos() { return *m_Cos; }
    HOST_FunctionTable& PDModel() { return *m_PDModel; }
    HOST_FunctionTable& ASExtra() { return *m_ASExtra; }
    iHOST_DocumentStore& DocStore() { return *m_Docs; }
    std::size_t OpenDocuments() const;
    std::size_t LivePages() const;
    std::size_t LiveTexts() const;
    // What qpdf warned of while reading the PDF files opened since the last
    // call (a damaged cross-reference table it reconstructed, say), one
    // line each, in order; the list is emptied. A front end shows them.
    std::vector<std::string> TakeReadWarnings();
    void AddReadWarning(std::string text) { m_ReadWarnings.push_back(std::move(text)); }

    // --- the viewer ("AcroView" and "Win" tables) ---
    HOST_FunctionTable& AcroView() { return *m_AcroView; }
    HOST_FunctionTable& Win() { return *m_Win; }
    HOST_ViewerModel& Viewer() { return *m_Viewer; }

private:
    HOST_ErrorFrameStack m_Frames;
    HOST_AtomTable m_Atoms;
    HOST_TableRegistry m_Registry;
    HOST_FunctionTable m_Core;
    HOST_FunctionTable* m_Support = nullptr;
    HOST_FunctionTable* m_Cos = nullptr;
    HOST_FunctionTable* m_PDModel = nullptr;
    HOST_FunctionTable* m_ASExtra = nullptr;
    HOST_FileSysRec m_DefaultFileSys;

    std::vector<std::unique_ptr<HOST_Extension>> m_Extensions;
    std::map<std::string, HOST_Word> m_Config;
    std::map<HOST_ErrorCode, std::string> m_ErrorTexts;
    int m_RegisteredErrors = 0;
    std::unordered_map<void*, std::size_t> m_Memory;
    bool m_AllocationFails = false;
    std::multiset<HOST_Callback> m_Callbacks;
    std::map<HOST_Path, std::unique_ptr<HOST_PathRec>> m_Paths;
    std::map<HOST_File, std::unique_ptr<HOST_FileRec>> m_Files;
    std::map<HOST_Stream, std::unique_ptr<HOST_StreamRec>> m_Streams;
    std::unique_ptr<iHOST_DocumentStore> m_Docs;
    HOST_FunctionTable* m_AcroView = nullptr;
    HOST_FunctionTable* m_Win = nullptr;
    std::unique_ptr<HOST_ViewerModel> m_Viewer;
    std::vector<std::string> m_ReadWarnings;
};
