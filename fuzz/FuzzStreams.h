#pragma once
// Shared by the fuzz targets that read PDF objects from text: a dictionary that
// carries a "FuzzStream" string becomes a stream whose data is that string, so
// that fuzzed text can also hold streams (lookup tables, ICC profiles, font
// programs). Arrays and dictionaries are walked a few levels down.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

inline GLOB_Object VX_FuzzWithStreams(const GLOB_Doc& doc, const GLOB_Object& object, int depth = 0)
{
    static const std::string kStreamKey = "FuzzStream";
    if (depth > 4)
        return object;
    GLOB_Impl* impl = object.GetImpl();
    if (object.GetType() == GLOB_TypeArray) {
        const int32_t length = impl->ArrayLength(object);
        for (int32_t i = 0; i < length && i < 64; ++i)
            impl->ArrayPut(object, i, VX_FuzzWithStreams(doc, object.GetAt(i), depth + 1));
        return object;
    }
    if (object.GetType() != GLOB_TypeDict)
        return object;
    GLOB_Object bytes;
    if (!impl->DictGetIfKnown(object, kStreamKey, bytes) || bytes.GetType() != GLOB_TypeString) {
        std::vector<std::string> keys;
        impl->DictGetKeys(object, keys, true);
        for (const std::string& key : keys)
            impl->DictPut(object, key, VX_FuzzWithStreams(doc, object.Get(key), depth + 1));
        return object;
    }
    impl->DictRemove(object, kStreamKey);
    return doc.NewStream(GLOB_StreamData(bytes.GetText()), object);
}
