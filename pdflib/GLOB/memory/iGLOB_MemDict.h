#pragma once
// Body of an in-memory Dict: entries in insertion order.
//
// Lookup walks the entries: PDF dictionaries are short, and the order of the
// keys is what dumps, messages and new resource names are built from.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/memory/iGLOB_MemoryObject.h"

class iGLOB_MemDict : public iGLOB_MemBody {
public:
    struct Entry {
        std::string m_Key;
        iGLOB_MemoryObject m_Value;
    };

    // The size hint is only a hint (it may come from a file): at most
    // kMaxReservedEntries are reserved, and the entries grow as they arrive.
    explicit iGLOB_MemDict(int32_t sizeHint);
    static constexpr int32_t kMaxReservedEntries = 256;

    uint32_t Count() const { return static_cast<uint32_t>(m_Entries.size()); }
    // Index of the entry with exactly this key, or -1.
    int32_t Find(const std::string& key) const;
    // A present key keeps its position; a new key is appended.
    void Put(const std::string& key, const GLOB_NativeId& value);
    void Remove(const std::string& key);
    // The value's id, or null when the key is absent.
    const GLOB_NativeId* Get(const std::string& key) const;
    // False past the end; otherwise fills the outputs that are given.
    bool GetEntry(uint32_t index, const std::string** key, const GLOB_NativeId** value) const;

    void ForgetAll();
    // Entries the storage holds room for.
    size_t Reserved() const { return m_Entries.capacity(); }

private:
    std::vector<Entry> m_Entries;
};
