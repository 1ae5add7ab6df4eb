#include "CPDF/document/iCPDF_OCSupport.h"

#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace iCPDF_OC {

void Throw(int code, const std::string& message, const char* file, int line)
{
    throw CPDF_Exception(code, message, file, line);
}

std::string KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream out;
    object.Print(out);
    return out.str();
}

bool IsDict(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeDict;
}

bool IsArray(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeArray;
}

bool IsName(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeName;
}

bool IsString(const GLOB_Object& object)
{
    return !object.IsEmpty() && object.GetType() == GLOB_TypeString;
}

bool Has(const GLOB_Object& dict, const std::string& key)
{
    // An empty handle (a wrapped entry that was absent) holds no keys.
    return !dict.IsEmpty() && dict.GetImpl()->DictKnown(dict, key);
}

void Remove(const GLOB_Object& dict, const std::string& key)
{
    if (Has(dict, key))
        dict.GetImpl()->DictRemove(dict, key);
}

GLOB_Object GetIfKnown(const GLOB_Object& dict, const std::string& key)
{
    GLOB_Object out;
    if (dict.IsEmpty() || !dict.GetImpl()->DictGetIfKnown(dict, key, out))
        return GLOB_Object();
    return out;
}

GLOB_Object InBackEnd(const GLOB_Object& target, const GLOB_Object& value)
{
    if (value.IsEmpty() || value.GetImpl() == target.GetImpl())
        return value;
    GLOB_Object copy;
    target.GetImpl()->CopyObject(copy, value, true);
    return copy;
}

void Put(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    dict.GetImpl()->DictPut(dict, key, InBackEnd(dict, value));
}

void PutAt(const GLOB_Object& array, int index, const GLOB_Object& value)
{
    array.GetImpl()->ArrayPut(array, index, InBackEnd(array, value));
}

void PutName(const GLOB_Object& dict, const std::string& key, const std::string& name)
{
    GLOB_Object made;
    dict.GetImpl()->NewName(made, name, false);
    dict.GetImpl()->DictPut(dict, key, made);
}

GLOB_Object NewDict(const GLOB_Doc* doc, int sizeHint)
{
    if (doc)
        return doc->NewDict(sizeHint, true);
    return GLOB_MakeDict(sizeHint, true);
}

GLOB_Object NewArrayBeside(const GLOB_Object& object, int sizeHint)
{
    return object.GetDoc().NewArray(sizeHint, true);
}

} // namespace iCPDF_OC
