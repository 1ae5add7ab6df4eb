#include "GLOB/GLOB_Doc.h"

#include <utility>
#include <vector>

#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_MessageDispatcher.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/stream/GLOB_StreamData.h"

GLOB_Doc::GLOB_Doc(GLOB_Impl* impl) : m_Impl(impl)
{
    if (m_Impl)
        ++m_Impl->m_RefCount;
}

GLOB_Doc::GLOB_Doc(const GLOB_Doc& other) : m_Impl(other.m_Impl)
{
    if (m_Impl)
        ++m_Impl->m_RefCount;
}

GLOB_Doc::GLOB_Doc(GLOB_Doc&& other) noexcept : m_Impl(other.m_Impl)
{
    other.m_Impl = nullptr;
}

GLOB_Doc& GLOB_Doc::operator=(const GLOB_Doc& other)
{
    if (this != &other && m_Impl != other.m_Impl) {
        GLOB_Impl* old = m_Impl;
        m_Impl = other.m_Impl;
        if (m_Impl)
            ++m_Impl->m_RefCount;
        if (old && --old->m_RefCount == 0)
            delete old;
    }
    return *this;
}

GLOB_Doc& GLOB_Doc::operator=(GLOB_Doc&& other) noexcept
{
    if (this != &other) {
        GLOB_Impl* old = m_Impl;
        m_Impl = other.m_Impl;
        other.m_Impl = nullptr;
        if (old && --old->m_RefCount == 0)
            delete old;
    }
    return *this;
}

GLOB_Doc::~GLOB_Doc()
{
    if (m_Impl && --m_Impl->m_RefCount == 0)
        delete m_Impl;
}

bool GLOB_Doc::Create(const std::string& header, int32_t flags)
{
    const bool result = m_Impl->Create(header, flags);
    OnOpen();
    return result;
}

bool GLOB_Doc::CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags)
{
    const bool result = m_Impl->CreateForFile(file, header, flags);
    OnOpen();
    return result;
}

void GLOB_Doc::Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password)
{
    m_Impl->Open(file, flags, password);
    OnOpen();
}

void GLOB_Doc::Close()
{
    OnClose();
    RemoveAllObservers();
    m_Impl->Close();
}

namespace {

bool HasPath(const GFIL_FileSpec& file)
{
    return file && file->HasPath();
}

}  // namespace

void GLOB_DeleteTempFile(const GFIL_FileSpec& file, const char* source)
{
    if (!HasPath(file) || !file->Exists())
        return;
    try {
        GFIL_FileStream stream(file);
        file->Delete();
    } catch (const GLIB_Exception& e) {
        GLIB_OStringStream text;
        text << "Failed to delete temporary file ";
        GFIL_WriteFileSpec(text, file);
        text << ": ";
        GLIB_WriteException(text, e);
        GLIB_LogMessage(2, text.str().c_str(), source, __LINE__);
    }
}

void GLOB_Doc::Save(int32_t version, int32_t fullSave)
{
    if (HasPath(m_Impl->GetFileSpec())) {
        m_Impl->Save(version, fullSave);
        return;
    }
    const GFIL_FileSpec temp = GFIL_GetTempFileSpec();
    try {
        m_Impl->SaveAs(temp, version);
    } catch (...) {
        // The file was made for this save only.
        GLOB_DeleteTempFile(temp, "GLOB_Doc");
        throw;
    }
    m_Impl->m_SavedToTemp = true;
}

void GLOB_Doc::SaveAs(const GFIL_FileSpec& file, int32_t version)
{
    if (!m_Impl->m_SavedToTemp) {
        m_Impl->SaveAs(file, version);
        return;
    }
    const GFIL_FileSpec temp = m_Impl->GetFileSpec();
    m_Impl->SaveAs(file, version);
    m_Impl->m_SavedToTemp = false;
    GLOB_DeleteTempFile(temp, "GLOB_Doc");
}

bool GLOB_Doc::CanSave() const
{
    return !m_Impl->m_SavedToTemp && HasPath(m_Impl->GetFileSpec());
}

GFIL_FileSpec GLOB_Doc::GetFileSysPath() const
{
    if (m_Impl->m_SavedToTemp)
        return GFIL_FileSpec();
    return m_Impl->GetFileSpec();
}

std::string GLOB_Doc::GetHeader() const
{
    return m_Impl->GetHeader();
}

GLOB_ImplementationType GLOB_Doc::GetImplementationType() const
{
    return m_Impl ? m_Impl->GetImplementationType() : GLOB_ImplNone;
}

const char* GLOB_Doc::GetImplementationName() const
{
    return m_Impl ? GLOB_GetImplementationTypeName(m_Impl->GetImplementationType()) : "NoImplementation";
}

GLOB_Object GLOB_Doc::GetInfoDict() const
{
    GLOB_Object out;
    m_Impl->GetInfoDict(out);
    return out;
}

GLOB_Object GLOB_Doc::GetRoot() const
{
    GLOB_Object out;
    m_Impl->GetRoot(out);
    return out;
}

void GLOB_Doc::AddObserver(GLIB_CallbackBase* callback) const
{
    m_Impl->AddCallback(callback);
}

void GLOB_Doc::RemoveObserver(GLIB_MessageTarget* target) const
{
    m_Impl->RemoveTarget(target);
}

void GLOB_Doc::RemoveAllObservers() const
{
    m_Impl->GetDispatcher().DetachAll();
}

GLOB_Object GLOB_Doc::NewNull() const
{
    GLOB_Object out;
    m_Impl->NewNull(out);
    return out;
}

GLOB_Object GLOB_Doc::NewMark() const
{
    GLOB_Object out;
    m_Impl->NewMark(out);
    return out;
}

GLOB_Object GLOB_Doc::NewInteger(int32_t value, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewInteger(out, value, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewBoolean(bool value, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewBoolean(out, value, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewReal(double value, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewReal(out, value, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewName(const std::string& name, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewName(out, name, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewString(const std::string& bytes, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewString(out, bytes, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewArray(int32_t sizeHint, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewArray(out, sizeHint, indirect);
    return out;
}

GLOB_Object GLOB_Doc::NewDict(int32_t sizeHint, bool indirect) const
{
    GLOB_Object out;
    m_Impl->NewDict(out, sizeHint, indirect);
    return out;
}

GLOB_Object GLOB_Doc::CopyObject(const GLOB_Object& source, bool deep) const
{
    GLOB_Object out;
    m_Impl->CopyObject(out, source, deep);
    return out;
}

GLOB_Object GLOB_Doc::CopyObjectWithMap(const GLOB_Object& source, const GLOB_CopyMap& map, bool deep) const
{
    GLOB_Object out;
    m_Impl->CopyObjectWithMap(out, source, map, deep);
    return out;
}

namespace {

// A value stored into a container of impl: copied in deeply when it belongs
// to another back end.
const GLOB_Object& Native(GLOB_Impl* impl, const GLOB_Object& value, GLOB_Object& scratch)
{
    if (value.GetImpl() == impl)
        return value;
    impl->CopyObject(scratch, value, true);
    return scratch;
}

uint32_t ChildFlags(uint32_t flags)
{
    if (flags & GLOB_IndirectNestedDicts)
        flags |= GLOB_IndirectDicts;
    if (flags & GLOB_IndirectNestedArrays)
        flags |= GLOB_IndirectArrays;
    return flags;
}

}  // namespace

namespace {

// The indirect containers on the way from the root to the object being
// rebuilt: a reference back to one of them is a cycle, which a rebuild
// without a map cannot end.
struct CosPathEntry {
    GLOB_Impl* m_Impl;
    GLOB_ObjectId m_Id;
};

GLOB_Object Rebuild(const GLOB_Doc& doc, const GLOB_Object& source, uint32_t flags, std::vector<CosPathEntry>& path)
{
    GLOB_Impl* impl = doc.GetImpl();
    GLOB_Impl* from = source.GetImpl();
    const int32_t kind = from ? from->GetType(source) : GLOB_TypeNull;
    GLOB_Object out;
    bool onPath = false;
    if ((kind == GLOB_TypeArray || kind == GLOB_TypeDict || kind == GLOB_TypeStream) && from->IsIndirect(source)) {
        GLOB_ObjectId id;
        from->GetObjectId(id, source);
        for (const CosPathEntry& entry : path) {
            if (entry.m_Impl == from && entry.m_Id == id) {
                GLIB_OStringStream text;
                text << "MakeCosObj: reference cycle through object " << id.m_Number << ' ' << id.m_Generation;
                GLIB_LogMessage(0, text.str().c_str(), "GLOB_Doc", __LINE__);
            }
        }
        path.push_back(CosPathEntry{from, id});
        onPath = true;
    }
    switch (kind) {
    case GLOB_TypeNull:
        impl->NewNull(out);
        break;
    case GLOB_TypeBoolean:
        impl->NewBoolean(out, from->BooleanValue(source), false);
        break;
    case GLOB_TypeInteger:
        impl->NewInteger(out, from->IntegerValue(source), false);
        break;
    case GLOB_TypeReal:
        impl->NewReal(out, from->RealValue(source), false);
        break;
    case GLOB_TypeName: {
        std::string text;
        from->NameValue(text, source);
        impl->NewName(out, text, false);
        break;
    }
    case GLOB_TypeString: {
        std::string text;
        from->StringValue(text, source);
        impl->NewString(out, text, false);
        break;
    }
    case GLOB_TypeArray: {
        const int32_t length = from->ArrayLength(source);
        impl->NewArray(out, length, (flags & GLOB_IndirectArrays) != 0);
        const uint32_t child = ChildFlags(flags);
        GLOB_Object element, scratch;
        for (int32_t i = 0; i < length; ++i) {
            from->ArrayGet(element, source, i);
            const GLOB_Object rebuilt = Rebuild(doc, element, child, path);
            impl->ArrayPut(out, i, Native(impl, rebuilt, scratch));
        }
        break;
    }
    case GLOB_TypeDict:
    case GLOB_TypeStream: {
        std::vector<std::string> keys;
        from->DictGetKeys(source, keys, true);
        // A stream's rebuilt dictionary only feeds NewStream, which makes a
        // dictionary of its own: it stays direct so that no unreachable
        // indirect object is left behind in the document.
        const bool indirect = kind == GLOB_TypeDict && (flags & GLOB_IndirectDicts) != 0;
        GLOB_Object dict;
        impl->NewDict(dict, static_cast<int32_t>(keys.size()), indirect);
        const uint32_t child = ChildFlags(flags);
        GLOB_Object value, scratch;
        for (const std::string& key : keys) {
            from->DictGet(value, source, key);
            const GLOB_Object rebuilt = Rebuild(doc, value, child, path);
            impl->DictPut(dict, key, Native(impl, rebuilt, scratch));
        }
        if (kind == GLOB_TypeStream)
            out = doc.NewStream(source.GetStreamData(), dict);
        else
            out = std::move(dict);
        break;
    }
    default: {
        GLIB_OStringStream text;
        text << "MakeCosObj: Unrecognized type: " << kind;
        GLIB_LogMessage(0, text.str().c_str(), "GLOB_Doc", __LINE__);
        break;
    }
    }
    if (onPath)
        path.pop_back();
    return out;
}

}  // namespace

GLOB_Object GLOB_Doc::MakeCosObj(const GLOB_Object& source, uint32_t flags) const
{
    std::vector<CosPathEntry> path;
    return Rebuild(*this, source, flags, path);
}
