#include "GLOB/memory/GLOB_Memory_Impl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/memory/iGLOB_MemArray.h"
#include "GLOB/memory/iGLOB_MemDict.h"
#include "GLOB/memory/iGLOB_MemoryStream.h"
#include "GLOB/memory/iGLOB_Memory_StreamData.h"

namespace {

const char kSource[] = "GLOB_Memory_Impl";

[[noreturn]] void Refuse(const std::string& text, int line)
{
    GLIB_LogMessage(0, text.c_str(), kSource, line);
    throw GLIB_FatalException(L"refused");  // not reached: level 0 throws
}

[[noreturn]] void RefuseKind(const char* what, int32_t kind, int line)
{
    GLIB_OStringStream text;
    text << what << kind;
    Refuse(text.str(), line);
}

bool KeyLess(const std::string& a, const std::string& b)
{
    // Unsigned byte order; a key that is a prefix of another sorts first.
    const size_t n = std::min(a.size(), b.size());
    const int c = std::memcmp(a.data(), b.data(), n);
    return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

GLOB_Memory_Impl::GLOB_Memory_Impl()
{
    m_Bodies.m_Prev = m_Bodies.m_Next = &m_Bodies;
    GLOB_NativeId id;
    ++m_LastNumber;
    MakeBody<iGLOB_MemDict>(GLOB_TypeDict, true, id, 0);
    m_Catalog.Set(id);
    ++m_LastNumber;
    MakeBody<iGLOB_MemDict>(GLOB_TypeDict, true, id, 0);
    m_Info.Set(id);
    m_Open = true;
}

GLOB_Memory_Impl::~GLOB_Memory_Impl()
{
    m_Info.Release();
    m_Catalog.Release();
    // No handle refers to this document any more, so what is left are objects
    // that keep each other alive in cycles: free them all at once.
    while (m_Bodies.m_Next != &m_Bodies)
        iGLOB_MemoryObject::FreeDetached(m_Bodies.m_Next);
}

size_t GLOB_Memory_Impl::CountLiveBodies() const
{
    size_t count = 0;
    for (const iGLOB_MemBody* body = m_Bodies.m_Next; body != &m_Bodies; body = body->m_Next)
        ++count;
    return count;
}

template <class Body, class... Args>
Body* GLOB_Memory_Impl::MakeBody(GLOB_ObjectType kind, bool indirect, GLOB_NativeId& id, Args&&... args)
{
    Body* body = GLIB_NEW Body(std::forward<Args>(args)...);
    body->m_Kind = static_cast<uint16_t>(kind);
    if (indirect) {
        body->m_Number = m_LastNumber;
        body->m_Generation = m_Generation;
    }
    body->m_Prev = &m_Bodies;
    body->m_Next = m_Bodies.m_Next;
    m_Bodies.m_Next->m_Prev = body;
    m_Bodies.m_Next = body;
    id.m_Value = reinterpret_cast<uintptr_t>(static_cast<iGLOB_MemBody*>(body));
    id.m_Second = 0;
    id.m_Kind = static_cast<uint16_t>(kind);
    id.m_Flags = static_cast<uint16_t>(iGLOB_MemHasBody | (indirect ? iGLOB_MemIndirect : 0));
    return body;
}

void GLOB_Memory_Impl::MakeScalar(GLOB_Object& out, GLOB_ObjectType kind, bool indirect, int32_t integer,
                                  double real)
{
    GLOB_NativeId id;
    if (!indirect) {
        id.m_Kind = static_cast<uint16_t>(kind);
        if (kind == GLOB_TypeReal)
            std::memcpy(&id.m_Value, &real, sizeof real);
        else
            id.m_Value = static_cast<uint32_t>(integer);
    } else {
        ++m_LastNumber;
        iGLOB_MemScalarBody* body = MakeBody<iGLOB_MemScalarBody>(kind, true, id);
        if (kind == GLOB_TypeReal)
            body->m_Real = real;
        else if (kind == GLOB_TypeBoolean)
            body->m_Boolean = integer != 0;
        else
            body->m_Integer = integer;
    }
    out = GLOB_Object(this, id);
}

void GLOB_Memory_Impl::AddObjectRef(const GLOB_Object& object)
{
    iGLOB_MemoryObject::AddRef(object.GetNativeId());
}

void GLOB_Memory_Impl::ReleaseObjectRef(const GLOB_Object& object)
{
    iGLOB_MemoryObject::ReleaseId(object.GetNativeId());
}

void GLOB_Memory_Impl::Close()
{
    m_Open = false;
}

bool GLOB_Memory_Impl::CreateForFile(const GFIL_FileSpec&, const std::string& header, int32_t flags)
{
    return Create(header, flags);
}

bool GLOB_Memory_Impl::Create(const std::string& header, int32_t flags)
{
    SetHeader(header);
    m_Open = true;
    m_HasFile = true;
    m_ReadOnly = (flags & 2) == 0;
    return true;
}

int32_t GLOB_Memory_Impl::GetPermissions()
{
    return 0;
}

GLOB_ImplementationType GLOB_Memory_Impl::GetImplementationType()
{
    return GLOB_ImplMemory;
}

void GLOB_Memory_Impl::GetInfoDict(GLOB_Object& out)
{
    out = GLOB_Object(this, m_Info.Id());
}

void GLOB_Memory_Impl::SetInfoString(const std::string& key, const std::string& value)
{
    GLOB_Object text;
    NewString(text, value, false);
    DictPut(GLOB_Object(this, m_Info.Id()), key, text);
}

void GLOB_Memory_Impl::SetTrapped(const std::string& value)
{
    GLOB_Object info(this, m_Info.Id());
    if (value.empty()) {
        DictRemove(info, GLOB_KeyTrapped);
        return;
    }
    GLOB_Object name;
    NewName(name, value, false);
    DictPut(info, GLOB_KeyTrapped, name);
}

void GLOB_Memory_Impl::GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object)
{
    const GLOB_NativeId& id = object.GetNativeId();
    if (id.m_Flags & iGLOB_MemIndirect) {
        const iGLOB_MemBody* body = iGLOB_MemoryObject::Body(id);
        out = GLOB_ObjectId(body->m_Number, body->m_Generation);
    } else {
        out = GLOB_ObjectId();
    }
}

void GLOB_Memory_Impl::Open(const GFIL_FileSpec&, int32_t, const std::string&)
{
    m_Open = true;
}

void GLOB_Memory_Impl::GetRoot(GLOB_Object& out)
{
    out = GLOB_Object(this, m_Catalog.Id());
}

void GLOB_Memory_Impl::Save(int32_t, int32_t)
{
    Refuse("Save() method is not supported for memory documents", __LINE__);
}

void GLOB_Memory_Impl::SaveAs(const GFIL_FileSpec&, int32_t)
{
    Refuse("SaveAs() method is not supported for memory documents", __LINE__);
}

void GLOB_Memory_Impl::SetDocSecurity(const std::string&, const std::string&, int32_t, const std::string&)
{
    Refuse("SetDocSecurity() method is not supported for memory documents", __LINE__);
}

void GLOB_Memory_Impl::NewNull(GLOB_Object& out)
{
    MakeScalar(out, GLOB_TypeNull, false, 0, 0.0);
}

void GLOB_Memory_Impl::NewMark(GLOB_Object& out)
{
    MakeScalar(out, GLOB_TypeMark, false, 0, 0.0);
}

void GLOB_Memory_Impl::NewInteger(GLOB_Object& out, int32_t value, bool indirect)
{
    MakeScalar(out, GLOB_TypeInteger, indirect, value, 0.0);
}

void GLOB_Memory_Impl::NewBoolean(GLOB_Object& out, bool value, bool indirect)
{
    MakeScalar(out, GLOB_TypeBoolean, indirect, value ? 1 : 0, 0.0);
}

void GLOB_Memory_Impl::NewReal(GLOB_Object& out, double value, bool indirect)
{
    MakeScalar(out, GLOB_TypeReal, indirect, 0, value);
}

void GLOB_Memory_Impl::NewName(GLOB_Object& out, const std::string& name, bool indirect)
{
    GLOB_NativeId id;
    if (indirect)
        ++m_LastNumber;
    MakeBody<iGLOB_MemTextBody>(GLOB_TypeName, indirect, id)->m_Text = name;
    out = GLOB_Object(this, id);
}

void GLOB_Memory_Impl::NewString(GLOB_Object& out, const std::string& bytes, bool indirect)
{
    GLOB_NativeId id;
    if (indirect)
        ++m_LastNumber;
    MakeBody<iGLOB_MemTextBody>(GLOB_TypeString, indirect, id)->m_Text = bytes;
    out = GLOB_Object(this, id);
}

void GLOB_Memory_Impl::NewArray(GLOB_Object& out, int32_t sizeHint, bool indirect)
{
    GLOB_NativeId id;
    if (indirect)
        ++m_LastNumber;
    MakeBody<iGLOB_MemArray>(GLOB_TypeArray, indirect, id, sizeHint);
    out = GLOB_Object(this, id);
}

void GLOB_Memory_Impl::NewDict(GLOB_Object& out, int32_t sizeHint, bool indirect)
{
    GLOB_NativeId id;
    if (indirect)
        ++m_LastNumber;
    MakeBody<iGLOB_MemDict>(GLOB_TypeDict, indirect, id, sizeHint);
    out = GLOB_Object(this, id);
}

bool GLOB_Memory_Impl::IsIndirect(const GLOB_Object& object)
{
    return (object.GetNativeId().m_Flags & iGLOB_MemIndirect) != 0;
}

GLOB_ObjectType GLOB_Memory_Impl::GetType(const GLOB_Object& object)
{
    return static_cast<GLOB_ObjectType>(object.GetNativeId().m_Kind);
}

int32_t GLOB_Memory_Impl::IntegerValue(const GLOB_Object& object)
{
    return iGLOB_MemoryObject::IntegerOf(object.GetNativeId());
}

bool GLOB_Memory_Impl::BooleanValue(const GLOB_Object& object)
{
    return iGLOB_MemoryObject::BooleanOf(object.GetNativeId());
}

double GLOB_Memory_Impl::RealValue(const GLOB_Object& object)
{
    const GLOB_NativeId& id = object.GetNativeId();
    if (id.m_Kind != GLOB_TypeInteger && id.m_Kind != GLOB_TypeReal)
        RefuseKind("Unexpected non-numeric type: ", id.m_Kind, __LINE__);
    return iGLOB_MemoryObject::RealOf(id);
}

void GLOB_Memory_Impl::NameValue(std::string& out, const GLOB_Object& object)
{
    const GLOB_NativeId& id = object.GetNativeId();
    if (id.m_Kind != GLOB_TypeName && id.m_Kind != GLOB_TypeString)
        RefuseKind("Unexpected object type: ", id.m_Kind, __LINE__);
    out = static_cast<const iGLOB_MemTextBody*>(iGLOB_MemoryObject::Body(id))->m_Text;
}

void GLOB_Memory_Impl::StringValue(std::string& out, const GLOB_Object& object)
{
    NameValue(out, object);
}

iGLOB_MemDict* GLOB_Memory_Impl::DictOf(const GLOB_Object& dict) const
{
    const GLOB_NativeId& id = dict.GetNativeId();
    if (id.m_Kind == GLOB_TypeDict)
        return static_cast<iGLOB_MemDict*>(iGLOB_MemoryObject::Body(id));
    if (id.m_Kind == GLOB_TypeStream) {
        const GLOB_NativeId& inner = static_cast<iGLOB_MemoryStream*>(iGLOB_MemoryObject::Body(id))->m_Dict.Id();
        return static_cast<iGLOB_MemDict*>(iGLOB_MemoryObject::Body(inner));
    }
    RefuseKind("Unexpected object type: ", id.m_Kind, __LINE__);
}

iGLOB_MemArray* GLOB_Memory_Impl::ArrayOf(const GLOB_Object& array) const
{
    const GLOB_NativeId& id = array.GetNativeId();
    if (id.m_Kind != GLOB_TypeArray)
        RefuseKind("Unexpected object type: ", id.m_Kind, __LINE__);
    return static_cast<iGLOB_MemArray*>(iGLOB_MemoryObject::Body(id));
}

void GLOB_Memory_Impl::CheckValue(const GLOB_Object& value) const
{
    // A stored value must be one of this document's objects: an id of another
    // back end means nothing here.
    GLIB_ASSERT(value.GetImpl() == this);
}

void GLOB_Memory_Impl::DictGet(GLOB_Object& out, const GLOB_Object& dict, const std::string& key)
{
    const GLOB_NativeId* value = DictOf(dict)->Get(key);
    if (value)
        out = GLOB_Object(this, *value);
    else
        out = GLOB_Object();
}

void GLOB_Memory_Impl::ArrayGet(GLOB_Object& out, const GLOB_Object& array, int32_t index)
{
    const iGLOB_MemArray* body = ArrayOf(array);
    if (index < 0 || static_cast<uint32_t>(index) >= body->Length())
        RefuseKind("Array index out of range: ", index, __LINE__);
    out = GLOB_Object(this, body->Get(static_cast<uint32_t>(index)));
}

void GLOB_Memory_Impl::ArrayInsert(const GLOB_Object& array, int32_t index, const GLOB_Object& value)
{
    CheckValue(value);
    ArrayOf(array)->Insert(static_cast<uint32_t>(index), value.GetNativeId());
}

int32_t GLOB_Memory_Impl::ArrayLength(const GLOB_Object& array)
{
    return static_cast<int32_t>(ArrayOf(array)->Length());
}

void GLOB_Memory_Impl::DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    CheckValue(value);
    DictOf(dict)->Put(key, value.GetNativeId());
}

void GLOB_Memory_Impl::ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value)
{
    CheckValue(value);
    ArrayOf(array)->Put(static_cast<uint32_t>(index), value.GetNativeId());
}

void GLOB_Memory_Impl::DictRemove(const GLOB_Object& dict, const std::string& key)
{
    DictOf(dict)->Remove(key);
}

void GLOB_Memory_Impl::ArrayRemove(const GLOB_Object& array, int32_t index)
{
    ArrayOf(array)->Remove(static_cast<uint32_t>(index));
}

bool GLOB_Memory_Impl::DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out)
{
    const GLOB_NativeId* value = DictOf(dict)->Get(key);
    if (!value)
        return false;
    out = GLOB_Object(this, *value);
    return true;
}

bool GLOB_Memory_Impl::DictKnown(const GLOB_Object& dict, const std::string& key)
{
    return DictOf(dict)->Find(key) >= 0;
}

int32_t GLOB_Memory_Impl::DictCountKeys(const GLOB_Object& dict)
{
    return static_cast<int32_t>(DictOf(dict)->Count());
}

void GLOB_Memory_Impl::DictGetKeys(const GLOB_Object& dict, std::vector<std::string>& out, bool unsorted)
{
    const iGLOB_MemDict* body = DictOf(dict);
    out.clear();
    out.reserve(body->Count());
    const std::string* key = nullptr;
    for (uint32_t i = 0; body->GetEntry(i, &key, nullptr); ++i)
        out.push_back(*key);
    if (!unsorted)
        std::sort(out.begin(), out.end(), KeyLess);
}

void GLOB_Memory_Impl::DictGetKeyValues(const GLOB_Object& dict, GLOB_KeyValueList& out, bool unsorted)
{
    const iGLOB_MemDict* body = DictOf(dict);
    out.clear();
    out.reserve(body->Count());
    const std::string* key = nullptr;
    const GLOB_NativeId* value = nullptr;
    for (uint32_t i = 0; body->GetEntry(i, &key, &value); ++i)
        out.emplace_back(*key, GLOB_Object(this, *value));
    if (!unsorted) {
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    }
}

void GLOB_Memory_Impl::DictGetValues(const GLOB_Object& dict, GLOB_ObjectVector& out)
{
    const iGLOB_MemDict* body = DictOf(dict);
    out.clear();
    out.reserve(body->Count());
    const GLOB_NativeId* value = nullptr;
    for (uint32_t i = 0; body->GetEntry(i, nullptr, &value); ++i)
        out.emplace_back(this, *value);
}

bool GLOB_Memory_Impl::IsSameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    // Objects of other back ends (or empty handles) go to the general test.
    if (a.GetImpl() != this || b.GetImpl() != this)
        return GLOB_Impl::IsSameObject(a, b);
    return iGLOB_MemoryObject::IsSame(a.GetNativeId(), b.GetNativeId());
}

GLOB_Doc GLOB_NewMemoryDoc()
{
    return GLOB_Doc(GLIB_NEW GLOB_Memory_Impl());
}

// ---- Stream objects ----

void GLOB_Memory_Impl::NewStream(GLOB_Object& out, const GLOB_StreamData& data, const GLOB_Object& dict)
{
    CheckValue(dict);
    ++m_LastNumber;
    // Reading the stream tells this document's observers.
    const iGLOB_Memory_StreamData stored(data, GetDispatcher());
    GLOB_NativeId id;
    iGLOB_MemoryStream* body = MakeBody<iGLOB_MemoryStream>(GLOB_TypeStream, true, id);
    body->m_Dict.Set(dict.GetNativeId());
    body->m_Data = stored;
    out = GLOB_Object(this, id);
}

namespace {

iGLOB_MemoryStream* StreamOf(const GLOB_Object& stream)
{
    const GLOB_NativeId& id = stream.GetNativeId();
    if (id.m_Kind != GLOB_TypeStream)
        RefuseKind("Unexpected object type: ", id.m_Kind, __LINE__);
    return static_cast<iGLOB_MemoryStream*>(iGLOB_MemoryObject::Body(id));
}

}  // namespace

void GLOB_Memory_Impl::GetStreamData(GLOB_StreamData& out, const GLOB_Object& stream)
{
    out = StreamOf(stream)->m_Data;
}

void GLOB_Memory_Impl::GetStreamDict(GLOB_Object& out, const GLOB_Object& stream)
{
    out = GLOB_Object(this, StreamOf(stream)->m_Dict.Id());
}

int32_t GLOB_Memory_Impl::GetStreamPosition(const GLOB_Object& stream)
{
    StreamOf(stream);
    return 0;
}

int32_t GLOB_Memory_Impl::GetStreamLength(const GLOB_Object& stream)
{
    return static_cast<int32_t>(StreamOf(stream)->m_Data.GetRawLength());
}
