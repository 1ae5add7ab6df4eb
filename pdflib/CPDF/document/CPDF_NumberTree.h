#pragma once
// CPDF_NumberTree: reads and grows a PDF number tree, leaves of "Nums"
// (integer keys and values, keys ascending) under nodes of "Kids" with
// "Limits". Leaves this class builds hold at most 20 pairs.

#include <cstdint>

#include "GLOB/GLOB_Object.h"

class iCPDF_NodeTrail;

// How a search matches: the greatest key not above the number, the least
// key not below it, or the number itself.
enum CPDF_NumberTreeMatch : int32_t {
    CPDF_NTM_Floor = 0,
    CPDF_NTM_Ceiling = 1,
    CPDF_NTM_Exact = 2
};

class CPDF_NumberTree {
public:
    CPDF_NumberTree() = default;
    explicit CPDF_NumberTree(const GLOB_Object& root) : m_Root(root) {}

    const GLOB_Object& GetRoot() const { return m_Root; }

    int32_t GetCount(const GLOB_Object& node) const;
    // Key and value out may be null.
    bool Find(const GLOB_Object& node, int32_t number, int32_t* keyOut, GLOB_Object* valueOut,
              int32_t match) const;
    // Adds the pair, or replaces the value of an existing key.
    void Insert(const GLOB_Object& node, int32_t number, const GLOB_Object& value) const;

    // The same, from the root.
    int32_t GetCount() const { return GetCount(m_Root); }
    bool Find(int32_t number, int32_t* keyOut, GLOB_Object* valueOut, int32_t match) const
    {
        return Find(m_Root, number, keyOut, valueOut, match);
    }
    void Insert(int32_t number, const GLOB_Object& value) const { Insert(m_Root, number, value); }

private:
    int32_t CountBelow(const GLOB_Object& node, iCPDF_NodeTrail& trail) const;
    bool FindBelow(const GLOB_Object& node, int32_t number, int32_t* keyOut, GLOB_Object* valueOut, int32_t match,
                   iCPDF_NodeTrail& trail) const;
    void InsertBelow(const GLOB_Object& node, int32_t number, const GLOB_Object& value, iCPDF_NodeTrail& trail) const;

    GLOB_Object m_Root;
};
