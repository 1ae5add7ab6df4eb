#include "CPDF/iCPDF_NumberTree.h"

#include <set>

#include "CPDF/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

namespace {

bool Floor(const GLOB_Object& node, int32_t key, int32_t& foundKey, GLOB_Object& value, bool& found,
           std::set<GLOB_ObjectId>& path)
{
    if (!iCPDF_IsDict(node))
        return false;
    GLOB_ObjectId id;
    node.GetImpl()->GetObjectId(id, node);
    if (!id.IsDirect() && !path.insert(id).second)
        return false;
    GLOB_Object nums;
    if (iCPDF_GetIfKnown(node, "Nums", nums) && iCPDF_IsArray(nums)) {
        const int32_t n = iCPDF_ArrayLength(nums);
        for (int32_t i = 0; i + 1 < n; i += 2) {
            const GLOB_Object k = nums.GetAt(i);
            if (k.GetType() != GLOB_TypeInteger)
                continue;
            const int32_t kv = k.GetImpl()->IntegerValue(k);
            if (kv <= key && (!found || kv >= foundKey)) {
                foundKey = kv;
                value = nums.GetAt(i + 1);
                found = true;
            }
        }
    }
    GLOB_Object kids;
    if (iCPDF_GetIfKnown(node, "Kids", kids) && iCPDF_IsArray(kids)) {
        const int32_t n = iCPDF_ArrayLength(kids);
        for (int32_t i = 0; i < n; ++i)
            Floor(kids.GetAt(i), key, foundKey, value, found, path);
    }
    if (!id.IsDirect())
        path.erase(id);
    return found;
}

}  // namespace

bool iCPDF_NumberTreeFloor(const GLOB_Object& root, int32_t key, int32_t& foundKey, GLOB_Object& value)
{
    std::set<GLOB_ObjectId> path;
    bool found = false;
    return Floor(root, key, foundKey, value, found, path);
}

void iCPDF_NumberTreeInsert(const GLOB_Object& root, int32_t key, const GLOB_Object& value)
{
    GLOB_Object nums;
    if (!iCPDF_GetIfKnown(root, "Nums", nums) || !iCPDF_IsArray(nums)) {
        iCPDF_DictPut(root, "Nums", root.GetDoc().NewArray(0, false));
        nums = root.Get("Nums");
    }
    const GLOB_Doc doc = nums.GetDoc();
    const int32_t n = iCPDF_ArrayLength(nums);
    int32_t at = n;
    for (int32_t i = 0; i + 1 < n; i += 2) {
        const GLOB_Object k = nums.GetAt(i);
        const int32_t kv = k.GetType() == GLOB_TypeInteger ? k.GetImpl()->IntegerValue(k) : 0;
        if (kv == key) {
            iCPDF_ArrayPut(nums, i + 1, value);
            return;
        }
        if (kv > key) {
            at = i;
            break;
        }
    }
    GLOB_Impl* impl = nums.GetImpl();
    impl->ArrayInsert(nums, at, doc.NewInteger(key));
    impl->ArrayInsert(nums, at + 1, iCPDF_InBackEnd(nums, value));
}
