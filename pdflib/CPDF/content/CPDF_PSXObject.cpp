#include "CPDF/content/CPDF_PSXObject.h"

#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

const char* const kLevel1 = "Level1";

}  // namespace

CPDF_PSXObject::CPDF_PSXObject() : m_Object(Create(GLOB_StreamData(std::string(" ")), GLOB_Doc()).m_Object)
{
}

bool CPDF_PSXObject::IsPSXObject(const GLOB_Object& object)
{
    if (object.IsEmpty() || object.GetType() != GLOB_TypeStream)
        return false;
    const GLOB_Object dict = object.GetStreamDict();
    GLOB_Object type;
    const bool typed = dict.GetImpl()->DictGetIfKnown(dict, "Type", type);
    if (typed ? !object.HasTypeAndSubtype("XObject", "PS") : !object.HasSubtype("PS"))
        return false;
    GLOB_Object level1;
    if (dict.GetImpl()->DictGetIfKnown(dict, kLevel1, level1) && level1.GetType() != GLOB_TypeStream)
        return false;
    return true;
}

CPDF_PSXObject CPDF_PSXObject::Create(const GLOB_StreamData& data, const GLOB_Doc& doc)
{
    const GLOB_Doc target = doc.IsValid() ? doc : GLOB_GetDefaultDoc();
    const GLOB_Object stream = target.NewStream(data, target.NewDict(2, false));
    stream.PutCopied("Type", target.NewName("XObject"));
    stream.PutCopied("Subtype", target.NewName("PS"));
    return CPDF_PSXObject(stream);
}

GLOB_StreamData CPDF_PSXObject::GetData() const
{
    return m_Object.GetStreamData();
}

bool CPDF_PSXObject::HasLevel1() const
{
    const GLOB_Object dict = m_Object.GetStreamDict();
    return dict.GetImpl()->DictKnown(dict, kLevel1);
}

GLOB_StreamData CPDF_PSXObject::GetLevel1Data() const
{
    return m_Object.Get(kLevel1).GetStreamData();
}

void CPDF_PSXObject::SetData(const GLOB_StreamData& data)
{
    CPDF_PSXObject fresh = Create(data, m_Object.GetDoc());
    if (HasLevel1())
        fresh.SetLevel1Data(GetLevel1Data());
    m_Object = fresh.m_Object;
}

void CPDF_PSXObject::SetLevel1Data(const GLOB_StreamData& data)
{
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(kLevel1, doc.NewStream(data, doc.NewDict(0, false)));
}
