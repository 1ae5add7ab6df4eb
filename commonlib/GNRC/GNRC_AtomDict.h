#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <string>

#include "GNRC/GNRC_Atom.h"

// Dictionary from names to atoms, ordered by plain byte comparison of the
// names: the results record of every operation. Getters never throw for a
// missing name or another type; they answer the caller's default.
class GNRC_AtomDict {
public:
    GNRC_AtomDict() = default;
    GNRC_AtomDict(const GNRC_AtomDict&) = default;
    GNRC_AtomDict& operator=(const GNRC_AtomDict&) = default;
    virtual ~GNRC_AtomDict();

    bool HasAtom(const char* name) const;
    // A boolean entry's value.
    bool GetBoolean(const char* name, bool defaultValue) const;
    // An integer entry's value, or a real one's truncated toward zero.
    int32_t GetInteger(const char* name, int32_t defaultValue) const;
    // A real entry's value, or an integer one's converted.
    double GetReal(const char* name, double defaultValue) const;
    // A string entry's text (valid while the entry lives).
    const char* GetString(const char* name, const char* defaultValue) const;
    void* GetPointer(const char* name, void* defaultValue) const;
    // A copy of the entry, or of the default when there is none.
    GNRC_Atom GetAtom(const char* name, const GNRC_Atom& defaultAtom) const;

    // Stores a copy under the name, replacing an earlier entry.
    void SetAtom(const char* name, const GNRC_Atom& atom);
    void RemoveAtom(const char* name);
    void Clear();
    // Empties the list, then appends every name in dictionary order.
    void GetNames(std::list<std::string>& names) const;

    // One line per entry in name order: name, " = ", the value, newline.
    void Write(std::ostream& out) const;
    void Write(std::wostream& out) const;

private:
    const GNRC_Atom* Find(const char* name) const;

    std::map<std::string, GNRC_Atom> m_atoms;
};

std::ostream& operator<<(std::ostream& out, const GNRC_AtomDict& dict);
std::wostream& operator<<(std::wostream& out, const GNRC_AtomDict& dict);
