#include "host/HOST_AtomTable.h"

HOST_Atom HOST_AtomTable::Intern(const char* name)
{
    std::string key(name ? name : "");
    auto found = m_Atoms.find(key);
    if (found != m_Atoms.end())
        return found->second;
    if (m_Names.size() >= HOST_kNoAtom)
        return HOST_kNoAtom;
    auto atom = static_cast<HOST_Atom>(m_Names.size());
    m_Names.push_back(key);
    m_Atoms.emplace(std::move(key), atom);
    return atom;
}

HOST_Atom HOST_AtomTable::Find(const char* name) const
{
    auto found = m_Atoms.find(name ? name : "");
    return found == m_Atoms.end() ? HOST_kNoAtom : found->second;
}

const char* HOST_AtomTable::Text(HOST_Atom atom) const
{
    return atom < m_Names.size() ? m_Names[atom].c_str() : nullptr;
}
