// The stream makers of GLOB_Doc: the stream dictionary always agrees with the
// data ("Filter", "DecodeParms", "Length"), or describes an external file.
#include <initializer_list>
#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

bool HasValue(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() != GLOB_TypeNull;
}

// A direct dictionary of the document with the given dictionary's entries,
// less the keys that the stream's data decides.
GLOB_Object StreamDict(const GLOB_Doc& doc, const GLOB_Object& given, int32_t sizeHint)
{
    GLOB_Impl* impl = doc.GetImpl();
    GLOB_Object dict;
    impl->NewDict(dict, sizeHint, false);
    if (!given.IsEmpty() && given.GetType() == GLOB_TypeDict) {
        GLOB_KeyValueList entries;
        given.GetImpl()->DictGetKeyValues(given, entries, true);
        for (const auto& entry : entries)
            impl->DictPut(dict, entry.first, doc.CopyObject(entry.second, false));
        for (const std::string* key :
             {&GLOB_KeyFilter, &GLOB_KeyDecodeParms, &GLOB_KeyF, &GLOB_KeyFFilter, &GLOB_KeyFDecodeParms})
            impl->DictRemove(dict, *key);
    }
    return dict;
}

}  // namespace

GLOB_Object GLOB_Doc::NewStream(const GLOB_StreamData& data, const GLOB_Object& dict) const
{
    GLOB_Object streamDict = StreamDict(*this, dict, 3);
    GLOB_Object filter, parameters;
    data.GetFilters(filter, parameters);
    m_Impl->DictPut(streamDict, GLOB_KeyFilter, CopyObject(filter, false));
    m_Impl->DictPut(streamDict, GLOB_KeyDecodeParms, CopyObject(parameters, false));
    m_Impl->DictPut(streamDict, GLOB_KeyLength, NewInteger(static_cast<int32_t>(data.GetRawLength())));
    GLOB_Object out;
    m_Impl->NewStream(out, data, streamDict);
    return out;
}

GLOB_Object GLOB_Doc::NewExternalStream(const GFIL_FileSpec& file, const GLOB_Object& filter,
                                        const GLOB_Object& parameters, const GLOB_Object& dict) const
{
    GLOB_Object streamDict = StreamDict(*this, dict, 4);
    const std::string path = GLIB_WideToNarrow(GFIL_FileSpecToPath(file));
    m_Impl->DictPut(streamDict, GLOB_KeyF, NewString(GLOB_PathToFileSpecString(path)));
    if (HasValue(filter)) {
        m_Impl->DictPut(streamDict, GLOB_KeyFFilter, CopyObject(filter, false));
        if (HasValue(parameters))
            m_Impl->DictPut(streamDict, GLOB_KeyFDecodeParms, CopyObject(parameters, false));
    }
    m_Impl->DictPut(streamDict, GLOB_KeyLength, NewInteger(0));
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    data.FinishWriting();
    GLOB_Object out;
    m_Impl->NewStream(out, data, streamDict);
    return out;
}
