#pragma once
// GLOB_Object: the value handle of one PDF object.
//
// A handle holds the back end's native id of the object and a counted pointer to
// the back end (GLOB_Impl) that made it; every operation is forwarded there.
// Copying a handle never copies the object. A handle without a back end is
// empty and reads as Null.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GLOB/GLOB_ObjectId.h"
#include "GLOB/GLOB_ObjectType.h"

class GLOB_Impl;
class GLOB_Doc;
class GLOB_StreamData;

// Three words that only the back end that made a handle interprets.
struct GLOB_NativeId {
    uintptr_t m_Value = 0;   // a direct value or a pointer to the object's body
    uint32_t m_Second = 0;   // second word of the back end's own identity
    uint16_t m_Kind = 0;     // object kind code
    uint16_t m_Flags = 0;    // back-end flags
};

// Results of comparing pairs of indirect objects, keyed by (left id, right id).
using GLOB_EqualityMemo = std::map<std::pair<GLOB_ObjectId, GLOB_ObjectId>, bool>;
// Holder of a memo; the memo itself is made at the first insertion.
using GLOB_EqualityMemoHolder = std::unique_ptr<GLOB_EqualityMemo>;

class GLOB_Object {
public:
    GLOB_Object() noexcept : m_Impl(nullptr) {}
    // Only back ends make handles from a native id.
    GLOB_Object(GLOB_Impl* impl, const GLOB_NativeId& id);
    GLOB_Object(const GLOB_Object& other);
    GLOB_Object(GLOB_Object&& other) noexcept;
    GLOB_Object& operator=(const GLOB_Object& other);
    GLOB_Object& operator=(GLOB_Object&& other) noexcept;
    ~GLOB_Object();

    // Back-end view.
    GLOB_Impl* GetImpl() const { return m_Impl; }
    const GLOB_NativeId& GetNativeId() const { return m_Id; }
    bool IsEmpty() const { return m_Impl == nullptr; }

    // Kind and document.
    GLOB_ObjectType GetType() const;
    bool IsContainer() const;
    GLOB_Doc GetDoc() const;
    bool HasType(const std::string& type) const;
    bool HasSubtype(const std::string& subtype) const;
    bool HasTypeAndSubtype(const std::string& type, const std::string& subtype) const;

    // Plain access.
    GLOB_Object Get(const std::string& key) const;
    GLOB_Object GetAt(int32_t index) const;
    std::string GetNameValue() const;
    std::string GetText() const;

    void PutBoolean(const std::string& key, bool value, bool indirect = false) const;
    void PutInteger(const std::string& key, int32_t value, bool indirect = false) const;
    void PutReal(const std::string& key, double value, bool indirect = false) const;
    void PutText(const std::string& key, const std::string& value, bool indirect = false) const;
    // Stores the value, copying it deeply into this back end first when it
    // comes from another one.
    void PutCopied(const std::string& key, const GLOB_Object& value) const;

    // Typed getters: the required form throws 1151008 when the entry is
    // absent, the optional form returns the default; both throw 1151007 when
    // the entry has another kind.
    bool GetRequiredBoolean(const std::string& key) const;
    bool GetBoolean(const std::string& key, bool defaultValue) const;
    int32_t GetRequiredInteger(const std::string& key) const;
    int32_t GetInteger(const std::string& key, int32_t defaultValue) const;
    std::string GetRequiredName(const std::string& key) const;
    std::string GetName(const std::string& key, const std::string& defaultValue) const;
    double GetRequiredNumber(const std::string& key) const;
    double GetNumber(const std::string& key, double defaultValue) const;
    std::string GetRequiredString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    // Key paths: a key text that begins with '/' or '[' names a nested entry,
    // such as "/Pages/Kids[0]/Contents"; any other text is one plain key.
    // A path that cannot be walked or parsed throws 1151003.
    GLOB_Object GetPath(const char* key) const;
    bool GetPathIfKnown(const char* key, GLOB_Object* out) const;
    bool KnownPath(const char* key) const;
    void PutPath(const char* key, const GLOB_Object& value) const;
    void RemovePath(const char* key) const;
    // The typed getters with a key text that may be a key path.
    bool GetRequiredBoolean(const char* key) const;
    bool GetBoolean(const char* key, bool defaultValue) const;
    int32_t GetRequiredInteger(const char* key) const;
    int32_t GetInteger(const char* key, int32_t defaultValue) const;
    std::string GetRequiredName(const char* key) const;
    std::string GetName(const char* key, const std::string& defaultValue) const;
    double GetRequiredNumber(const char* key) const;
    double GetNumber(const char* key, double defaultValue) const;
    std::string GetRequiredString(const char* key) const;
    std::string GetString(const char* key, const std::string& defaultValue) const;
    // Stream objects: the stream's data and its dictionary (include
    // "GLOB/stream/GLOB_StreamData.h" to use the data).
    GLOB_StreamData GetStreamData() const;
    GLOB_Object GetStreamDict() const;

    // Writes a readable form of the object.
    std::ostream& Print(std::ostream& out) const;

    // A deep copy in the default in-memory document.
    GLOB_Object CopyToDefaultDoc() const;

    bool CanTagObjects() const;
    void Tag(int32_t value) const;

    // Deep comparison of two trees, across documents and back ends.
    static bool IsDeepEqual(const GLOB_Object& left, const GLOB_Object& right, GLOB_EqualityMemoHolder& memo);
    static bool CompareDeep(const GLOB_Object& left, const GLOB_Object& right);
    bool operator==(const GLOB_Object& other) const;

private:
    void Acquire() const;
    void ReleaseImpl();

    GLOB_NativeId m_Id;
    GLOB_Impl* m_Impl;
};

std::ostream& operator<<(std::ostream& out, const GLOB_Object& object);

// A sequence of objects.
class GLOB_ObjectVector : public std::vector<GLOB_Object> {
public:
    using std::vector<GLOB_Object>::vector;
    // A new array holding the elements, made in the given document (or, with
    // none, as a direct array of the default document).
    GLOB_Object MakeArray(const GLOB_Doc* doc = nullptr, bool indirect = false) const;
};

// (key, value) entries of a dictionary.
using GLOB_KeyValueList = std::vector<std::pair<std::string, GLOB_Object>>;

#include "GLOB/GLOB_Impl.h"
