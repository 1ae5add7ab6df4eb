// The stream slots of the host back end that make stream objects and their
// stream data.
#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/iCOSF_PDFL_StreamData.h"
#include "COSF/iCOSF_PDFL_StreamProc.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_CosCalls5.h"

namespace
{
bool IsNull(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}
}  // namespace

void COSF_PDFL_Impl::NewStream(GLOB_Object& out, const GLOB_StreamData& data, const GLOB_Object& dict)
{
    iCOSF_PDFL_StreamProc proc(data);
    const std::int32_t length = data.HasDecodedLength() ? static_cast<std::int32_t>(data.GetDecodedLength()) : -1;
    GLOB_Object filter, parameters;
    data.GetFilters(filter, parameters);

    const GLOB_Doc self = GLOB_WrapImpl(this);
    GLOB_Object streamDict;
    if (!dict.IsEmpty() && dict.GetType() == GLOB_TypeDict)
        streamDict = self.CopyObject(dict, false);
    else
        NewDict(streamDict, 2, false);
    // A copy that is not of this back end yet is copied in deeply.
    auto intoThis = [&](const GLOB_Object& source) {
        GLOB_Object copy = self.CopyObject(source, false);
        if (copy.GetImpl() != this) {
            GLOB_Object deep;
            CopyObject(deep, copy, true);
            return deep;
        }
        return copy;
    };
    DictPut(streamDict, GLOB_KeyFilter, intoThis(filter));
    DictPut(streamDict, GLOB_KeyDecodeParms, intoThis(parameters));

    const PDFL_CosObj made = PDFL_CosCall14(m_CosDoc, 1, proc.GetHostStream(), -1, IsNull(filter) ? 1 : 0,
                                            COSF_GetCosObj(streamDict), PDFL_CosCall6(), length);
    out = MakeHandle(made);
}

void COSF_PDFL_Impl::GetStreamData(GLOB_StreamData& out, const GLOB_Object& stream)
{
    GLOB_Object filter, parameters;
    DictGetIfKnown(stream, GLOB_KeyFilter, filter);
    DictGetIfKnown(stream, GLOB_KeyDecodeParms, parameters);
    const iCOSF_PDFL_StreamData data(COSF_GetCosObj(stream), filter, parameters, GetDispatcher());
    out = data;
}
