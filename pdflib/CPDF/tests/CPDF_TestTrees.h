#pragma once
// Builders of page trees for the tests: in-memory documents whose pages carry
// an "Id" integer so that a test can tell which page it got.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

// An in-memory back end that records the nodes whose "Kids" were read.
class CPDF_KidsRecordingImpl : public GLOB_Memory_Impl {
public:
    bool DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out) override
    {
        if (key == CPDF_PdfKeyKids) {
            GLOB_ObjectId id;
            GetObjectId(id, dict);
            m_KidsRead.push_back(id.m_Number);
        }
        return GLOB_Memory_Impl::DictGetIfKnown(dict, key, out);
    }
    std::vector<int32_t> m_KidsRead;  // object numbers, in reading order
};

// An in-memory back end that refuses to answer after a number of reads, so
// that a walk that does not stop fails at once instead of running on.
class CPDF_ReadBoundImpl : public GLOB_Memory_Impl {
public:
    explicit CPDF_ReadBoundImpl(int bound) : m_left(bound) {}
    bool DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out) override
    {
        Step();
        return GLOB_Memory_Impl::DictGetIfKnown(dict, key, out);
    }
    void DictGet(GLOB_Object& out, const GLOB_Object& dict, const std::string& key) override
    {
        Step();
        GLOB_Memory_Impl::DictGet(out, dict, key);
    }
    void ArrayGet(GLOB_Object& out, const GLOB_Object& array, int32_t index) override
    {
        Step();
        GLOB_Memory_Impl::ArrayGet(out, array, index);
    }

private:
    void Step()
    {
        if (--m_left < 0)
            throw std::runtime_error("read bound reached: the walk does not stop");
    }
    int m_left;
};

inline CPDF_Doc CPDF_NewTestDoc(GLOB_Memory_Impl* impl = nullptr)
{
    CPDF_Doc doc(impl ? impl : new GLOB_Memory_Impl(), nullptr);
    doc.Create();
    return doc;
}

inline GLOB_Object CPDF_NewPageDict(const GLOB_Doc& doc, int32_t id)
{
    GLOB_Object page = doc.NewDict(0, true);
    page.GetImpl()->DictPut(page, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPage));
    page.PutInteger("Id", id);
    return page;
}

inline GLOB_Object CPDF_NewNode(const GLOB_Doc& doc, const GLOB_Object& parent)
{
    GLOB_Object node = doc.NewDict(0, true);
    GLOB_Impl* impl = node.GetImpl();
    impl->DictPut(node, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPages));
    impl->DictPut(node, CPDF_PdfKeyKids, doc.NewArray(0, false));
    node.PutInteger(CPDF_PdfKeyCount, 0);
    if (!parent.IsEmpty())
        impl->DictPut(node, CPDF_PdfKeyParent, parent);
    return node;
}

// Fills the node with fanout^levels pages numbered from next; every level
// below the node is a level of intermediate nodes. Sets the counts.
inline int32_t CPDF_FillTree(const GLOB_Doc& doc, const GLOB_Object& node, int levels, int fanout, int32_t& next)
{
    GLOB_Impl* impl = node.GetImpl();
    GLOB_Object kids = node.Get(CPDF_PdfKeyKids);
    int32_t count = 0;
    for (int i = 0; i < fanout; ++i) {
        if (levels == 1) {
            GLOB_Object page = CPDF_NewPageDict(doc, next++);
            impl->DictPut(page, CPDF_PdfKeyParent, node);
            impl->ArrayPut(kids, impl->ArrayLength(kids), page);
            ++count;
        } else {
            GLOB_Object child = CPDF_NewNode(doc, node);
            impl->ArrayPut(kids, impl->ArrayLength(kids), child);
            count += CPDF_FillTree(doc, child, levels - 1, fanout, next);
        }
    }
    node.PutInteger(CPDF_PdfKeyCount, count);
    return count;
}

// A document of fanout^levels pages, Ids 0, 1, 2 ... in page order.
inline CPDF_Doc CPDF_NewTreeDoc(int levels, int fanout, GLOB_Memory_Impl* impl = nullptr)
{
    CPDF_Doc doc = CPDF_NewTestDoc(impl);
    int32_t next = 0;
    CPDF_FillTree(doc, doc.GetPagesRoot(), levels, fanout, next);
    return doc;
}

inline GLOB_Object CPDF_TreeNodeAt(const GLOB_Object& start, std::initializer_list<int32_t> kidIndices)
{
    GLOB_Object node = start;
    for (int32_t index : kidIndices)
        node = node.Get(CPDF_PdfKeyKids).GetAt(index);
    return node;
}
