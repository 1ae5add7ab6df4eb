#include "COSF/COSF_PDFL_Impl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Names.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "PDFL/PDFL_HostTables.h"
#include "PDFL/PDFL_PDCalls5.h"

namespace
{

constexpr const char* kClassName = "COSF_PDFL_Impl";

// Host kind codes 0..8 and the object kinds they stand for.
constexpr GLOB_ObjectType kKindOfHostCode[] = {
    GLOB_TypeNull,  GLOB_TypeInteger, GLOB_TypeReal,  GLOB_TypeBoolean, GLOB_TypeName,
    GLOB_TypeString, GLOB_TypeDict,   GLOB_TypeArray, GLOB_TypeStream,
};

HOST_Word Indirect(bool indirect)
{
    return indirect ? 1 : 0;
}

HOST_Atom AtomOf(const std::string& text)
{
    // Host entry, core 5: the atom of a text.
    return PDFL_CorCall5(text.c_str());
}

std::string TextOfAtom(HOST_Atom atom)
{
    // Host entry, core 7: the text of an atom.
    const char* text = PDFL_CorCall7(atom);
    return text ? std::string(text) : std::string();
}

// What an enumeration callback appends to.
struct KeyList
{
    std::vector<std::string>* out;
};
struct KeyValueList
{
    COSF_PDFL_Impl* impl;
    GLOB_KeyValueList* out;
};
struct ValueList
{
    COSF_PDFL_Impl* impl;
    GLOB_ObjectVector* out;
};

std::string KeyText(HOST_CosObj key)
{
    // Host entry, object 19: name value as an atom.
    return TextOfAtom(PDFL_CosCall19(key));
}

}  // namespace

HOST_Fixed COSF_RealToFixed(double value)
{
    double scaled = value * 65536.0;
    scaled = value > 0 ? scaled + 0.5 : scaled - 0.5;
    scaled = std::trunc(scaled);
    // Out of the fixed range: the nearest end of it.
    if (!(scaled < 2147483647.0))
        return value != value ? 0 : 2147483647;
    if (scaled < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<HOST_Fixed>(scaled);
}

bool COSF_HostCarriesDoubles() { return gPDFL_HostTables.cosVersion >= 0x70000; }

COSF_PDFL_Impl::COSF_PDFL_Impl() = default;

void COSF_PDFL_Impl::Wrap(HOST_CosDoc cosDoc, HOST_PDDoc pdDoc)
{
    m_Owned = false;
    m_PDDoc = pdDoc;
    // Host entry, page-level 78: the object-level document of a page-level document.
    m_CosDoc = pdDoc ? PDFL_PDCall78(pdDoc) : cosDoc;
    m_Open = true;
    m_ReadOnly = true;
    // Host entry, page-level 74: the page-level document's flags.
    m_HasFile = pdDoc ? (PDFL_PDCall74(pdDoc) & HOST_kPDDocNeedsSave) == 0 : true;
}

COSF_PDFL_Impl::~COSF_PDFL_Impl()
{
    try {
        Close();
    } catch (const GLIB_Exception& e) {
        GLIB_OStringStream text;
        text << "Closing the host document failed: ";
        GLIB_WriteException(text, e);
        GLIB_LogMessage(2, text.str().c_str(), kClassName, __LINE__);
    } catch (...) {
        GLIB_LogMessage(2, "Closing the host document failed", kClassName, __LINE__);
    }
}

GLOB_Object COSF_PDFL_Impl::MakeHandle(PDFL_CosObj obj)
{
    GLOB_NativeId id;
    id.m_Value = obj.a;
    id.m_Second = obj.b;
    return GLOB_Object(this, id);
}

PDFL_CosObj COSF_GetCosObj(const GLOB_Object& object)
{
    const GLOB_NativeId& id = object.GetNativeId();
    PDFL_CosObj obj;
    obj.a = static_cast<std::uint32_t>(id.m_Value);
    obj.b = id.m_Second;
    return obj;
}

PDFL_CosObj COSF_PDFL_Impl::ValueOf(const GLOB_Object& value) const
{
    if (value.IsEmpty())
        return PDFL_CosObj{};
    // An id of another back end means nothing to the host (it could even name
    // an unrelated host object): values are copied in before they are stored.
    GLIB_ASSERT(value.GetImpl() == this);
    return COSF_GetCosObj(value);
}

PDFL_CosObj COSF_PDFL_Impl::DictionaryOf(const GLOB_Object& object)
{
    PDFL_CosObj obj = COSF_GetCosObj(object);
    // Host entry, object 2: the object's type.
    // Host entry, object 31: stream's dictionary.
    if (PDFL_CosCall2(obj) == HOST_kCosStream)
        return PDFL_CosCall31(obj);
    return obj;
}

// ---- document-level reads ----

int32_t COSF_PDFL_Impl::GetPermissions()
{
    if (!m_PDDoc)
        return 0;
    // Host entry, page-level 114: the permissions granted on the document.
    const HOST_Word granted = PDFL_PDCall114(m_PDDoc);
    int32_t refused = 0;
    if (!(granted & HOST_kPermOwner))
        refused |= COSF_RestrictSecurity;
    if (!(granted & HOST_kPermPrint))
        refused |= COSF_RestrictPrint;
    if (!(granted & HOST_kPermEdit))
        refused |= COSF_RestrictChange;
    if (!(granted & HOST_kPermCopy))
        refused |= COSF_RestrictCopy;
    if (!(granted & HOST_kPermEditNotes))
        refused |= COSF_RestrictAnnotations;
    return refused;
}

GLOB_ImplementationType COSF_PDFL_Impl::GetImplementationType()
{
    return GLOB_ImplAcrobat_500;
}

void COSF_PDFL_Impl::GetInfoDict(GLOB_Object& out)
{
    // Host entry, object 35: the document's information dictionary.
    out = MakeHandle(PDFL_CosCall35(m_CosDoc));
}

void COSF_PDFL_Impl::SetInfoString(const std::string& key, const std::string& value)
{
    // Host entry, page-level 105: sets a value of the information dictionary.
    PDFL_PDCall105(m_PDDoc, key.c_str(), value.data(), static_cast<std::int32_t>(value.size()));
}

void COSF_PDFL_Impl::SetTrapped(const std::string& value)
{
    SetInfoString(GLOB_KeyTrapped, value);
    GLOB_Object info;
    GetInfoDict(info);
    if (!value.empty()) {
        GLOB_Object name;
        NewName(name, value, false);
        DictPut(info, GLOB_KeyTrapped, name);
    } else if (DictKnown(info, GLOB_KeyTrapped)) {
        DictRemove(info, GLOB_KeyTrapped);
    }
}

void COSF_PDFL_Impl::GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object)
{
    const PDFL_CosObj obj = COSF_GetCosObj(object);
    // Host entry, object 3: is the object indirect.
    if (PDFL_CosCall3(obj)) {
        // Host entry, object 43: object number.
        out.m_Number = PDFL_CosCall43(obj);
        // Host entry, object 44: generation number.
        out.m_Generation = static_cast<int32_t>(static_cast<std::uint16_t>(PDFL_CosCall44(obj)));
    } else {
        out = GLOB_ObjectId();
    }
}

void COSF_PDFL_Impl::GetRoot(GLOB_Object& out)
{
    // Host entry, object 34: the document's catalog.
    out = MakeHandle(PDFL_CosCall34(m_CosDoc));
}

// ---- makers ----

void COSF_PDFL_Impl::NewNull(GLOB_Object& out)
{
    // Host entry, object 6: the null object.
    out = MakeHandle(PDFL_CosCall6());
}

void COSF_PDFL_Impl::NewInteger(GLOB_Object& out, int32_t value, bool indirect)
{
    // Host entry, object 7: new integer.
    out = MakeHandle(PDFL_CosCall7(m_CosDoc, Indirect(indirect), value));
}

void COSF_PDFL_Impl::NewBoolean(GLOB_Object& out, bool value, bool indirect)
{
    // Host entry, object 9: new boolean.
    out = MakeHandle(PDFL_CosCall9(m_CosDoc, Indirect(indirect), value ? 1 : 0));
}

void COSF_PDFL_Impl::NewReal(GLOB_Object& out, double value, bool indirect)
{
    // Host entry, object 62: new real, given as a double, where the host has
    // it; else object 8, in 16.16 fixed point, which keeps only 1/65536.
    if (COSF_HostCarriesDoubles())
        out = MakeHandle(PDFL_CosCall62(m_CosDoc, Indirect(indirect), value));
    else
        out = MakeHandle(PDFL_CosCall8(m_CosDoc, Indirect(indirect), COSF_RealToFixed(value)));
}

void COSF_PDFL_Impl::NewName(GLOB_Object& out, const std::string& name, bool indirect)
{
    // Host entry, object 10: new name, given as an atom.
    out = MakeHandle(PDFL_CosCall10(m_CosDoc, Indirect(indirect), AtomOf(name)));
}

void COSF_PDFL_Impl::NewString(GLOB_Object& out, const std::string& bytes, bool indirect)
{
    // Host entry, object 11: new string from bytes and a count.
    out = MakeHandle(
        PDFL_CosCall11(m_CosDoc, Indirect(indirect), bytes.data(), static_cast<HOST_Size>(bytes.size())));
}

void COSF_PDFL_Impl::NewArray(GLOB_Object& out, int32_t sizeHint, bool indirect)
{
    // Host entry, object 12: new array with a size hint.
    out = MakeHandle(PDFL_CosCall12(m_CosDoc, Indirect(indirect), static_cast<HOST_Size>(std::max(sizeHint, 0))));
}

void COSF_PDFL_Impl::NewDict(GLOB_Object& out, int32_t sizeHint, bool indirect)
{
    // Host entry, object 13: new dictionary with a size hint.
    out = MakeHandle(PDFL_CosCall13(m_CosDoc, Indirect(indirect), static_cast<HOST_Size>(std::max(sizeHint, 0))));
}

// ---- reading ----

bool COSF_PDFL_Impl::IsIndirect(const GLOB_Object& object)
{
    // Host entry, object 3: is the object indirect.
    return PDFL_CosCall3(COSF_GetCosObj(object)) != 0;
}

GLOB_ObjectType COSF_PDFL_Impl::GetType(const GLOB_Object& object)
{
    // Host entry, object 2: the object's type.
    const std::int32_t code = PDFL_CosCall2(COSF_GetCosObj(object));
    if (code < 0 || code > 8) {
        GLIB_OStringStream text;
        text << "Unrecognized PDFL CosType: " << code;
        GLIB_LogMessage(0, text.str().c_str(), kClassName, __LINE__);
        return GLOB_TypeNull;
    }
    return kKindOfHostCode[code];
}

int32_t COSF_PDFL_Impl::IntegerValue(const GLOB_Object& object)
{
    // Host entry, object 16: integer value.
    return PDFL_CosCall16(COSF_GetCosObj(object));
}

bool COSF_PDFL_Impl::BooleanValue(const GLOB_Object& object)
{
    // Host entry, object 18: boolean value.
    return PDFL_CosCall18(COSF_GetCosObj(object)) != 0;
}

double COSF_PDFL_Impl::RealValue(const GLOB_Object& object)
{
    // Host entry, object 61: real value as a double, where the host has it;
    // else object 17, in 16.16 fixed point. A font matrix of 0.001 in fixed
    // point reads 0.00100708, and glyphs drawn by it grow 0.7 %.
    if (COSF_HostCarriesDoubles())
        return PDFL_CosCall61(COSF_GetCosObj(object));
    return PDFL_CosCall17(COSF_GetCosObj(object)) * (1.0 / 65536.0);
}

void COSF_PDFL_Impl::NameValue(std::string& out, const GLOB_Object& object)
{
    // Host entry, object 19: name value as an atom.
    out = TextOfAtom(PDFL_CosCall19(COSF_GetCosObj(object)));
}

void COSF_PDFL_Impl::StringValue(std::string& out, const GLOB_Object& object)
{
    HOST_Size length = 0;
    // Host entry, object 20: string bytes and their count.
    const char* bytes = PDFL_CosCall20(COSF_GetCosObj(object), &length);
    if (bytes)
        out.assign(bytes, length);
    else
        out.clear();
}

// ---- containers ----

void COSF_PDFL_Impl::DictGet(GLOB_Object& out, const GLOB_Object& dict, const std::string& key)
{
    // Host entry, object 21: dictionary value of a key, the null object when the key is missing.
    out = MakeHandle(PDFL_CosCall21(COSF_GetCosObj(dict), AtomOf(key)));
}

void COSF_PDFL_Impl::ArrayGet(GLOB_Object& out, const GLOB_Object& array, int32_t index)
{
    // Host entry, object 25: array element.
    out = MakeHandle(PDFL_CosCall25(COSF_GetCosObj(array), index));
}

void COSF_PDFL_Impl::ArrayInsert(const GLOB_Object& array, int32_t index, const GLOB_Object& value)
{
    // Host entry, object 27: inserts an array element.
    PDFL_CosCall27(COSF_GetCosObj(array), index, ValueOf(value));
}

int32_t COSF_PDFL_Impl::ArrayLength(const GLOB_Object& array)
{
    // Host entry, object 29: array length.
    return PDFL_CosCall29(COSF_GetCosObj(array));
}

void COSF_PDFL_Impl::DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    // Host entry, object 22: puts a dictionary value.
    PDFL_CosCall22(COSF_GetCosObj(dict), AtomOf(key), ValueOf(value));
}

void COSF_PDFL_Impl::ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value)
{
    // Host entry, object 26: replaces (or appends) an array element.
    PDFL_CosCall26(COSF_GetCosObj(array), index, ValueOf(value));
}

void COSF_PDFL_Impl::DictRemove(const GLOB_Object& dict, const std::string& key)
{
    // Host entry, object 23: removes a dictionary key.
    PDFL_CosCall23(DictionaryOf(dict), AtomOf(key));
}

void COSF_PDFL_Impl::ArrayRemove(const GLOB_Object& array, int32_t index)
{
    // Host entry, object 52: removes the array element at an index.
    PDFL_CosCall52(COSF_GetCosObj(array), index);
}

bool COSF_PDFL_Impl::DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out)
{
    // Host entry, object 21: dictionary value of a key, the null object when the key is missing.
    const PDFL_CosObj value = PDFL_CosCall21(COSF_GetCosObj(dict), AtomOf(key));
    // Host entries, object 1: are the two objects the same; object 6: the null object.
    if (PDFL_CosCall1(value, PDFL_CosCall6()))
        return false;
    out = MakeHandle(value);
    return true;
}

bool COSF_PDFL_Impl::DictKnown(const GLOB_Object& dict, const std::string& key)
{
    // Host entry, object 24: is the dictionary key present.
    return PDFL_CosCall24(COSF_GetCosObj(dict), AtomOf(key)) != 0;
}

void COSF_PDFL_Impl::Enumerate(const GLOB_Object& dict, HOST_CosDictEnumProc proc, void* clientData)
{
    // Host entry, object 4: calls the procedure for each key and value of a dictionary.
    PDFL_CosCall4(DictionaryOf(dict), proc, clientData);
}

int32_t COSF_PDFL_Impl::DictCountKeys(const GLOB_Object& dict)
{
    int32_t count = 0;
    Enumerate(dict, &CountKeysEnumProc, &count);
    return count;
}

void COSF_PDFL_Impl::DictGetKeys(const GLOB_Object& dict, std::vector<std::string>& out, bool unsorted)
{
    out.clear();
    KeyList list{&out};
    Enumerate(dict, &GetKeysEnumProc, &list);
    if (!unsorted)
        std::sort(out.begin(), out.end());
}

void COSF_PDFL_Impl::DictGetKeyValues(const GLOB_Object& dict, GLOB_KeyValueList& out, bool unsorted)
{
    out.clear();
    KeyValueList list{this, &out};
    Enumerate(dict, &GetKeyValuesEnumProc, &list);
    if (!unsorted)
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
}

void COSF_PDFL_Impl::DictGetValues(const GLOB_Object& dict, GLOB_ObjectVector& out)
{
    out.clear();
    ValueList list{this, &out};
    Enumerate(dict, &GetValuesEnumProc, &list);
}

HOST_Bool COSF_PDFL_Impl::GetKeysEnumProc(HOST_CosObj key, HOST_CosObj, void* clientData)
{
    return PDFL_GuardHostCallback(kClassName, "GetKeysEnumProc", [&]() -> HOST_Bool {
        static_cast<KeyList*>(clientData)->out->push_back(KeyText(key));
        return 1;
    });
}

HOST_Bool COSF_PDFL_Impl::GetKeyValuesEnumProc(HOST_CosObj key, HOST_CosObj value, void* clientData)
{
    return PDFL_GuardHostCallback(kClassName, "GetKeyValuesEnumProc", [&]() -> HOST_Bool {
        auto* list = static_cast<KeyValueList*>(clientData);
        list->out->emplace_back(KeyText(key), list->impl->MakeHandle(value));
        return 1;
    });
}

HOST_Bool COSF_PDFL_Impl::GetValuesEnumProc(HOST_CosObj, HOST_CosObj value, void* clientData)
{
    return PDFL_GuardHostCallback(kClassName, "GetValuesEnumProc", [&]() -> HOST_Bool {
        auto* list = static_cast<ValueList*>(clientData);
        list->out->push_back(list->impl->MakeHandle(value));
        return 1;
    });
}

HOST_Bool COSF_PDFL_Impl::CountKeysEnumProc(HOST_CosObj, HOST_CosObj, void* clientData)
{
    return PDFL_GuardHostCallback(kClassName, "CountKeysEnumProc", [&]() -> HOST_Bool {
        ++*static_cast<int32_t*>(clientData);
        return 1;
    });
}

// ---- streams (the stream data slots are with the host stream classes) ----

void COSF_PDFL_Impl::GetStreamDict(GLOB_Object& out, const GLOB_Object& stream)
{
    // Host entry, object 31: stream's dictionary.
    out = MakeHandle(PDFL_CosCall31(COSF_GetCosObj(stream)));
}

int32_t COSF_PDFL_Impl::GetStreamPosition(const GLOB_Object& stream)
{
    // Host entry, object 33: offset of the stream's bytes in its file.
    return PDFL_CosCall33(COSF_GetCosObj(stream));
}

int32_t COSF_PDFL_Impl::GetStreamLength(const GLOB_Object& stream)
{
    // Host entry, object 30: stream's raw length.
    return PDFL_CosCall30(COSF_GetCosObj(stream));
}

bool COSF_PDFL_Impl::IsSameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.GetImpl() != this || b.GetImpl() != this)
        return GLOB_Impl::IsSameObject(a, b);
    // Host entry, object 1: are the two objects the same.
    return PDFL_CosCall1(COSF_GetCosObj(a), COSF_GetCosObj(b)) != 0;
}

// ---- factories and access ----

GLOB_Doc GLOB_WrapImpl(GLOB_Impl* impl)
{
    return GLOB_Doc(impl);
}

GLOB_Doc COSF_NewDoc()
{
    return GLOB_Doc(GLIB_NEW COSF_PDFL_Impl());
}

GLOB_Doc COSF_WrapCosDoc(HOST_CosDoc cosDoc)
{
    auto* impl = GLIB_NEW COSF_PDFL_Impl();
    GLOB_Doc doc(impl);
    impl->Wrap(cosDoc, nullptr);
    return doc;
}

GLOB_Doc COSF_WrapPDDoc(HOST_PDDoc pdDoc)
{
    auto* impl = GLIB_NEW COSF_PDFL_Impl();
    GLOB_Doc doc(impl);
    impl->Wrap(nullptr, pdDoc);
    return doc;
}

COSF_PDFL_Impl* COSF_GetImpl(const GLOB_Doc& doc)
{
    return static_cast<COSF_PDFL_Impl*>(doc.GetImpl());
}

HOST_CosDoc COSF_GetCosDoc(const GLOB_Doc& doc)
{
    return COSF_GetImpl(doc)->GetCosDoc();
}

GLOB_Object COSF_MakeObject(const GLOB_Doc& doc, PDFL_CosObj obj)
{
    COSF_PDFL_Impl* impl = COSF_GetImpl(doc);
    // Host entry, object 2: the object's type.
    const std::int32_t kind = PDFL_CosCall2(obj);
    // Host entry, object 3: is the object indirect.
    if (PDFL_CosCall3(obj) || kind == HOST_kCosArray || kind == HOST_kCosDict) {
        // Host entry, object 5: the document that holds the object.
        HOST_CosDoc holder = PDFL_CosCall5(obj);
        if (holder && holder != impl->GetCosDoc())
            throw GLIB_Exception(COSF_ErrForeignObject, "GLOB_Doc does not match PDFL_CosObj's document", kClassName,
                                 __LINE__);
    }
    return impl->MakeHandle(obj);
}
