#pragma once
// Small helpers shared by the source files of CSEP_SliceConverter: the
// refusal of parameters that do not match, numbers of objects, arrays of
// reals and plain in-memory stream data.

#include <cstdint>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

inline constexpr int iCSEP_kErrFunction = 1128008;
inline constexpr int iCSEP_kErrShading = 1128012;

[[noreturn]] inline void iCSEP_ThrowInvalidParameters(int code, const char* file, int line)
{
    throw GLIB_Exception(code, "Function has invalid parameters.", file, line);
}

inline int32_t iCSEP_ArrayLength(const GLOB_Object& array)
{
    return array.GetType() == GLOB_TypeArray ? array.GetImpl()->ArrayLength(array) : 0;
}

// The value of an integer or real; false for any other kind.
inline bool iCSEP_NumberOf(const GLOB_Object& object, double& value)
{
    switch (object.GetType()) {
    case GLOB_TypeInteger: value = object.GetImpl()->IntegerValue(object); return true;
    case GLOB_TypeReal: value = object.GetImpl()->RealValue(object); return true;
    default: return false;
    }
}

inline GLOB_Object iCSEP_RealArray(const GLOB_Doc& doc, const std::vector<double>& values)
{
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(values.size()));
    GLOB_Impl* impl = array.GetImpl();
    for (size_t i = 0; i < values.size(); ++i)
        impl->ArrayPut(array, static_cast<int32_t>(i), doc.NewReal(values[i]));
    return array;
}

inline void iCSEP_Put(const GLOB_Object& dict, const char* key, const GLOB_Object& value)
{
    dict.GetImpl()->DictPut(dict, key, value);
}

// count writable in-memory stream data without filters.
inline std::vector<GLOB_StreamData> iCSEP_PlainStreams(size_t count)
{
    std::vector<GLOB_StreamData> streams;
    streams.reserve(count);
    for (size_t i = 0; i < count; ++i)
        streams.emplace_back(GLOB_Object(), GLOB_Object(), 0);
    return streams;
}

// The first plate of the job with exactly that name, or -1.
inline int32_t iCSEP_PlateIndex(const std::vector<std::string>& plates, const std::string& name)
{
    for (size_t i = 0; i < plates.size(); ++i)
        if (plates[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

// Sets a press component when the press colour has it.
template <class Color>
inline void iCSEP_SetPress(Color& press, int32_t plate, double tint)
{
    if (plate >= 0 && plate < press.GetNumComponents())
        press.SetComponent(plate, tint);
}
