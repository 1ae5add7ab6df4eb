#include "CPDF/document/iCPDF_ObjectPut.h"

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

GLOB_Object iCPDF_InBackEnd(const GLOB_Object& container, const GLOB_Object& value)
{
    if (value.GetImpl() == container.GetImpl())
        return value;
    GLOB_Object copy;
    container.GetImpl()->CopyObject(copy, value, true);
    return copy;
}

void iCPDF_DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    dict.GetImpl()->DictPut(dict, key, iCPDF_InBackEnd(dict, value));
}

void iCPDF_ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value)
{
    array.GetImpl()->ArrayPut(array, index, iCPDF_InBackEnd(array, value));
}

int32_t iCPDF_ArrayLength(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

bool iCPDF_GetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out)
{
    if (!iCPDF_IsDict(dict))
        return false;
    return dict.GetImpl()->DictGetIfKnown(dict, key, out);
}

bool iCPDF_IsDict(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeDict;
}

bool iCPDF_IsArray(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeArray;
}

double iCPDF_NumberValue(const GLOB_Object& object)
{
    if (object.GetType() == GLOB_TypeInteger)
        return static_cast<double>(object.GetImpl()->IntegerValue(object));
    return object.GetImpl()->RealValue(object);
}
