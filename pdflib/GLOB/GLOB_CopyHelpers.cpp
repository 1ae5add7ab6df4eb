#include "GLOB/GLOB_CopyHelpers.h"

#include <utility>
#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// A copy that belongs to another back end than impl is first copied in deeply.
const GLOB_Object& Native(GLOB_Impl* impl, const GLOB_Object& value, GLOB_Object& scratch)
{
    if (value.GetImpl() == impl)
        return value;
    impl->CopyObject(scratch, value, true);
    return scratch;
}

}  // namespace

void GLOB_CopyDictEntry(const std::string& key, const GLOB_Object& source, const GLOB_Object& target)
{
    GLOB_Object value;
    source.GetImpl()->DictGet(value, source, key);
    const GLOB_Object copy = target.GetDoc().CopyObject(value, false);
    GLOB_Impl* impl = target.GetImpl();
    GLOB_Object scratch;
    impl->DictPut(target, key, Native(impl, copy, scratch));
}

GLOB_Object GLOB_ShallowCopy(const GLOB_Object& source, bool indirect)
{
    const GLOB_ObjectType kind = source.GetType();
    if (kind != GLOB_TypeArray && kind != GLOB_TypeDict)
        return GLOB_Object();
    const GLOB_Doc doc = source.GetDoc();
    GLOB_Impl* impl = source.GetImpl();
    GLOB_Object scratch;
    if (kind == GLOB_TypeArray) {
        const int32_t length = impl->ArrayLength(source);
        const GLOB_Object array = doc.NewArray(length, indirect);
        GLOB_Object element;
        for (int32_t i = 0; i < length; ++i) {
            impl->ArrayGet(element, source, i);
            const GLOB_Object copy = doc.CopyObject(element, false);
            impl->ArrayPut(array, i, Native(impl, copy, scratch));
        }
        return array;
    }
    std::vector<std::string> keys;
    impl->DictGetKeys(source, keys, true);
    const GLOB_Object dict = doc.NewDict(static_cast<int32_t>(keys.size()), indirect);
    GLOB_Object value;
    for (const std::string& key : keys) {
        impl->DictGet(value, source, key);
        const GLOB_Object copy = doc.CopyObject(value, false);
        impl->DictPut(dict, key, Native(impl, copy, scratch));
    }
    return dict;
}

bool GLOB_IsEmptyStream(const GLOB_StreamData& data)
{
    // Up to this many raw bytes, a stream may still decode to nothing (an
    // empty Flate stream, for one); above it, it counts as not empty.
    constexpr uint32_t kSmallRawLength = 16;
    const uint32_t raw = data.GetRawLength();
    if (raw == 0)
        return true;
    return raw <= kSmallRawLength && data.HasDecodedLength() && data.GetDecodedLength() == 0;
}

namespace {

// Nesting deeper than this is copied as null, so that a hostile file cannot
// exhaust the stack.
constexpr int kMaxAcyclicCopyDepth = 256;

struct AcyclicCopy {
    GLOB_Doc target = GLOB_GetDefaultDoc();
    std::vector<GLOB_Object> path;                               // indirect objects being copied
    std::vector<std::pair<GLOB_Object, GLOB_Object>> finished;  // indirect source, its copy

    static bool Same(const GLOB_Object& a, const GLOB_Object& b)
    {
        return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
    }

    GLOB_Object Entries(const GLOB_Object& dict, int depth)
    {
        GLOB_Object out = target.NewDict(0, false);
        GLOB_KeyValueList entries;
        dict.GetImpl()->DictGetKeyValues(dict, entries, true);
        for (const auto& [key, value] : entries)
            out.GetImpl()->DictPut(out, key, Copy(value, depth + 1));
        return out;
    }

    GLOB_Object Copy(const GLOB_Object& value, int depth)
    {
        const GLOB_ObjectType kind = value.GetType();
        if (kind != GLOB_TypeDict && kind != GLOB_TypeArray && kind != GLOB_TypeStream)
            return value.CopyToDefaultDoc();
        if (depth > kMaxAcyclicCopyDepth)
            return target.NewNull();
        const bool indirect = value.GetImpl()->IsIndirect(value);
        if (indirect) {
            for (const GLOB_Object& open : path)
                if (Same(open, value))
                    return target.NewNull();
            for (const auto& [source, copy] : finished)
                if (Same(source, value))
                    return copy;
            path.push_back(value);
        }
        GLOB_Object out;
        if (kind == GLOB_TypeDict) {
            out = Entries(value, depth);
        } else if (kind == GLOB_TypeArray) {
            out = target.NewArray(0, false);
            const int32_t length = value.GetImpl()->ArrayLength(value);
            for (int32_t i = 0; i < length; ++i)
                out.GetImpl()->ArrayInsert(out, i, Copy(value.GetAt(i), depth + 1));
        } else {
            out = target.NewStream(value.GetStreamData(), Entries(value.GetStreamDict(), depth));
        }
        if (indirect) {
            path.pop_back();
            finished.emplace_back(value, out);
        }
        return out;
    }
};

}  // namespace

GLOB_Object GLOB_CopyToDefaultDocWithoutCycles(const GLOB_Object& value)
{
    if (value.IsEmpty())
        return GLOB_Object();
    AcyclicCopy copy;
    return copy.Copy(value, 0);
}
