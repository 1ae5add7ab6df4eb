#include "GLOB/GLOB_Object.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <ostream>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/writer/GLOB_NumberText.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const char kSource[] = "GLOB_Object";

[[noreturn]] void ThrowMissing(const std::string& key, int line)
{
    GLIB_OStringStream text;
    text << "Unable to find " << key;
    throw GLIB_Exception(1151008, text.str().c_str(), kSource, line);
}

[[noreturn]] void ThrowKind(const std::string& key, const char* phrase, const GLOB_Object& found, int line)
{
    GLIB_OStringStream text;
    text << "Expecting " << key << phrase << GLOB_GetTypeName(found.GetType());
    throw GLIB_Exception(1151007, text.str().c_str(), kSource, line);
}

bool WithinTolerance(double a, double b)
{
    const double d = a - b;
    return d >= -GLOB_RealTolerance && d <= GLOB_RealTolerance;
}

}  // namespace

GLOB_ObjectType GLOB_Object::GetType() const
{
    return m_Impl ? m_Impl->GetType(*this) : GLOB_TypeNull;
}

bool GLOB_Object::IsContainer() const
{
    const GLOB_ObjectType kind = GetType();
    return kind == GLOB_TypeArray || kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

GLOB_Doc GLOB_Object::GetDoc() const
{
    return m_Impl ? GLOB_Doc(m_Impl) : GLOB_GetDefaultDoc();
}

bool GLOB_Object::HasType(const std::string& type) const
{
    if (!m_Impl)
        return false;
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, GLOB_KeyType, entry) || entry.GetType() != GLOB_TypeName)
        return false;
    return entry.GetNameValue() == type;
}

bool GLOB_Object::HasSubtype(const std::string& subtype) const
{
    if (!m_Impl)
        return false;
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, GLOB_KeySubtype, entry) || entry.GetType() != GLOB_TypeName)
        return false;
    return entry.GetNameValue() == subtype;
}

bool GLOB_Object::HasTypeAndSubtype(const std::string& type, const std::string& subtype) const
{
    return HasType(type) && (subtype.empty() || HasSubtype(subtype));
}

GLOB_Object GLOB_Object::Get(const std::string& key) const
{
    GLOB_Object out;
    m_Impl->DictGet(out, *this, key);
    return out;
}

GLOB_Object GLOB_Object::GetAt(int32_t index) const
{
    GLOB_Object out;
    m_Impl->ArrayGet(out, *this, index);
    return out;
}

std::string GLOB_Object::GetNameValue() const
{
    std::string out;
    m_Impl->NameValue(out, *this);
    return out;
}

std::string GLOB_Object::GetText() const
{
    std::string out;
    m_Impl->StringValue(out, *this);
    return out;
}

void GLOB_Object::PutBoolean(const std::string& key, bool value, bool indirect) const
{
    GLOB_Object made;
    m_Impl->NewBoolean(made, value, indirect);
    m_Impl->DictPut(*this, key, made);
}

void GLOB_Object::PutInteger(const std::string& key, int32_t value, bool indirect) const
{
    GLOB_Object made;
    m_Impl->NewInteger(made, value, indirect);
    m_Impl->DictPut(*this, key, made);
}

void GLOB_Object::PutReal(const std::string& key, double value, bool indirect) const
{
    GLOB_Object made;
    m_Impl->NewReal(made, value, indirect);
    m_Impl->DictPut(*this, key, made);
}

void GLOB_Object::PutText(const std::string& key, const std::string& value, bool indirect) const
{
    GLOB_Object made;
    m_Impl->NewString(made, value, indirect);
    m_Impl->DictPut(*this, key, made);
}

void GLOB_Object::PutCopied(const std::string& key, const GLOB_Object& value) const
{
    if (value.m_Impl == m_Impl) {
        m_Impl->DictPut(*this, key, value);
        return;
    }
    GLOB_Object copy;
    m_Impl->CopyObject(copy, value, true);
    m_Impl->DictPut(*this, key, copy);
}

bool GLOB_Object::GetRequiredBoolean(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeBoolean)
        ThrowKind(key, " to be a boolean, found a ", entry, __LINE__);
    return entry.m_Impl->BooleanValue(entry);
}

bool GLOB_Object::GetBoolean(const std::string& key, bool defaultValue) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeBoolean)
        ThrowKind(key, " to be a boolean, found a ", entry, __LINE__);
    return entry.m_Impl->BooleanValue(entry);
}

int32_t GLOB_Object::GetRequiredInteger(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeInteger)
        ThrowKind(key, " to be a Integer, found a ", entry, __LINE__);
    return entry.m_Impl->IntegerValue(entry);
}

int32_t GLOB_Object::GetInteger(const std::string& key, int32_t defaultValue) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeInteger)
        ThrowKind(key, " to be an integer, found a ", entry, __LINE__);
    return entry.m_Impl->IntegerValue(entry);
}

std::string GLOB_Object::GetRequiredName(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeName)
        ThrowKind(key, " to be a Name, found a ", entry, __LINE__);
    return entry.GetNameValue();
}

std::string GLOB_Object::GetName(const std::string& key, const std::string& defaultValue) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeName)
        ThrowKind(key, " to be a name, found a ", entry, __LINE__);
    return entry.GetNameValue();
}

namespace {

// Integer converted, anything else numeric read as a real.
double NumberOf(const GLOB_Object& entry, GLOB_ObjectType kind)
{
    if (kind == GLOB_TypeInteger)
        return static_cast<double>(entry.GetImpl()->IntegerValue(entry));
    return entry.GetImpl()->RealValue(entry);
}

}  // namespace

double GLOB_Object::GetRequiredNumber(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        ThrowMissing(key, __LINE__);
    const GLOB_ObjectType kind = entry.GetType();
    if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
        ThrowKind(key, " to be a Number, found a ", entry, __LINE__);
    return NumberOf(entry, kind);
}

double GLOB_Object::GetNumber(const std::string& key, double defaultValue) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        return defaultValue;
    const GLOB_ObjectType kind = entry.GetType();
    if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
        ThrowKind(key, " to be a real, found a ", entry, __LINE__);
    return NumberOf(entry, kind);
}

std::string GLOB_Object::GetRequiredString(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeString)
        ThrowKind(key, " to be a String, found a ", entry, __LINE__);
    return entry.GetText();
}

std::string GLOB_Object::GetString(const std::string& key, const std::string& defaultValue) const
{
    GLOB_Object entry;
    if (!m_Impl->DictGetIfKnown(*this, key, entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeString)
        ThrowKind(key, " to be a string, found a ", entry, __LINE__);
    return entry.GetText();
}

namespace {

// Indirect arrays being printed, from the outermost in: an array that
// contains itself is printed as its reference the second time.
using PrintPath = std::vector<std::pair<const GLOB_Impl*, GLOB_ObjectId>>;

std::ostream& PrintObject(const GLOB_Object& object, std::ostream& out, PrintPath& path);

}  // namespace

std::ostream& GLOB_Object::Print(std::ostream& out) const
{
    PrintPath path;
    return PrintObject(*this, out, path);
}

namespace {

std::ostream& PrintObject(const GLOB_Object& object, std::ostream& out, PrintPath& path)
{
    GLOB_Impl* impl = object.GetImpl();
    const int32_t kind = object.GetType();
    switch (kind) {
    case GLOB_TypeNull:
        out << GLOB_TokenNull;
        break;
    case GLOB_TypeBoolean:
        out << (impl->BooleanValue(object) ? GLOB_TokenTrue : GLOB_TokenFalse);
        break;
    case GLOB_TypeInteger:
        out << impl->IntegerValue(object);
        break;
    case GLOB_TypeReal: {
        char buffer[GLOB_FormatRealMax];
        out.write(buffer, GLOB_FormatReal(impl->RealValue(object), buffer));
        break;
    }
    case GLOB_TypeName:
        out << object.GetNameValue();
        break;
    case GLOB_TypeString:
        out << '(' << object.GetText() << ')';
        break;
    case GLOB_TypeArray: {
        const bool indirect = impl->IsIndirect(object);
        if (indirect) {
            GLOB_ObjectId id;
            impl->GetObjectId(id, object);
            for (const auto& entry : path) {
                if (entry.first == impl && entry.second == id)
                    return out << "-ref:" << id.m_Number << ',' << id.m_Generation << '-';
            }
            path.emplace_back(impl, id);
        }
        out << "[ ";
        const int32_t length = impl->ArrayLength(object);
        GLOB_Object element;
        for (int32_t i = 0; i < length; ++i) {
            impl->ArrayGet(element, object, i);
            PrintObject(element, out, path) << ' ';
        }
        out << ']';
        if (indirect)
            path.pop_back();
        break;
    }
    case GLOB_TypeDict:
    case GLOB_TypeStream: {
        std::vector<std::string> keys;
        impl->DictGetKeys(object, keys, true);
        out << (kind == GLOB_TypeDict ? "-dict-" : "-stream-") << " (" << keys.size() << " keys";
        if (!keys.empty()) {
            out << ':';
            for (const std::string& key : keys)
                out << " /" << key;
        }
        out << ')';
        break;
    }
    case GLOB_TypeMark:
        out << "{mark}";
        break;
    case GLOB_TypeReference: {
        GLOB_ObjectId id;
        impl->GetObjectId(id, object);
        out << "-ref:" << id.m_Number << ',' << id.m_Generation << '-';
        break;
    }
    default:
        out << "Unknown type: " << kind;
        break;
    }
    return out;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const GLOB_Object& object)
{
    return object.Print(out);
}

GLOB_Object GLOB_Object::CopyToDefaultDoc() const
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->CopyObject(out, *this, true);
    return out;
}

bool GLOB_Object::CanTagObjects() const
{
    return m_Impl && m_Impl->CanTagObjects();
}

void GLOB_Object::Tag(int32_t value) const
{
    if (m_Impl && m_Impl->IsIndirect(*this) && m_Impl->CanTagObjects()) {
        GLOB_ObjectId id;
        m_Impl->GetObjectId(id, *this);
        m_Impl->TagObject(id, value);
    }
}

namespace {

bool CompareSameKind(const GLOB_Object& left, const GLOB_Object& right, int32_t kind, GLOB_EqualityMemoHolder& memo);

// The keys that describe how a stream's bytes are stored, not what they are.
bool IsStorageKey(const std::string& key)
{
    for (const std::string* storage : {&GLOB_KeyLength, &GLOB_KeyFilter, &GLOB_KeyDecodeParms, &GLOB_KeyF,
                                       &GLOB_KeyFFilter, &GLOB_KeyFDecodeParms})
        if (key == *storage)
            return true;
    return false;
}

// Two stream dictionaries agree on every entry but the storage keys.
bool SameContentEntries(const GLOB_Object& left, const GLOB_Object& right, GLOB_EqualityMemoHolder& memo)
{
    GLOB_KeyValueList a, b;
    left.GetImpl()->DictGetKeyValues(left, a, true);
    right.GetImpl()->DictGetKeyValues(right, b, true);
    std::erase_if(a, [](const auto& entry) { return IsStorageKey(entry.first); });
    std::erase_if(b, [](const auto& entry) { return IsStorageKey(entry.first); });
    if (a.size() != b.size())
        return false;
    GLOB_Object value;
    for (const auto& entry : a) {
        if (!right.GetImpl()->DictGetIfKnown(right, entry.first, value) ||
            !GLOB_Object::IsDeepEqual(entry.second, value, memo))
            return false;
    }
    return true;
}

// Streams with equal dictionaries compare raw bytes; otherwise the entries
// that are not about storage must agree and the decoded bytes are compared.
bool CompareStreams(const GLOB_Object& left, const GLOB_Object& right, GLOB_EqualityMemoHolder& memo)
{
    const GLOB_StreamData leftData = left.GetStreamData();
    const GLOB_StreamData rightData = right.GetStreamData();
    const GLOB_Object leftDict = left.GetStreamDict();
    const GLOB_Object rightDict = right.GetStreamDict();
    if (CompareSameKind(leftDict, rightDict, GLOB_TypeDict, memo)) {
        if (leftData.GetRawLength() != rightData.GetRawLength())
            return false;
        return leftData.HasSameBytes(rightData, 1);
    }
    if (leftData.HasDecodedLength() && rightData.HasDecodedLength() &&
        leftData.GetDecodedLength() != rightData.GetDecodedLength())
        return false;
    if (!SameContentEntries(leftDict, rightDict, memo))
        return false;
    return leftData.HasSameBytes(rightData, 0);
}

bool CompareSameKind(const GLOB_Object& left, const GLOB_Object& right, int32_t kind, GLOB_EqualityMemoHolder& memo)
{
    GLOB_Impl* li = left.GetImpl();
    GLOB_Impl* ri = right.GetImpl();
    switch (kind) {
    case GLOB_TypeNull:
    case GLOB_TypeMark:
        return true;
    case GLOB_TypeBoolean:
        return li->BooleanValue(left) == ri->BooleanValue(right);
    case GLOB_TypeInteger:
        return li->IntegerValue(left) == ri->IntegerValue(right);
    case GLOB_TypeReal:
        return WithinTolerance(li->RealValue(left), ri->RealValue(right));
    case GLOB_TypeName:
        return left.GetNameValue() == right.GetNameValue();
    case GLOB_TypeString:
        return left.GetText() == right.GetText();
    case GLOB_TypeArray: {
        const int32_t length = li->ArrayLength(left);
        if (length != ri->ArrayLength(right))
            return false;
        GLOB_Object a, b;
        for (int32_t i = 0; i < length; ++i) {
            li->ArrayGet(a, left, i);
            ri->ArrayGet(b, right, i);
            if (!GLOB_Object::IsDeepEqual(a, b, memo))
                return false;
        }
        return true;
    }
    case GLOB_TypeDict: {
        if (li->DictCountKeys(left) != ri->DictCountKeys(right))
            return false;
        GLOB_KeyValueList a, b;
        li->DictGetKeyValues(left, a, false);
        ri->DictGetKeyValues(right, b, false);
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].first != b[i].first || !GLOB_Object::IsDeepEqual(a[i].second, b[i].second, memo))
                return false;
        }
        return true;
    }
    case GLOB_TypeStream:
        return CompareStreams(left, right, memo);
    case GLOB_TypeReference: {
        GLOB_ObjectId a, b;
        li->GetObjectId(a, left);
        ri->GetObjectId(b, right);
        return a == b;
    }
    default: {
        GLIB_OStringStream text;
        text << "GLOB_Object::IsDeepEqual unsupported object type: " << kind;
        GLIB_LogMessage(0, text.str().c_str(), "GLOB_Impl", __LINE__);
        return false;
    }
    }
}

}  // namespace

bool GLOB_Object::IsDeepEqual(const GLOB_Object& left, const GLOB_Object& right, GLOB_EqualityMemoHolder& memo)
{
    GLOB_Impl* li = left.m_Impl;
    GLOB_Impl* ri = right.m_Impl;
    if (li == ri && (!li || li->IsSameObject(left, right)))
        return true;

    const int32_t lk = li ? li->GetType(left) : GLOB_TypeNull;
    const int32_t rk = ri ? ri->GetType(right) : GLOB_TypeNull;
    if (lk != rk) {
        if ((lk == GLOB_TypeInteger && rk == GLOB_TypeReal) || (lk == GLOB_TypeReal && rk == GLOB_TypeInteger))
            return WithinTolerance(li->RealValue(left), ri->RealValue(right));
        return false;
    }

    if ((lk == GLOB_TypeArray || lk == GLOB_TypeDict) && li->IsIndirect(left) && ri->IsIndirect(right)) {
        std::pair<GLOB_ObjectId, GLOB_ObjectId> key;
        li->GetObjectId(key.first, left);
        ri->GetObjectId(key.second, right);
        if (!memo)
            memo.reset(GLIB_NEW GLOB_EqualityMemo());
        // Recorded as equal first, so that a cycle back to this pair holds.
        auto [slot, inserted] = memo->emplace(key, true);
        if (!inserted)
            return slot->second;
        const bool result = CompareSameKind(left, right, lk, memo);
        slot->second = result;
        return result;
    }
    return CompareSameKind(left, right, lk, memo);
}

bool GLOB_Object::CompareDeep(const GLOB_Object& left, const GLOB_Object& right)
{
    GLOB_EqualityMemoHolder memo;
    return IsDeepEqual(left, right, memo);
}

bool GLOB_Object::operator==(const GLOB_Object& other) const
{
    if (m_Impl)
        return CompareDeep(*this, other);
    return other.GetType() == GLOB_TypeNull;
}

GLOB_Object GLOB_ObjectVector::MakeArray(const GLOB_Doc* doc, bool indirect) const
{
    const int32_t count = static_cast<int32_t>(size());
    GLOB_Object array = doc ? doc->NewArray(count, indirect) : GLOB_MakeArray(count, false);
    GLOB_Impl* impl = array.GetImpl();
    GLOB_Object scratch;
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object& element = (*this)[static_cast<size_t>(i)];
        if (element.GetImpl() == impl) {
            impl->ArrayPut(array, i, element);
        } else {
            impl->CopyObject(scratch, element, true);
            impl->ArrayPut(array, i, scratch);
        }
    }
    return array;
}
