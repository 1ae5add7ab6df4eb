#pragma once
// GLOB_Impl: the abstract document back end behind GLOB_Doc and GLOB_Object.
//
// The 58 virtual operations cover the document life cycle, making objects,
// reading and changing them, dictionaries, arrays, streams and identity. The
// back end is counted by every document and object handle on it and deleted
// through its virtual destructor with the last one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Observable.h"
#include "GLOB/GLOB_Object.h"

class GLOB_StreamData;

// Back-end kinds.
enum GLOB_ImplementationType : int32_t {
    GLOB_ImplVaxoLumbra = 0,
    GLOB_ImplPDFL_100 = 1,
    GLOB_ImplPDFL_400 = 2,
    GLOB_ImplPDFL_500 = 3,
    GLOB_ImplAcrobat_400 = 6,
    GLOB_ImplAcrobat_500 = 7,
    GLOB_ImplAcrobat_600 = 8,
    GLOB_ImplMemory = 9,
    GLOB_ImplNone = 11
};

// Name of a back-end kind ("Memory", "Acrobat_500", ...); "NoImplementation"
// for GLOB_ImplNone and for codes without an entry.
const char* GLOB_GetImplementationTypeName(int32_t type);

// Source id -> copy, for copying trees with shared and cyclic references.
using GLOB_CopyMap = std::map<GLOB_ObjectId, GLOB_Object>;
// Holder of a copy map; the map is made at the first insertion.
using GLOB_CopyMapHolder = std::unique_ptr<GLOB_CopyMap>;

// Tolerance within which numbers compare equal.
inline constexpr double GLOB_RealTolerance = 1.0 / 65535.0;

class GLOB_Impl : public GLIB_Observable {
public:
    GLOB_Impl();
    GLOB_Impl(const GLOB_Impl&) = delete;
    GLOB_Impl& operator=(const GLOB_Impl&) = delete;

    // 0: deletes a temporary file the document was saved to.
    ~GLOB_Impl() override;
    // 1, 2: a handle on this back end came into being / goes away.
    virtual void AddObjectRef(const GLOB_Object& object);
    virtual void ReleaseObjectRef(const GLOB_Object& object);
    // 3
    virtual void Close() = 0;
    // 4, 5: copying into this back end (see Copy).
    virtual void CopyObjectWithMap(GLOB_Object& out, const GLOB_Object& source, const GLOB_CopyMap& map, bool deep);
    virtual void CopyObject(GLOB_Object& out, const GLOB_Object& source, bool deep);
    // 6, 7: a new empty document.
    virtual bool CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags) = 0;
    virtual bool Create(const std::string& header, int32_t flags) = 0;
    // 8 .. 12
    virtual int32_t GetPermissions() = 0;
    virtual GLOB_ImplementationType GetImplementationType() = 0;
    virtual void GetInfoDict(GLOB_Object& out) = 0;
    virtual void SetInfoString(const std::string& key, const std::string& value) = 0;
    virtual void SetTrapped(const std::string& value) = 0;
    // 13
    virtual void GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object) = 0;
    // 14 .. 18
    virtual void Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password) = 0;
    virtual void GetRoot(GLOB_Object& out) = 0;
    virtual void Save(int32_t version, int32_t fullSave) = 0;
    virtual void SaveAs(const GFIL_FileSpec& file, int32_t version) = 0;
    virtual void SetDocSecurity(const std::string& userPassword, const std::string& ownerPassword,
                                int32_t permissions, const std::string& authPassword) = 0;
    // 19 .. 27: makers.
    virtual void NewNull(GLOB_Object& out) = 0;
    virtual void NewMark(GLOB_Object& out);  // base: made in the default in-memory document
    virtual void NewInteger(GLOB_Object& out, int32_t value, bool indirect) = 0;
    virtual void NewBoolean(GLOB_Object& out, bool value, bool indirect) = 0;
    virtual void NewReal(GLOB_Object& out, double value, bool indirect) = 0;
    virtual void NewName(GLOB_Object& out, const std::string& name, bool indirect) = 0;
    virtual void NewString(GLOB_Object& out, const std::string& bytes, bool indirect) = 0;
    virtual void NewArray(GLOB_Object& out, int32_t sizeHint, bool indirect) = 0;
    virtual void NewDict(GLOB_Object& out, int32_t sizeHint, bool indirect) = 0;
    // 28: stream objects; the base refuses (a back end with streams overrides).
    virtual void NewStream(GLOB_Object& out, const GLOB_StreamData& data, const GLOB_Object& dict);
    // 29 .. 35: reading.
    virtual bool IsIndirect(const GLOB_Object& object) = 0;
    virtual GLOB_ObjectType GetType(const GLOB_Object& object) = 0;
    virtual int32_t IntegerValue(const GLOB_Object& object) = 0;
    virtual bool BooleanValue(const GLOB_Object& object) = 0;
    virtual double RealValue(const GLOB_Object& object) = 0;
    virtual void NameValue(std::string& out, const GLOB_Object& object) = 0;
    virtual void StringValue(std::string& out, const GLOB_Object& object) = 0;
    // 36 .. 49: containers.
    virtual void DictGet(GLOB_Object& out, const GLOB_Object& dict, const std::string& key) = 0;
    virtual void ArrayGet(GLOB_Object& out, const GLOB_Object& array, int32_t index) = 0;
    virtual void ArrayInsert(const GLOB_Object& array, int32_t index, const GLOB_Object& value) = 0;
    virtual int32_t ArrayLength(const GLOB_Object& array) = 0;
    virtual void DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value) = 0;
    virtual void ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value) = 0;
    virtual void DictRemove(const GLOB_Object& dict, const std::string& key) = 0;
    virtual void ArrayRemove(const GLOB_Object& array, int32_t index) = 0;
    virtual bool DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out) = 0;
    virtual bool DictKnown(const GLOB_Object& dict, const std::string& key) = 0;
    virtual int32_t DictCountKeys(const GLOB_Object& dict) = 0;
    virtual void DictGetKeys(const GLOB_Object& dict, std::vector<std::string>& out, bool unsorted) = 0;
    virtual void DictGetKeyValues(const GLOB_Object& dict, GLOB_KeyValueList& out, bool unsorted) = 0;
    virtual void DictGetValues(const GLOB_Object& dict, GLOB_ObjectVector& out) = 0;
    // 50 .. 53: stream objects; the base refuses (a back end with streams overrides).
    virtual void GetStreamData(GLOB_StreamData& out, const GLOB_Object& stream);
    virtual void GetStreamDict(GLOB_Object& out, const GLOB_Object& stream);
    virtual int32_t GetStreamPosition(const GLOB_Object& stream);
    virtual int32_t GetStreamLength(const GLOB_Object& stream);
    // 54 .. 56: object tags; no back end of this system tags objects.
    virtual bool CanTagObjects();
    virtual void TagObject(const GLOB_ObjectId& id, int32_t value);
    virtual void ClearObjectTags(int32_t value);
    // 57: whether two handles denote the same object.
    virtual bool IsSameObject(const GLOB_Object& a, const GLOB_Object& b);

    // Recursive worker of the two copy operations.
    void Copy(GLOB_Object& out, const GLOB_Object& source, GLOB_CopyMapHolder& map, bool deep);

    GFIL_FileSpec GetFileSpec() const { return m_File; }
    // Keeps the text up to its first carriage return (else line feed).
    void SetHeader(const std::string& header);
    const std::string& GetHeader() const { return m_Header; }
    static bool IsValidHeader(const std::string& header);

    bool IsOpen() const { return m_Open; }
    bool IsReadOnly() const { return m_ReadOnly; }
    bool HasFile() const { return m_HasFile; }
    bool IsSavedToTemp() const { return m_SavedToTemp; }

    // Number of document and object handles on this back end.
    int32_t GetRefCount() const { return m_RefCount; }

protected:
    GFIL_FileSpec m_File;
    std::string m_Header;
    bool m_Open = false;
    bool m_ReadOnly = false;
    bool m_HasFile = false;

private:
    friend class GLOB_Object;
    friend class GLOB_Doc;

    // The stream case of Copy.
    void CopyStream(GLOB_Object& out, const GLOB_Object& source, GLOB_CopyMapHolder& map, bool deep);

    int32_t m_RefCount = 0;
    bool m_SavedToTemp = false;  // set and cleared by GLOB_Doc only
};

// ---- inline handle operations (hot paths) ----

inline void GLOB_Object::Acquire() const
{
    ++m_Impl->m_RefCount;
    m_Impl->AddObjectRef(*this);
}

inline void GLOB_Object::ReleaseImpl()
{
    GLOB_Impl* impl = m_Impl;
    impl->ReleaseObjectRef(*this);
    if (--impl->m_RefCount == 0)
        delete impl;
}

inline GLOB_Object::GLOB_Object(GLOB_Impl* impl, const GLOB_NativeId& id) : m_Id(id), m_Impl(impl)
{
    if (m_Impl)
        Acquire();
}

inline GLOB_Object::GLOB_Object(const GLOB_Object& other) : m_Id(other.m_Id), m_Impl(other.m_Impl)
{
    if (m_Impl)
        Acquire();
}

inline GLOB_Object::GLOB_Object(GLOB_Object&& other) noexcept : m_Id(other.m_Id), m_Impl(other.m_Impl)
{
    other.m_Impl = nullptr;
}

inline GLOB_Object& GLOB_Object::operator=(const GLOB_Object& other)
{
    if (this == &other)
        return *this;
    if (m_Impl)
        ReleaseImpl();
    m_Id = other.m_Id;
    m_Impl = other.m_Impl;
    if (m_Impl)
        Acquire();
    return *this;
}

inline GLOB_Object& GLOB_Object::operator=(GLOB_Object&& other) noexcept
{
    if (this == &other)
        return *this;
    if (m_Impl)
        ReleaseImpl();
    m_Id = other.m_Id;
    m_Impl = other.m_Impl;
    other.m_Impl = nullptr;
    return *this;
}

inline GLOB_Object::~GLOB_Object()
{
    if (m_Impl)
        ReleaseImpl();
}
