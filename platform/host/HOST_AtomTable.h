#pragma once
// The host's atoms: 16-bit numbers for names, handed out in order from 0.
// HOST_kNoAtom (0xFFFF) is never handed out.

#include "host/HOST_Types.h"

#include <string>
#include <unordered_map>
#include <deque>

class HOST_AtomTable
{
public:
    // The atom of a name, made on first use; HOST_kNoAtom when the table is full.
    HOST_Atom Intern(const char* name);
    // The atom of a name that already has one, else HOST_kNoAtom.
    HOST_Atom Find(const char* name) const;
    // The text of an atom, owned by the table; null for an unknown atom.
    const char* Text(HOST_Atom atom) const;
    std::size_t Count() const { return m_Names.size(); }

private:
    std::deque<std::string> m_Names;  // a deque: texts handed out never move
    std::unordered_map<std::string, HOST_Atom> m_Atoms;
};
