#include "CPDF/content/CPDF_FormXObject.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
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

// Overwrites elements 0 .. count-1 of the array under the key, or puts a
// new array when there is none that long.
void PutReals(const GLOB_Object& stream, const std::string& key, const double* values, int32_t count)
{
    GLOB_Object array;
    GLOB_Impl* impl = stream.GetImpl();
    if (!impl->DictGetIfKnown(stream, key, array) || array.GetType() != GLOB_TypeArray ||
        array.GetImpl()->ArrayLength(array) < count) {
        impl->DictPut(stream, key, NewRealArray(stream.GetDoc(), values, count));
        return;
    }
    const GLOB_Doc doc = array.GetDoc();
    for (int32_t i = 0; i < count; ++i)
        array.GetImpl()->ArrayPut(array, i, doc.NewReal(values[i], false));
}

const std::string kViewAlternate = "VAXO_ViewAlternate";

bool Known(const GLOB_Object& stream, const std::string& key)
{
    return stream.GetImpl()->DictKnown(stream, key);
}

GLOB_Object EntryOrNull(const GLOB_Object& stream, const std::string& key)
{
    GLOB_Object value;
    if (!stream.GetImpl()->DictGetIfKnown(stream, key, value))
        return stream.GetDoc().NewNull();
    return value;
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

GLOB_StreamData CPDF_FormXObject::GetStreamData() const
{
    return m_Stream.GetStreamData();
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

void CPDF_FormXObject::SetBBox(const GRPH_Rect& bbox) const
{
    const double box[4] = {bbox.x0, bbox.y0, bbox.x1, bbox.y1};
    PutReals(m_Stream, CPDF_PdfKeyBBox, box, 4);
}

void CPDF_FormXObject::SetMatrix(const GRPH_Matrix& matrix) const
{
    const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
    PutReals(m_Stream, CPDF_PdfKeyMatrix, values, 6);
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

bool CPDF_FormXObject::HasName() const
{
    return Known(m_Stream, CPDF_PdfKeyName);
}

GLOB_Object CPDF_FormXObject::GetName() const
{
    return EntryOrNull(m_Stream, CPDF_PdfKeyName);
}

void CPDF_FormXObject::SetName(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyName, value);
}

bool CPDF_FormXObject::HasXUID() const
{
    return Known(m_Stream, CPDF_PdfKeyXUID);
}

GLOB_Object CPDF_FormXObject::GetXUID() const
{
    return EntryOrNull(m_Stream, CPDF_PdfKeyXUID);
}

void CPDF_FormXObject::SetXUID(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyXUID, value);
}

bool CPDF_FormXObject::HasOPI() const
{
    return Known(m_Stream, CPDF_PdfKeyOPI);
}

GLOB_Object CPDF_FormXObject::GetOPI() const
{
    return EntryOrNull(m_Stream, CPDF_PdfKeyOPI);
}

void CPDF_FormXObject::SetOPI(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyOPI, value);
}

bool CPDF_FormXObject::HasPieceInfo() const
{
    return Known(m_Stream, CPDF_PdfKeyPieceInfo);
}

GLOB_Object CPDF_FormXObject::GetPieceInfo() const
{
    return EntryOrNull(m_Stream, CPDF_PdfKeyPieceInfo);
}

void CPDF_FormXObject::SetPieceInfo(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyPieceInfo, value);
}

bool CPDF_FormXObject::HasLastModified() const
{
    return Known(m_Stream, CPDF_PdfKeyLastModified);
}

GLOB_Object CPDF_FormXObject::GetLastModified() const
{
    return EntryOrNull(m_Stream, CPDF_PdfKeyLastModified);
}

void CPDF_FormXObject::SetLastModified(const GLOB_Object& value) const
{
    PutEntry(m_Stream, CPDF_PdfKeyLastModified, value);
}

bool CPDF_FormXObject::HasViewAlternate() const
{
    return Known(m_Stream, kViewAlternate);
}

GLOB_Object CPDF_FormXObject::GetViewAlternate() const
{
    return EntryOrNull(m_Stream, kViewAlternate);
}

void CPDF_FormXObject::SetViewAlternate(const GLOB_Object& value) const
{
    PutEntry(m_Stream, kViewAlternate, value);
}
