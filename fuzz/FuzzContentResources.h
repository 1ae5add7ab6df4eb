#pragma once
// Shared by the fuzz targets that read fuzzed page content over resources
// made in memory: a document, its resource dictionary (indirect, so that the
// objects that refer back to it form no direct cycle) started from object
// text, helpers to add streams and entries, and the check of the coded
// exceptions content may end in: the content module (1128xxx), the object
// layer (1151xxx), the file layer (1158xxx) or the font layer (1170xxx).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

struct VX_FuzzContentResources {
    GLOB_Doc doc;
    GLOB_Object resources;

    // resourcesText: the entries the resource dictionary starts with.
    explicit VX_FuzzContentResources(const char* resourcesText) : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, true);
        const GLOB_Object parsed = doc.ParseObject(resourcesText, 0);
        GLOB_KeyValueList entries;
        parsed.GetImpl()->DictGetKeyValues(parsed, entries, true);
        for (const auto& entry : entries)
            Put(resources, entry.first.c_str(), entry.second);
    }

    GLOB_Object Stream(const char* content, const char* dict) const
    {
        return doc.NewStream(GLOB_StreamData(std::string(content)), doc.ParseObject(dict, 0));
    }
    static void Put(const GLOB_Object& dict, const char* key, const GLOB_Object& value)
    {
        dict.GetImpl()->DictPut(dict, key, value);
    }
};

inline void VX_FuzzCheckContentCode(const GLIB_Exception& e)
{
    // 1130: a stream filter refusing damaged data, such as an inline image
    // whose ASCIIHex data holds a character that is no digit.
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1130 && block != 1151 && block != 1158 && block != 1170) {
        std::fprintf(stderr, "unexpected exception %d\n", static_cast<int>(e.GetCode()));
        std::abort();
    }
}
