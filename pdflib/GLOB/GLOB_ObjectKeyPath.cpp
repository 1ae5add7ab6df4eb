// Key paths of GLOB_Object: "/A/B[0]/C" names a nested entry. A path is cut
// into tokens by the stream lexer; each step is a name (a dictionary entry) or
// '[' integer ']' (an array element).
#include <memory>
#include <string>
#include <string_view>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

namespace {

const char kSource[] = "GLOB_Object";
// Messages of the walk are bounded like a 512-byte buffer.
constexpr size_t kMessageLimit = 511;

[[noreturn]] void ThrowPath(const std::string& text, int line)
{
    throw GLIB_Exception(1151003, text.substr(0, kMessageLimit), kSource, line);
}

[[noreturn]] void ThrowParse(const char* path, std::string_view near, int line)
{
    GLIB_OStringStream text;
    text << "Error parsing '" << path << "' near '" << near << "'";
    ThrowPath(text.str(), line);
}

[[noreturn]] void ThrowKind(const std::string& lastKey, const GLOB_Object& parent, const char* expected, int line)
{
    GLIB_OStringStream text;
    text << "CosObj at '" << lastKey << "' has type '" << GLOB_GetTypeName(parent.GetType()) << "' expecting "
         << expected;
    ThrowPath(text.str(), line);
}

bool IsKeyPath(const char* key) { return key && (key[0] == '/' || key[0] == '['); }

struct Walk {
    bool present = true;
    GLOB_Object result;
    GLOB_Object parent;
    std::string lastKey;
    int32_t lastIndex = 0;
};

GLOB_Object NewNull(const GLOB_Object& start)
{
    GLOB_Object null;
    if (start.GetImpl())
        start.GetImpl()->NewNull(null);
    return null;
}

void WalkPath(const GLOB_Object& start, const char* path, Walk& walk)
{
    GLOB_StreamLexer lexer(GLOB_StreamData(path, GLOB_SourceModeReference));
    walk.result = start;
    for (;;) {
        const GLOB_StreamLexerToken token = lexer.NextToken();
        if (token == GLOB_LexEndOfData)
            return;
        walk.parent = walk.result;
        const GLOB_Object& parent = walk.parent;
        if (token == GLOB_LexName) {
            const GLOB_ObjectType kind = parent.GetType();
            if (kind != GLOB_TypeDict && kind != GLOB_TypeStream)
                ThrowKind(walk.lastKey, parent, "Dict or Stream", __LINE__);
            walk.lastKey = lexer.GetNameValue();
            GLOB_Impl* impl = parent.GetImpl();
            if (impl->DictKnown(parent, walk.lastKey)) {
                impl->DictGet(walk.result, parent, walk.lastKey);
            } else {
                walk.result = NewNull(start);
                walk.present = false;
            }
            continue;
        }
        if (token == GLOB_LexArrayBegin) {
            if (lexer.NextToken() != GLOB_LexInteger)
                ThrowParse(path, lexer.GetTokenView(), __LINE__);
            walk.lastIndex = lexer.GetIntegerValue();
            if (lexer.NextToken() != GLOB_LexArrayEnd)
                ThrowParse(path, lexer.GetTokenView(), __LINE__);
            if (parent.GetType() != GLOB_TypeArray)
                ThrowKind(walk.lastKey, parent, "Array", __LINE__);
            GLOB_Impl* impl = parent.GetImpl();
            if (static_cast<uint32_t>(walk.lastIndex) < static_cast<uint32_t>(impl->ArrayLength(parent))) {
                impl->ArrayGet(walk.result, parent, walk.lastIndex);
            } else {
                walk.result = NewNull(start);
                walk.present = false;
            }
            continue;
        }
        ThrowParse(path, lexer.GetTokenView(), __LINE__);
    }
}

// Messages of the typed getters.
[[noreturn]] void ThrowMissing(const char* key, int line)
{
    GLIB_OStringStream text;
    text << "Unable to find " << key;
    throw GLIB_Exception(1151008, text.str().c_str(), kSource, line);
}

[[noreturn]] void ThrowEntryKind(const char* key, const char* phrase, const GLOB_Object& found, int line)
{
    GLIB_OStringStream text;
    text << "Expecting " << key << phrase << GLOB_GetTypeName(found.GetType());
    throw GLIB_Exception(1151007, text.str().c_str(), kSource, line);
}

double NumberOf(const GLOB_Object& entry, GLOB_ObjectType kind)
{
    if (kind == GLOB_TypeInteger)
        return static_cast<double>(entry.GetImpl()->IntegerValue(entry));
    return entry.GetImpl()->RealValue(entry);
}

}  // namespace

GLOB_Object GLOB_Object::GetPath(const char* key) const
{
    if (!IsKeyPath(key)) {
        GLOB_Object out;
        m_Impl->DictGet(out, *this, key ? key : "");
        return out;
    }
    Walk walk;
    WalkPath(*this, key, walk);
    return walk.result;
}

bool GLOB_Object::GetPathIfKnown(const char* key, GLOB_Object* out) const
{
    if (!IsKeyPath(key)) {
        const std::string plain = key ? key : "";
        return out ? m_Impl->DictGetIfKnown(*this, plain, *out) : m_Impl->DictKnown(*this, plain);
    }
    Walk walk;
    WalkPath(*this, key, walk);
    if (out)
        *out = walk.result;
    return walk.present;
}

bool GLOB_Object::KnownPath(const char* key) const
{
    if (!IsKeyPath(key))
        return m_Impl->DictKnown(*this, key ? key : "");
    Walk walk;
    WalkPath(*this, key, walk);
    return walk.present;
}

void GLOB_Object::PutPath(const char* key, const GLOB_Object& value) const
{
    if (!IsKeyPath(key)) {
        m_Impl->DictPut(*this, key ? key : "", value);
        return;
    }
    Walk walk;
    WalkPath(*this, key, walk);
    GLOB_Impl* impl = walk.parent.GetImpl();
    if (!impl)
        return;  // a path without steps names nothing to store into
    if (walk.parent.GetType() == GLOB_TypeArray)
        impl->ArrayPut(walk.parent, walk.lastIndex, value);
    else
        impl->DictPut(walk.parent, walk.lastKey, value);
}

void GLOB_Object::RemovePath(const char* key) const
{
    if (!IsKeyPath(key)) {
        m_Impl->DictRemove(*this, key ? key : "");
        return;
    }
    Walk walk;
    WalkPath(*this, key, walk);
    if (!walk.present || walk.parent.IsEmpty())
        return;
    const GLOB_ObjectType kind = walk.parent.GetType();
    if (kind == GLOB_TypeArray)
        walk.parent.GetImpl()->ArrayRemove(walk.parent, walk.lastIndex);
    else if (kind == GLOB_TypeDict || kind == GLOB_TypeStream)
        walk.parent.GetImpl()->DictRemove(walk.parent, walk.lastKey);
}

bool GLOB_Object::GetRequiredBoolean(const char* key) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeBoolean)
        ThrowEntryKind(key, " to be a boolean, found a ", entry, __LINE__);
    return entry.m_Impl->BooleanValue(entry);
}

bool GLOB_Object::GetBoolean(const char* key, bool defaultValue) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeBoolean)
        ThrowEntryKind(key, " to be a boolean, found a ", entry, __LINE__);
    return entry.m_Impl->BooleanValue(entry);
}

int32_t GLOB_Object::GetRequiredInteger(const char* key) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeInteger)
        ThrowEntryKind(key, " to be a Integer, found a ", entry, __LINE__);
    return entry.m_Impl->IntegerValue(entry);
}

int32_t GLOB_Object::GetInteger(const char* key, int32_t defaultValue) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeInteger)
        ThrowEntryKind(key, " to be an integer, found a ", entry, __LINE__);
    return entry.m_Impl->IntegerValue(entry);
}

std::string GLOB_Object::GetRequiredName(const char* key) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeName)
        ThrowEntryKind(key, " to be a Name, found a ", entry, __LINE__);
    return entry.GetNameValue();
}

std::string GLOB_Object::GetName(const char* key, const std::string& defaultValue) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeName)
        ThrowEntryKind(key, " to be a name, found a ", entry, __LINE__);
    return entry.GetNameValue();
}

double GLOB_Object::GetRequiredNumber(const char* key) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        ThrowMissing(key, __LINE__);
    const GLOB_ObjectType kind = entry.GetType();
    if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
        ThrowEntryKind(key, " to be a Number, found a ", entry, __LINE__);
    return NumberOf(entry, kind);
}

double GLOB_Object::GetNumber(const char* key, double defaultValue) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        return defaultValue;
    const GLOB_ObjectType kind = entry.GetType();
    if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
        ThrowEntryKind(key, " to be a real, found a ", entry, __LINE__);
    return NumberOf(entry, kind);
}

std::string GLOB_Object::GetRequiredString(const char* key) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        ThrowMissing(key, __LINE__);
    if (entry.GetType() != GLOB_TypeString)
        ThrowEntryKind(key, " to be a String, found a ", entry, __LINE__);
    return entry.GetText();
}

std::string GLOB_Object::GetString(const char* key, const std::string& defaultValue) const
{
    GLOB_Object entry;
    if (!GetPathIfKnown(key, &entry))
        return defaultValue;
    if (entry.GetType() != GLOB_TypeString)
        ThrowEntryKind(key, " to be a string, found a ", entry, __LINE__);
    return entry.GetText();
}
