#pragma once
// CPDF_CIDSystemInfo: the CIDSystemInfo dictionary of a CID font (Registry,
// Ordering, Supplement): its check, getters and dump. Copies share the
// dictionary; the getters read without checks, so callers validate first.

#include "GLOB/GLOB_Object.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CPDF_CIDSystemInfo {
public:
    explicit CPDF_CIDSystemInfo(const GLOB_Object& dict) : m_Dict(dict) {}

    // True when no message was written; messages go to the target (may be null).
    static bool Validate(const GLOB_Object& object, std::string* target);

    std::string GetRegistry() const;
    std::string GetOrdering() const;
    std::int32_t GetSupplement() const;
    const GLOB_Object& GetDict() const { return m_Dict; }

    std::ostream& Dump(std::ostream& out) const;
    void Log() const;

private:
    GLOB_Object m_Dict;
};
