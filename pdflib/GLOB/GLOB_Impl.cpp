#include "GLOB/GLOB_Impl.h"

#include "GLOB/stream/GLOB_StreamData.h"

#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

struct ImplementationName {
    int32_t m_Code;
    const char* m_Name;
};

const ImplementationName kImplementationNames[] = {
    {0, "VaxoLumbra"},  {1, "PDFL_100"},    {2, "PDFL_400"},    {3, "PDFL_500"},
    {6, "Acrobat_400"}, {7, "Acrobat_500"}, {8, "Acrobat_600"}, {9, "Memory"},
};

bool WithinTolerance(double a, double b)
{
    const double d = a - b;
    return d >= -GLOB_RealTolerance && d <= GLOB_RealTolerance;
}

[[noreturn]] void RefuseStreams(int line)
{
    GLIB_LogMessage(0, "Stream objects are not supported by this back end", "GLOB_Impl", line);
    throw GLIB_FatalException(L"Stream objects are not supported by this back end");  // not reached
}

}  // namespace

const char* GLOB_GetImplementationTypeName(int32_t type)
{
    for (const ImplementationName& entry : kImplementationNames) {
        if (entry.m_Code == type)
            return entry.m_Name;
    }
    return "NoImplementation";
}

GLOB_Impl::GLOB_Impl() = default;

GLOB_Impl::~GLOB_Impl()
{
    // A document saved to a temporary file takes the file with it.
    if (m_SavedToTemp)
        GLOB_DeleteTempFile(m_File, "GLOB_Impl");
}

void GLOB_Impl::AddObjectRef(const GLOB_Object&) {}

void GLOB_Impl::ReleaseObjectRef(const GLOB_Object&) {}

void GLOB_Impl::NewMark(GLOB_Object& out)
{
    out = GLOB_NewDefaultDocMark();
}

void GLOB_Impl::NewStream(GLOB_Object&, const GLOB_StreamData&, const GLOB_Object&)
{
    RefuseStreams(__LINE__);
}

void GLOB_Impl::GetStreamData(GLOB_StreamData&, const GLOB_Object&)
{
    RefuseStreams(__LINE__);
}

void GLOB_Impl::GetStreamDict(GLOB_Object&, const GLOB_Object&)
{
    RefuseStreams(__LINE__);
}

int32_t GLOB_Impl::GetStreamPosition(const GLOB_Object&)
{
    RefuseStreams(__LINE__);
}

int32_t GLOB_Impl::GetStreamLength(const GLOB_Object&)
{
    RefuseStreams(__LINE__);
}

bool GLOB_Impl::CanTagObjects()
{
    return false;
}

void GLOB_Impl::TagObject(const GLOB_ObjectId&, int32_t) {}

void GLOB_Impl::ClearObjectTags(int32_t) {}

void GLOB_Impl::SetHeader(const std::string& header)
{
    size_t end = header.find('\r');
    if (end == std::string::npos)
        end = header.find('\n');
    m_Header.assign(header, 0, end);
}

bool GLOB_Impl::IsValidHeader(const std::string& header)
{
    if (header.size() < 2 || header[0] != '%' || header[1] == '!')
        return false;
    const size_t dash = header.find('-');
    if (dash == std::string::npos)
        return false;
    size_t end = header.find('\r');
    if (end == std::string::npos)
        end = header.find('\n');
    return end == std::string::npos || dash < end;
}

bool GLOB_Impl::IsSameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    GLOB_Impl* ia = a.GetImpl();
    GLOB_Impl* ib = b.GetImpl();
    const bool aIndirect = ia && ia->IsIndirect(a);
    const bool bIndirect = ib && ib->IsIndirect(b);
    if (aIndirect != bIndirect)
        return false;
    const int32_t ka = ia ? ia->GetType(a) : GLOB_TypeNull;
    const int32_t kb = ib ? ib->GetType(b) : GLOB_TypeNull;
    if (aIndirect) {
        if (ka != kb)
            return false;
        GLOB_ObjectId idA, idB;
        ia->GetObjectId(idA, a);
        ib->GetObjectId(idB, b);
        return idA == idB;
    }
    if (ka == kb) {
        switch (ka) {
        case GLOB_TypeNull:
        case GLOB_TypeMark:
            return true;
        case GLOB_TypeBoolean:
            return ia->BooleanValue(a) == ib->BooleanValue(b);
        case GLOB_TypeInteger:
            return ia->IntegerValue(a) == ib->IntegerValue(b);
        case GLOB_TypeReal:
            return WithinTolerance(ia->RealValue(a), ib->RealValue(b));
        case GLOB_TypeName: {
            std::string na, nb;
            ia->NameValue(na, a);
            ib->NameValue(nb, b);
            return na == nb;
        }
        case GLOB_TypeString: {
            std::string sa, sb;
            ia->StringValue(sa, a);
            ib->StringValue(sb, b);
            return sa == sb;
        }
        case GLOB_TypeArray:
        case GLOB_TypeDict: {
            const GLOB_NativeId& x = a.GetNativeId();
            const GLOB_NativeId& y = b.GetNativeId();
            return ia == ib && x.m_Value == y.m_Value && x.m_Second == y.m_Second && x.m_Kind == y.m_Kind &&
                   x.m_Flags == y.m_Flags;
        }
        default: {
            GLIB_OStringStream text;
            text << "Unsupported direct object type: " << ka;
            GLIB_LogMessage(0, text.str().c_str(), "GLOB_Impl", __LINE__);
            return false;
        }
        }
    }
    if ((ka == GLOB_TypeInteger && kb == GLOB_TypeReal) || (ka == GLOB_TypeReal && kb == GLOB_TypeInteger))
        return WithinTolerance(ia->RealValue(a), ib->RealValue(b));
    return false;
}

void GLOB_Impl::CopyObject(GLOB_Object& out, const GLOB_Object& source, bool deep)
{
    GLOB_CopyMapHolder map;
    GLOB_Impl* sourceImpl = source.GetImpl() ? source.GetImpl() : GLOB_GetDefaultDoc().GetImpl();
    Copy(out, source, map, sourceImpl == this ? deep : true);
}

void GLOB_Impl::CopyObjectWithMap(GLOB_Object& out, const GLOB_Object& source, const GLOB_CopyMap& map, bool deep)
{
    // The caller's map is read, never changed.
    GLOB_CopyMapHolder holder(GLIB_NEW GLOB_CopyMap(map));
    GLOB_Impl* sourceImpl = source.GetImpl() ? source.GetImpl() : GLOB_GetDefaultDoc().GetImpl();
    Copy(out, source, holder, sourceImpl == this ? deep : true);
}

namespace {

// Stores a copied element or entry, copying it in deeply first when it
// belongs to another back end.
GLOB_Object& IntoBackEnd(GLOB_Impl* impl, GLOB_Object& copy, GLOB_Object& scratch)
{
    if (copy.GetImpl() == impl)
        return copy;
    impl->CopyObject(scratch, copy, true);
    return scratch;
}

void Remember(GLOB_CopyMapHolder& map, const GLOB_ObjectId& id, const GLOB_Object& copy)
{
    if (!map)
        map.reset(GLIB_NEW GLOB_CopyMap());
    (*map)[id] = copy;
}

}  // namespace

void GLOB_Impl::Copy(GLOB_Object& out, const GLOB_Object& source, GLOB_CopyMapHolder& map, bool deep)
{
    GLOB_Impl* from = source.GetImpl();
    bool indirect = false;
    GLOB_ObjectId id;
    if (from && from->IsIndirect(source)) {
        if (!deep) {
            out = source;
            return;
        }
        from->GetObjectId(id, source);
        if (map) {
            auto found = map->find(id);
            if (found != map->end()) {
                out = found->second;
                return;
            }
        }
        indirect = true;
    }

    const int32_t kind = from ? from->GetType(source) : GLOB_TypeNull;
    GLOB_Object result;
    switch (kind) {
    case GLOB_TypeNull:
        NewNull(result);
        break;
    case GLOB_TypeMark:
        NewMark(result);
        break;
    case GLOB_TypeBoolean:
        NewBoolean(result, from->BooleanValue(source), indirect);
        break;
    case GLOB_TypeInteger:
        NewInteger(result, from->IntegerValue(source), indirect);
        break;
    case GLOB_TypeReal:
        NewReal(result, from->RealValue(source), indirect);
        break;
    case GLOB_TypeName: {
        std::string text;
        from->NameValue(text, source);
        NewName(result, text, indirect);
        break;
    }
    case GLOB_TypeString: {
        std::string text;
        from->StringValue(text, source);
        NewString(result, text, indirect);
        break;
    }
    case GLOB_TypeArray: {
        const int32_t length = from->ArrayLength(source);
        NewArray(result, length, indirect);
        if (indirect)
            Remember(map, id, result);
        GLOB_Object element, copy, scratch;
        for (int32_t i = 0; i < length; ++i) {
            from->ArrayGet(element, source, i);
            Copy(copy, element, map, deep);
            ArrayPut(result, i, IntoBackEnd(this, copy, scratch));
        }
        out = std::move(result);
        return;
    }
    case GLOB_TypeDict: {
        GLOB_KeyValueList entries;
        from->DictGetKeyValues(source, entries, true);
        NewDict(result, static_cast<int32_t>(entries.size()), indirect);
        if (indirect)
            Remember(map, id, result);
        GLOB_Object copy, scratch;
        for (const auto& entry : entries) {
            Copy(copy, entry.second, map, deep);
            DictPut(result, entry.first, IntoBackEnd(this, copy, scratch));
        }
        out = std::move(result);
        return;
    }
    case GLOB_TypeStream:
        CopyStream(result, source, map, deep);
        break;
    default:
        GLIB_LogMessage(3, "GLOB_Impl::Copy encountered unknown Object type", "GLOB_Impl", __LINE__);
        NewNull(result);
        break;
    }
    if (indirect)
        Remember(map, id, result);
    out = std::move(result);
}

// A stream copies as a new direct dictionary filled from the source's stream
// dictionary (every entry, as for Dict) and NewStream of this back end with the
// source's stream data. The new stream is made with the entries that describe
// its data and remembered before the other entries are copied, so that entries
// leading back to the stream (a form's resources naming the form) meet the
// copy instead of copying the stream again.
void GLOB_Impl::CopyStream(GLOB_Object& out, const GLOB_Object& source, GLOB_CopyMapHolder& map, bool deep)
{
    GLOB_Impl* from = source.GetImpl();
    GLOB_Object sourceDict;
    from->GetStreamDict(sourceDict, source);
    GLOB_Object dict;
    NewDict(dict, 0, false);
    GLOB_KeyValueList entries;
    from->DictGetKeyValues(sourceDict, entries, true);
    auto describesData = [](const std::string& key) {
        return key == GLOB_KeyFilter || key == GLOB_KeyDecodeParms || key == GLOB_KeyLength;
    };
    // The other entries hold a Null until the stream exists: they keep their order.
    GLOB_Object copy, scratch, placeholder;
    NewNull(placeholder);
    // An entry describing the data that leads back to the stream itself (its
    // parameters naming it) meets a Null: the stream cannot exist before them.
    const bool remembered = deep && from->IsIndirect(source);
    GLOB_ObjectId id;
    if (remembered) {
        from->GetObjectId(id, source);
        Remember(map, id, placeholder);
    }
    for (const auto& entry : entries) {
        if (!describesData(entry.first)) {
            DictPut(dict, entry.first, placeholder);
            continue;
        }
        Copy(copy, entry.second, map, deep);
        DictPut(dict, entry.first, IntoBackEnd(this, copy, scratch));
    }
    GLOB_StreamData data;
    from->GetStreamData(data, source);
    GLOB_Object made;
    NewStream(made, data, dict);
    if (remembered)
        Remember(map, id, made);
    GLOB_Object madeDict;
    GetStreamDict(madeDict, made);
    for (const auto& entry : entries) {
        if (describesData(entry.first))
            continue;
        Copy(copy, entry.second, map, deep);
        DictPut(madeDict, entry.first, IntoBackEnd(this, copy, scratch));
    }
    out = std::move(made);
}
