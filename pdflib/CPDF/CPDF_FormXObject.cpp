#include "CPDF/CPDF_FormXObject.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "GLOB/GLOB_Doc.h"

namespace {

double NumberAt(const GLOB_Object& array, int32_t index)
{
    GLOB_Object element;
    GLOB_Impl* impl = array.GetImpl();
    impl->ArrayGet(element, array, index);
    if (element.GetType() == GLOB_TypeInteger)
        return element.GetImpl()->IntegerValue(element);
    return element.GetImpl()->RealValue(element);
}

bool IsArrayOf(const GLOB_Object& object, int32_t length)
{
    return object.GetType() == GLOB_TypeArray && object.GetImpl()->ArrayLength(object) == length;
}

GLOB_Object NewRealArray(const GLOB_Doc& doc, const double* values, int32_t count)
{
    GLOB_Object array = doc.NewArray(count, false);
    for (int32_t i = 0; i < count; ++i)
        array.GetImpl()->ArrayPut(array, i, doc.NewReal(values[i], false));
    return array;
}

void PutEntry(const GLOB_Object& stream, const std::string& key, const GLOB_Object& value)
{
    stream.PutCopied(key, stream.GetDoc().CopyObject(value, false));
}

}  // namespace

CPDF_FormXObject::CPDF_FormXObject(const GLOB_Object& stream, const GRPH_Rect& bbox, const GRPH_Matrix& matrix)
    : m_Stream(stream)
{
    const GLOB_Doc doc = stream.GetDoc();
    GLOB_Impl* impl = stream.GetImpl();
    impl->DictPut(stream, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyXObject));
    impl->DictPut(stream, CPDF_PdfKeySubtype, doc.NewName(CPDF_PdfKeyForm));
    impl->DictPut(stream, CPDF_PdfKeyFormType, doc.NewInteger(1));
    const double box[4] = {bbox.x0, bbox.y0, bbox.x1, bbox.y1};
    impl->DictPut(stream, CPDF_PdfKeyBBox, NewRealArray(doc, box, 4));
    const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
    impl->DictPut(stream, CPDF_PdfKeyMatrix, NewRealArray(doc, values, 6));
}

bool CPDF_FormXObject::IsFormXObject(const GLOB_Object& object)
{
    if (object.GetType() != GLOB_TypeStream)
        return false;
    GLOB_Impl* impl = object.GetImpl();
    if (impl->DictKnown(object, CPDF_PdfKeyType) && !object.HasType(CPDF_PdfKeyXObject))
        return false;
    if (!object.HasSubtype(CPDF_PdfKeyForm))
        return false;
    GLOB_Object formType;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyFormType, formType))
        return false;
    const GLOB_ObjectType kind = formType.GetType();
    if (kind == GLOB_TypeInteger) {
        if (impl->IntegerValue(formType) != 1)
            return false;
    } else if (kind != GLOB_TypeReal || impl->RealValue(formType) != 1.0) {
        return false;
    }
    GLOB_Object entry;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyBBox, entry) || !IsArrayOf(entry, 4))
        return false;
    return impl->DictGetIfKnown(object, CPDF_PdfKeyMatrix, entry) && IsArrayOf(entry, 6);
}

GRPH_Rect CPDF_FormXObject::GetBBox() const
{
    GLOB_Object box;
    if (!m_Stream.GetImpl()->DictGetIfKnown(m_Stream, CPDF_PdfKeyBBox, box))
        return GRPH_Rect();
    return GRPH_Rect(NumberAt(box, 0), NumberAt(box, 1), NumberAt(box, 2), NumberAt(box, 3));
}

GRPH_Matrix CPDF_FormXObject::GetMatrix() const
{
    GLOB_Object m;
    if (!m_Stream.GetImpl()->DictGetIfKnown(m_Stream, CPDF_PdfKeyMatrix, m))
        return GRPH_Matrix();
    return GRPH_Matrix(NumberAt(m, 0), NumberAt(m, 1), NumberAt(m, 2), NumberAt(m, 3), NumberAt(m, 4), NumberAt(m, 5));
}

bool CPDF_FormXObject::HasResources() const
{
    return m_Stream.GetImpl()->DictKnown(m_Stream, CPDF_PdfKeyResources);
}

CPDF_ResourcesDict CPDF_FormXObject::GetResources() const
{
    return CPDF_ResourcesDict(m_Stream.Get(CPDF_PdfKeyResources), 0);
}

void CPDF_FormXObject::SetResources(const CPDF_ResourcesDict& resources) const
{
    PutEntry(m_Stream, CPDF_PdfKeyResources, resources.GetDictionary());
}

bool CPDF_FormXObject::HasPieceInfo() const
{
    return m_Stream.GetImpl()->DictKnown(m_Stream, CPDF_PdfKeyPieceInfo);
}

GLOB_Object CPDF_FormXObject::GetPieceInfo() const
{
    return m_Stream.Get(CPDF_PdfKeyPieceInfo);
}

void CPDF_FormXObject::SetPieceInfo(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyPieceInfo, value);
}
