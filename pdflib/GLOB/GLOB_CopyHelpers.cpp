#include "GLOB/GLOB_CopyHelpers.h"

#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_StreamData.h"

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
