#pragma once
// GLOB_Memory_Impl: a back end that keeps a whole PDF document in memory.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/iGLOB_MemoryObject.h"

class iGLOB_MemArray;
class iGLOB_MemDict;

class GLOB_Memory_Impl : public GLOB_Impl {
public:
    GLOB_Memory_Impl();
    ~GLOB_Memory_Impl() override;

    void AddObjectRef(const GLOB_Object& object) override;
    void ReleaseObjectRef(const GLOB_Object& object) override;
    void Close() override;
    bool CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags) override;
    bool Create(const std::string& header, int32_t flags) override;
    int32_t GetPermissions() override;
    GLOB_ImplementationType GetImplementationType() override;
    void GetInfoDict(GLOB_Object& out) override;
    void SetInfoString(const std::string& key, const std::string& value) override;
    void SetTrapped(const std::string& value) override;
    void GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object) override;
    void Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password) override;
    void GetRoot(GLOB_Object& out) override;
    void Save(int32_t version, int32_t fullSave) override;
    void SaveAs(const GFIL_FileSpec& file, int32_t version) override;
    void SetDocSecurity(const std::string& userPassword, const std::string& ownerPassword, int32_t permissions,
                        const std::string& authPassword) override;
    void NewNull(GLOB_Object& out) override;
    void NewMark(GLOB_Object& out) override;
    void NewInteger(GLOB_Object& out, int32_t value, bool indirect) override;
    void NewBoolean(GLOB_Object& out, bool value, bool indirect) override;
    void NewReal(GLOB_Object& out, double value, bool indirect) override;
    void NewName(GLOB_Object& out, const std::string& name, bool indirect) override;
    void NewString(GLOB_Object& out, const std::string& bytes, bool indirect) override;
    void NewArray(GLOB_Object& out, int32_t sizeHint, bool indirect) override;
    void NewDict(GLOB_Object& out, int32_t sizeHint, bool indirect) override;
    bool IsIndirect(const GLOB_Object& object) override;
    GLOB_ObjectType GetType(const GLOB_Object& object) override;
    int32_t IntegerValue(const GLOB_Object& object) override;
    bool BooleanValue(const GLOB_Object& object) override;
    double RealValue(const GLOB_Object& object) override;
    void NameValue(std::string& out, const GLOB_Object& object) override;
    void StringValue(std::string& out, const GLOB_Object& object) override;
    void DictGet(GLOB_Object& out, const GLOB_Object& dict, const std::string& key) override;
    void ArrayGet(GLOB_Object& out, const GLOB_Object& array, int32_t index) override;
    void ArrayInsert(const GLOB_Object& array, int32_t index, const GLOB_Object& value) override;
    int32_t ArrayLength(const GLOB_Object& array) override;
    void DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value) override;
    void ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value) override;
    void DictRemove(const GLOB_Object& dict, const std::string& key) override;
    void ArrayRemove(const GLOB_Object& array, int32_t index) override;
    bool DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out) override;
    bool DictKnown(const GLOB_Object& dict, const std::string& key) override;
    int32_t DictCountKeys(const GLOB_Object& dict) override;
    void DictGetKeys(const GLOB_Object& dict, std::vector<std::string>& out, bool unsorted) override;
    void DictGetKeyValues(const GLOB_Object& dict, GLOB_KeyValueList& out, bool unsorted) override;
    void DictGetValues(const GLOB_Object& dict, GLOB_ObjectVector& out) override;
    bool IsSameObject(const GLOB_Object& a, const GLOB_Object& b) override;

    // Stream objects.
    void NewStream(GLOB_Object& out, const GLOB_StreamData& data, const GLOB_Object& dict) override;
    void GetStreamData(GLOB_StreamData& out, const GLOB_Object& stream) override;
    void GetStreamDict(GLOB_Object& out, const GLOB_Object& stream) override;
    int32_t GetStreamPosition(const GLOB_Object& stream) override;
    int32_t GetStreamLength(const GLOB_Object& stream) override;

    // Number given to the most recent indirect object.
    int32_t GetLastObjectNumber() const { return m_LastNumber; }
    // Number of object bodies alive in this document (catalog and
    // information dictionary included).
    size_t CountLiveBodies() const;

private:
    // A new body of the kind, numbered when indirect, linked into the list.
    template <class Body, class... Args>
    Body* MakeBody(GLOB_ObjectType kind, bool indirect, GLOB_NativeId& id, Args&&... args);
    void MakeScalar(GLOB_Object& out, GLOB_ObjectType kind, bool indirect, int32_t integer, double real);

    iGLOB_MemDict* DictOf(const GLOB_Object& dict) const;
    iGLOB_MemArray* ArrayOf(const GLOB_Object& array) const;
    void CheckValue(const GLOB_Object& value) const;

    int32_t m_LastNumber = 1;
    int32_t m_Generation = 0;
    iGLOB_MemBody m_Bodies;  // sentinel of the circular list of live bodies
    iGLOB_MemoryObject m_Catalog;
    iGLOB_MemoryObject m_Info;
};

// A new document over a new in-memory back end.
GLOB_Doc GLOB_NewMemoryDoc();
