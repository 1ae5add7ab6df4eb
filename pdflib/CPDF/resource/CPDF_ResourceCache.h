#pragma once
// CPDF_ResourceCache: the lookup cache of a resources dictionary. Every entry
// of the covered categories is summarised by a 32-bit signature (see
// CPDF_ResourceSignatures.h); adding an object then deep-compares it only
// with the entries whose signature equals its own. The same body keeps the
// per-category counters from which new resource names are numbered. Copies
// of one CPDF_ResourcesDict share one body.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "GLOB/GLOB_Object.h"

// Which categories a cache covers (a mask; 0 means no cache at all).
enum CPDF_ResourceCacheOptions : int32_t {
    CPDF_RCO_ColorSpace = 1,
    CPDF_RCO_Halftones = 2,           // ExtGStates with "HT"/"HT2" get a signature
    CPDF_RCO_TransferFunctions = 4,   // ExtGStates with BG, TR, UCR (and their "2" forms) get one
    CPDF_RCO_ExtGState = 8,
    CPDF_RCO_Font = 16,
    CPDF_RCO_Pattern = 32,
    CPDF_RCO_Properties = 64,
    CPDF_RCO_Shading = 128,
    CPDF_RCO_FormXObject = 256,
    CPDF_RCO_ImageXObject = 512,
    CPDF_RCO_PSXObject = 1024,
    CPDF_RCO_XObjects = 256 | 512 | 1024,
    CPDF_RCO_All = 2047
};

class CPDF_ResourceCache {
public:
    using SignatureMap = std::multimap<uint32_t, std::string>;
    using Range = std::pair<SignatureMap::const_iterator, SignatureMap::const_iterator>;

    static constexpr int32_t kCategoryCount = 8;

    CPDF_ResourceCache();

    // Adds the pair; names of one signature keep the order they came in, and
    // the same pair may be recorded more than once.
    void Record(uint32_t signature, const std::string& name);
    // The names recorded under the signature, in recording order.
    Range GetNames(uint32_t signature) const { return m_Signatures.equal_range(signature); }
    size_t GetSize() const { return m_Signatures.size(); }

    // An ExtGState add remembered under its writer's description of the
    // dictionary: the name it got, its signature, and the category
    // dictionary and the entries of the names recorded under that signature
    // as they stood just after the add. Every Record forgets them all, so
    // a remembered add has the names of its signature as they are now.
    struct RecentAdd {
        std::string name;
        uint32_t signature = 0;
        GLOB_Object category;
        std::vector<GLOB_Object> entries;
    };
    void RememberAdd(const std::string& description, RecentAdd add);
    // The add remembered under the description; null when there is none.
    const RecentAdd* FindRecentAdd(const std::string& description) const;

    // Last number used for a new name of the category (0 in a new body).
    uint32_t GetCounter(int32_t category) const;
    // Increments the counter of the category and returns the new value.
    uint32_t NextNumber(int32_t category);

private:
    uint32_t m_Counters[kCategoryCount];
    SignatureMap m_Signatures;
    std::unordered_map<std::string, RecentAdd> m_RecentAdds;
};
