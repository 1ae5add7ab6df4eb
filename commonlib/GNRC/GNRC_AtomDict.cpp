#include "GNRC/GNRC_AtomDict.h"

#include <ostream>

#include "GLIB/GLIB_TextConversion.h"

GNRC_AtomDict::~GNRC_AtomDict() = default;

const GNRC_Atom* GNRC_AtomDict::Find(const char* name) const
{
    const auto it = m_atoms.find(std::string(name));
    return it == m_atoms.end() ? nullptr : &it->second;
}

bool GNRC_AtomDict::HasAtom(const char* name) const
{
    return Find(name) != nullptr;
}

bool GNRC_AtomDict::GetBoolean(const char* name, bool defaultValue) const
{
    const GNRC_Atom* atom = Find(name);
    return atom && atom->GetType() == GNRC_Atom::kBoolean ? atom->GetBoolean() : defaultValue;
}

int32_t GNRC_AtomDict::GetInteger(const char* name, int32_t defaultValue) const
{
    const GNRC_Atom* atom = Find(name);
    if (!atom)
        return defaultValue;
    switch (atom->GetType()) {
    case GNRC_Atom::kInteger:
        return atom->GetInteger();
    case GNRC_Atom::kReal:
        return static_cast<int32_t>(atom->GetReal());
    default:
        return defaultValue;
    }
}

double GNRC_AtomDict::GetReal(const char* name, double defaultValue) const
{
    const GNRC_Atom* atom = Find(name);
    if (!atom)
        return defaultValue;
    switch (atom->GetType()) {
    case GNRC_Atom::kReal:
        return atom->GetReal();
    case GNRC_Atom::kInteger:
        return atom->GetInteger();
    default:
        return defaultValue;
    }
}

const char* GNRC_AtomDict::GetString(const char* name, const char* defaultValue) const
{
    const GNRC_Atom* atom = Find(name);
    return atom && atom->GetType() == GNRC_Atom::kString ? atom->GetString() : defaultValue;
}

void* GNRC_AtomDict::GetPointer(const char* name, void* defaultValue) const
{
    const GNRC_Atom* atom = Find(name);
    return atom && atom->GetType() == GNRC_Atom::kPointer ? atom->GetPointer() : defaultValue;
}

GNRC_Atom GNRC_AtomDict::GetAtom(const char* name, const GNRC_Atom& defaultAtom) const
{
    const GNRC_Atom* atom = Find(name);
    return atom ? *atom : defaultAtom;
}

void GNRC_AtomDict::SetAtom(const char* name, const GNRC_Atom& atom)
{
    m_atoms.insert_or_assign(std::string(name), atom);
}

void GNRC_AtomDict::RemoveAtom(const char* name)
{
    m_atoms.erase(std::string(name));
}

void GNRC_AtomDict::Clear()
{
    m_atoms.clear();
}

void GNRC_AtomDict::GetNames(std::list<std::string>& names) const
{
    names.clear();
    for (const auto& entry : m_atoms)
        names.push_back(entry.first);
}

void GNRC_AtomDict::Write(std::ostream& out) const
{
    for (const auto& [name, atom] : m_atoms) {
        out << name << " = ";
        GNRC_WriteAtom(out, atom);
        out << '\n';
    }
}

void GNRC_AtomDict::Write(std::wostream& out) const
{
    for (const auto& [name, atom] : m_atoms) {
        out << GLIB_NarrowToWide(name) << L" = ";
        GNRC_WriteAtom(out, atom);
        out << L'\n';
    }
}

std::ostream& operator<<(std::ostream& out, const GNRC_AtomDict& dict)
{
    dict.Write(out);
    return out;
}

std::wostream& operator<<(std::wostream& out, const GNRC_AtomDict& dict)
{
    dict.Write(out);
    return out;
}
