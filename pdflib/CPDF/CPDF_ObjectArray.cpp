#include "CPDF/CPDF_ObjectArray.h"

#include "CPDF/document/iCPDF_OCSupport.h"
#include "GLOB/GLOB_Doc.h"

void CPDF_GetObjectArray(const GLOB_Object& dict, const std::string& key, const std::string& context,
                         GLOB_ObjectVector& out)
{
    out.clear();
    const GLOB_Object value = iCPDF_OC::GetIfKnown(dict, key);
    if (value.IsEmpty() || value.GetType() == GLOB_TypeNull)
        return;
    if (!iCPDF_OC::IsArray(value)) {
        iCPDF_OC::Throw(iCPDF_OC::kErrorCode,
                        iCPDF_OC::kErrorReading + context + "->" + key +
                            ": Value must be an Array, got: " + iCPDF_OC::KindName(value),
                        "CPDF_ObjectArray", __LINE__);
    }
    const int32_t count = value.GetImpl()->ArrayLength(value);
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        out.push_back(value.GetAt(i));
}

void CPDF_PutObjectArray(const GLOB_Object& dict, const std::string& key, const GLOB_ObjectVector& list)
{
    if (list.empty()) {
        iCPDF_OC::Remove(dict, key);
        return;
    }
    const GLOB_Object array = dict.GetDoc().NewArray(static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        array.GetImpl()->ArrayInsert(array, static_cast<int32_t>(i), iCPDF_OC::InBackEnd(array, list[i]));
    dict.GetImpl()->DictPut(dict, key, array);
}
