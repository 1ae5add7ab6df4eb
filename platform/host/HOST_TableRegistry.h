#pragma once
// The function tables that the host hands out by name and version: its own
// tables, and the tables that plug-ins publish through table servers.

#include "host/HOST_FunctionTable.h"
#include "host/HOST_Types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct HOST_TableServer
{
    HOST_Atom name = HOST_kNoAtom;
    HOST_TableProvider provider = nullptr;
    HOST_ServerDestroyProc destroy = nullptr;
    void* clientData = nullptr;
};

class HOST_TableRegistry
{
public:
    HOST_TableRegistry() = default;
    HOST_TableRegistry(const HOST_TableRegistry&) = delete;
    HOST_TableRegistry& operator=(const HOST_TableRegistry&) = delete;
    ~HOST_TableRegistry();

    // Lets every server's destroy procedure run and forgets every table.
    void Clear();

    // A table of the host's own, answered under the name in each of the versions.
    HOST_FunctionTable& AddHostTable(HOST_Atom name, std::vector<std::uint32_t> versions, int size);
    // A server that a plug-in makes for a table it publishes under the name.
    HOST_TableServer* AddServer(HOST_Atom name, HOST_TableProvider provider, HOST_ServerDestroyProc destroy,
                                void* clientData);
    // A new table of entries 1 to entryCount for a server; null for an unknown server.
    HOST_Table NewServerTable(HOST_TableServer* server, HOST_Size entryCount);

    // The table published under the name in that version: the host's own
    // tables first, then the servers' providers; null when there is none.
    HOST_Table Find(HOST_Atom name, std::uint32_t version) const;
    // The number of entries of a table that this registry made, or -1.
    int SizeOf(HOST_Table table) const;

    // Replaces an entry (support entry 10). The first replacement of an entry
    // of one of the host's own tables keeps the host's procedure, so that it
    // can be put back when the plug-ins that replaced it go away.
    void ReplaceEntry(HOST_Table table, HOST_Size selector, HOST_Proc procedure);
    // Puts back every replaced entry of the host's own tables (before the
    // plug-in libraries are closed); the number of entries restored.
    int RestoreReplacedEntries();
    // Lets every server's destroy procedure run and forgets the servers and
    // their tables, keeping the host's own tables (before the plug-in
    // libraries that made them are closed).
    void ClearServers();

private:
    struct Published
    {
        HOST_Atom name;
        std::vector<std::uint32_t> versions;
        std::unique_ptr<HOST_FunctionTable> table;
    };
    std::vector<Published> m_HostTables;
    std::vector<std::unique_ptr<HOST_TableServer>> m_Servers;
    std::vector<std::unique_ptr<HOST_FunctionTable>> m_ServerTables;
    struct Replaced
    {
        HOST_Table table;
        HOST_Size selector;
        HOST_Proc original;
    };
    std::vector<Replaced> m_Replaced;
};
