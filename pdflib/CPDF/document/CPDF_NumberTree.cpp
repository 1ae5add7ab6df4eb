#include "CPDF/document/CPDF_NumberTree.h"

#include <algorithm>
#include <cstdlib>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_NodeTrail.h"
#include "GLOB/GLOB_Doc.h"

namespace {

constexpr int32_t kLeafPairs = 20;

bool Entry(const GLOB_Object& node, const std::string& key, GLOB_Object& out)
{
    return node.GetType() == GLOB_TypeDict && node.GetImpl()->DictGetIfKnown(node, key, out) &&
           out.GetType() != GLOB_TypeNull;
}

int32_t IntegerAt(const GLOB_Object& array, int32_t index)
{
    GLOB_Object element;
    array.GetImpl()->ArrayGet(element, array, index);
    return element.GetImpl()->IntegerValue(element);
}

bool FindInLeaf(const GLOB_Object& nums, int32_t number, int32_t* keyOut, GLOB_Object* valueOut, int32_t match)
{
    GLOB_Impl* impl = nums.GetImpl();
    const int32_t length = impl->ArrayLength(nums);
    if (length <= 0 || length % 2 != 0)
        return false;
    // The chosen pair's index, or -1 when the scan finds none.
    int32_t pair = -1;
    bool decided = false;
    if (match == CPDF_NTM_Ceiling) {
        for (int32_t i = length - 2; i >= 0 && !decided; i -= 2) {
            const int32_t key = IntegerAt(nums, i);
            if (key == number) {
                pair = i;
                decided = true;
            } else if (key < number) {
                pair = i + 2 < length ? i + 2 : -1;
                decided = true;
            }
        }
        if (!decided)
            pair = 0;  // every key is greater
    } else {
        for (int32_t i = 0; i < length && !decided; i += 2) {
            const int32_t key = IntegerAt(nums, i);
            if (key == number) {
                pair = i;
                decided = true;
            } else if (key > number) {
                pair = (match == CPDF_NTM_Floor && i > 0) ? i - 2 : -1;
                decided = true;
            }
        }
        if (!decided)
            pair = match == CPDF_NTM_Floor ? length - 2 : -1;  // every key is smaller
    }
    if (pair < 0)
        return false;
    if (keyOut)
        *keyOut = IntegerAt(nums, pair);
    if (valueOut)
        impl->ArrayGet(*valueOut, nums, pair + 1);
    return true;
}

// A kid's key range; false when it has no readable "Limits" (such a kid is
// passed over, there is no range to choose it by).
bool Limits(const GLOB_Object& kid, int32_t& low, int32_t& high)
{
    GLOB_Object limits;
    if (!Entry(kid, CPDF_PdfKeyLimits, limits) || limits.GetType() != GLOB_TypeArray ||
        limits.GetImpl()->ArrayLength(limits) < 2)
        return false;
    low = IntegerAt(limits, 0);
    high = IntegerAt(limits, 1);
    return true;
}

GLOB_Object NewIntegerArray(const GLOB_Doc& doc, int32_t first, int32_t second)
{
    GLOB_Object array = doc.NewArray(2, true);
    array.GetImpl()->ArrayPut(array, 0, doc.NewInteger(first));
    array.GetImpl()->ArrayPut(array, 1, doc.NewInteger(second));
    return array;
}

}  // namespace

int32_t CPDF_NumberTree::GetCount(const GLOB_Object& node) const
{
    iCPDF_NodeTrail trail;
    return CountBelow(node, trail);
}

int32_t CPDF_NumberTree::CountBelow(const GLOB_Object& node, iCPDF_NodeTrail& trail) const
{
    GLOB_Object entry;
    if (Entry(node, CPDF_PdfKeyNums, entry))
        return entry.GetImpl()->ArrayLength(entry) / 2;
    if (!Entry(node, CPDF_PdfKeyKids, entry) || !trail.Enter(node))
        return 0;
    int32_t count = 0;
    const int32_t kids = entry.GetImpl()->ArrayLength(entry);
    for (int32_t i = 0; i < kids; ++i)
        count += CountBelow(entry.GetAt(i), trail);
    trail.Leave();
    return count;
}

bool CPDF_NumberTree::Find(const GLOB_Object& node, int32_t number, int32_t* keyOut, GLOB_Object* valueOut,
                           int32_t match) const
{
    iCPDF_NodeTrail trail;
    return FindBelow(node, number, keyOut, valueOut, match, trail);
}

bool CPDF_NumberTree::FindBelow(const GLOB_Object& node, int32_t number, int32_t* keyOut, GLOB_Object* valueOut,
                                int32_t match, iCPDF_NodeTrail& trail) const
{
    GLOB_Object entry;
    if (Entry(node, CPDF_PdfKeyNums, entry))
        return FindInLeaf(entry, number, keyOut, valueOut, match);
    if (!Entry(node, CPDF_PdfKeyKids, entry) || !trail.Enter(node))
        return false;
    bool found = false;
    const int32_t kids = entry.GetImpl()->ArrayLength(entry);
    int32_t neighbour = -1;
    int64_t best = 0;
    bool covered = false;
    for (int32_t i = 0; i < kids && !covered; ++i) {
        int32_t low = 0, high = 0;
        if (Limits(entry.GetAt(i), low, high) && low <= number && number <= high) {
            covered = true;
            found = FindBelow(entry.GetAt(i), number, keyOut, valueOut, match, trail);
        }
    }
    if (!found && match != CPDF_NTM_Exact) {
        for (int32_t i = 0; i < kids; ++i) {
            int32_t low = 0, high = 0;
            if (!Limits(entry.GetAt(i), low, high))
                continue;
            const bool side = match == CPDF_NTM_Floor ? high < number : low > number;
            const int64_t distance = match == CPDF_NTM_Floor ? int64_t(number) - high : int64_t(low) - number;
            if (side && (neighbour < 0 || distance < best)) {
                neighbour = i;
                best = distance;
            }
        }
        if (neighbour >= 0)
            found = FindBelow(entry.GetAt(neighbour), number, keyOut, valueOut, match, trail);
    }
    trail.Leave();
    return found;
}

void CPDF_NumberTree::Insert(const GLOB_Object& node, int32_t number, const GLOB_Object& value) const
{
    iCPDF_NodeTrail trail;
    InsertBelow(node, number, value, trail);
}

void CPDF_NumberTree::InsertBelow(const GLOB_Object& node, int32_t number, const GLOB_Object& value,
                                  iCPDF_NodeTrail& trail) const
{
    if (!trail.Enter(node))
        throw CPDF_Exception(1128025, "Number tree loops back to a node it passed through", "CPDF_NumberTree",
                             __LINE__);
    const GLOB_Doc doc = node.GetDoc();
    GLOB_Impl* impl = node.GetImpl();
    GLOB_Object kids;
    GLOB_Object nums;
    const bool leaf = Entry(node, CPDF_PdfKeyNums, nums);
    if (!leaf && Entry(node, CPDF_PdfKeyKids, kids) && kids.GetImpl()->ArrayLength(kids) > 0) {
        const int32_t count = kids.GetImpl()->ArrayLength(kids);
        int32_t chosen = -1;
        int64_t best = 0;
        for (int32_t i = 0; i < count && chosen < 0; ++i) {
            int32_t low = 0, high = 0;
            if (Limits(kids.GetAt(i), low, high) && low <= number && number <= high)
                chosen = i;
        }
        if (chosen < 0) {
            // No kid covers the number: the nearest one, the first on a tie.
            for (int32_t i = 0; i < count; ++i) {
                int32_t low = 0, high = 0;
                if (!Limits(kids.GetAt(i), low, high))
                    continue;
                const int64_t distance = std::min(std::llabs(int64_t(number) - high), std::llabs(int64_t(number) - low));
                if (chosen < 0 || distance < best) {
                    chosen = i;
                    best = distance;
                }
            }
        }
        if (chosen < 0)
            throw CPDF_Exception(1128025, "Number tree kids have no Limits", "CPDF_NumberTree", __LINE__);
        InsertBelow(kids.GetAt(chosen), number, value, trail);
        GLOB_Object limits;
        if (Entry(node, CPDF_PdfKeyLimits, limits)) {
            if (number < IntegerAt(limits, 0))
                impl->ArrayPut(limits, 0, doc.NewInteger(number));
            else if (number > IntegerAt(limits, 1))
                impl->ArrayPut(limits, 1, doc.NewInteger(number));
        }
        trail.Leave();
        return;
    }

    if (!leaf) {
        nums = doc.NewArray(0, true);
        impl->DictPut(node, CPDF_PdfKeyNums, nums);
    }
    GLOB_Impl* numsImpl = nums.GetImpl();
    const int32_t length = numsImpl->ArrayLength(nums);
    if (length >= 2 * kLeafPairs) {
        // Split the full leaf into two kids and insert into the node again.
        const int32_t firstPairs = length / 2 / 2;
        GLOB_Object newKids = doc.NewArray(2, true);
        for (int32_t half = 0; half < 2; ++half) {
            const int32_t from = half == 0 ? 0 : firstPairs * 2;
            const int32_t to = half == 0 ? firstPairs * 2 : length;
            GLOB_Object kid = doc.NewDict(2, true);
            GLOB_Object kidNums = doc.NewArray(to - from, true);
            for (int32_t i = from; i < to; ++i) {
                GLOB_Object element;
                numsImpl->ArrayGet(element, nums, i);
                kidNums.GetImpl()->ArrayPut(kidNums, i - from, element);
            }
            kid.GetImpl()->DictPut(kid, CPDF_PdfKeyNums, kidNums);
            kid.GetImpl()->DictPut(kid, CPDF_PdfKeyLimits,
                                   NewIntegerArray(doc, IntegerAt(nums, from), IntegerAt(nums, to - 2)));
            newKids.GetImpl()->ArrayPut(newKids, half, kid);
        }
        const bool hadLimits = impl->DictKnown(node, CPDF_PdfKeyLimits);
        const GLOB_Object newLimits = NewIntegerArray(doc, IntegerAt(nums, 0), IntegerAt(nums, length - 2));
        impl->DictRemove(node, CPDF_PdfKeyNums);
        impl->DictPut(node, CPDF_PdfKeyKids, newKids);
        if (hadLimits)
            impl->DictPut(node, CPDF_PdfKeyLimits, newLimits);
        trail.Leave();
        InsertBelow(node, number, value, trail);
        return;
    }

    int32_t at = length;
    for (int32_t i = 0; i < length; i += 2) {
        const int32_t key = IntegerAt(nums, i);
        if (key == number) {
            numsImpl->ArrayPut(nums, i + 1, value.GetImpl() == numsImpl ? value : doc.CopyObject(value, true));
            trail.Leave();
            return;
        }
        if (key > number) {
            at = i;
            break;
        }
    }
    numsImpl->ArrayInsert(nums, at, doc.NewInteger(number));
    numsImpl->ArrayInsert(nums, at + 1, value.GetImpl() == numsImpl ? value : doc.CopyObject(value, true));
    GLOB_Object limits;
    if (Entry(node, CPDF_PdfKeyLimits, limits)) {
        if (at == 0)
            impl->ArrayPut(limits, 0, doc.NewInteger(number));
        if (at == length)
            impl->ArrayPut(limits, 1, doc.NewInteger(number));
    }
    trail.Leave();
}
