#include "CPDF/shading/CPDF_ShadingExtend.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectType.h"

CPDF_ShadingExtend::CPDF_ShadingExtend(const GLOB_Object& object)
{
    std::string messages;
    if (!Check(object, &messages))
        throw CPDF_Exception(1128012, messages.c_str(), "CPDF_ShadingExtend", __LINE__);
    GLOB_Impl* impl = object.GetImpl();
    for (int32_t i = 0; i < 2; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        m_Extend[i] = element.GetImpl()->BooleanValue(element);
    }
}

GLOB_Object CPDF_ShadingExtend::MakeObject(const GLOB_Doc& doc) const
{
    const GLOB_Object array = doc.NewArray(2);
    GLOB_Impl* impl = array.GetImpl();
    impl->ArrayInsert(array, 0, doc.NewBoolean(m_Extend[0]));
    impl->ArrayInsert(array, 1, doc.NewBoolean(m_Extend[1]));
    return array;
}

bool CPDF_ShadingExtend::Check(const GLOB_Object& object, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        report.AddMessage("Extend mode should be an Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    const int32_t length = impl->ArrayLength(object);
    if (length != 2) {
        report.AddMessage("Extend mode should be an Array of length 2, found length ") << length;
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        if (element.GetType() != GLOB_TypeBoolean)
            report.AddMessage("Extend mode should be an Array of booleans, at index ")
                << i << " found type " << GLOB_GetTypeName(element.GetType());
    }
    return report.IsEmpty();
}
