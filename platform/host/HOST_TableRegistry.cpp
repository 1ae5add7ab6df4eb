#include "host/HOST_TableRegistry.h"

#include <algorithm>

HOST_TableRegistry::~HOST_TableRegistry() { Clear(); }

void HOST_TableRegistry::Clear()
{
    std::vector<std::unique_ptr<HOST_TableServer>> servers;
    servers.swap(m_Servers);
    for (auto& server : servers)
        if (server->destroy)
            server->destroy(server.get(), server->clientData);
    m_ServerTables.clear();
    m_Replaced.clear();
    m_HostTables.clear();
}

HOST_FunctionTable& HOST_TableRegistry::AddHostTable(HOST_Atom name, std::vector<std::uint32_t> versions, int size)
{
    m_HostTables.push_back({name, std::move(versions), std::make_unique<HOST_FunctionTable>(size)});
    return *m_HostTables.back().table;
}

HOST_TableServer* HOST_TableRegistry::AddServer(HOST_Atom name, HOST_TableProvider provider,
                                                HOST_ServerDestroyProc destroy, void* clientData)
{
    auto server = std::make_unique<HOST_TableServer>();
    server->name = name;
    server->provider = provider;
    server->destroy = destroy;
    server->clientData = clientData;
    m_Servers.push_back(std::move(server));
    return m_Servers.back().get();
}

HOST_Table HOST_TableRegistry::NewServerTable(HOST_TableServer* server, HOST_Size entryCount)
{
    auto known = std::find_if(m_Servers.begin(), m_Servers.end(), [&](auto& s) { return s.get() == server; });
    if (known == m_Servers.end())
        return nullptr;
    m_ServerTables.push_back(std::make_unique<HOST_FunctionTable>(static_cast<int>(entryCount) + 1));
    return m_ServerTables.back()->Entries();
}

HOST_Table HOST_TableRegistry::Find(HOST_Atom name, std::uint32_t version) const
{
    for (auto& published : m_HostTables)
        if (published.name == name &&
            std::find(published.versions.begin(), published.versions.end(), version) != published.versions.end())
            return published.table->Entries();
    for (auto& server : m_Servers)
        if (server->name == name && server->provider)
            if (HOST_Table table = server->provider(server.get(), version, server->clientData))
                return table;
    return nullptr;
}

int HOST_TableRegistry::SizeOf(HOST_Table table) const
{
    for (auto& published : m_HostTables)
        if (published.table->Entries() == table)
            return published.table->Size();
    for (auto& own : m_ServerTables)
        if (own->Entries() == table)
            return own->Size();
    return -1;
}

void HOST_TableRegistry::ReplaceEntry(HOST_Table table, HOST_Size selector, HOST_Proc procedure)
{
    bool own = false;
    for (auto& published : m_HostTables)
        own = own || published.table->Entries() == table;
    if (own)
    {
        bool noted = false;
        for (const Replaced& r : m_Replaced)
            noted = noted || (r.table == table && r.selector == selector);
        if (!noted)
            m_Replaced.push_back({table, selector, table[selector]});
    }
    table[selector] = procedure;
}

int HOST_TableRegistry::RestoreReplacedEntries()
{
    int restored = 0;
    for (const Replaced& r : m_Replaced)
    {
        r.table[r.selector] = r.original;
        ++restored;
    }
    m_Replaced.clear();
    return restored;
}

void HOST_TableRegistry::ClearServers()
{
    std::vector<std::unique_ptr<HOST_TableServer>> servers;
    servers.swap(m_Servers);
    for (auto& server : servers)
        if (server->destroy)
            server->destroy(server.get(), server->clientData);
    m_ServerTables.clear();
}
