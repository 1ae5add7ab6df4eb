#pragma once
// COSF_PDFL_Impl: the document back end over the host's object and document
// layers. Every operation is a call through the host-call wrappers, which turn
// host errors into exceptions; callbacks that the host makes into this back end
// carry exceptions back across the host as pending exceptions.
//
// A handle's native id is the host object's two words (first, second); the
// third word is always 0. Host objects are not counted: they live as long as
// their host document.

#include <cstdint>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Library.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "PDFL/PDFL_CosObj.h"
#include "host/HOST_DocTypes.h"

// Error codes of the host back end.
inline constexpr int COSF_ErrCreate = 1127001;
inline constexpr int COSF_ErrOpen = 1127002;
inline constexpr int COSF_ErrSecurity = 1127003;
inline constexpr int COSF_ErrNotADocument = 1127005;
inline constexpr int COSF_ErrInvalidHeader = 1127006;
inline constexpr int COSF_ErrForeignObject = 1127009;
inline constexpr int COSF_ErrHost = 1127011;

// Flags of Create, CreateForFile and Open.
inline constexpr int32_t COSF_OpenRepair = 0x01;
inline constexpr int32_t COSF_OpenWritable = 0x02;
inline constexpr int32_t COSF_OpenAsCosDoc = 0x08;

// Restriction flags of SetDocSecurity, the bits GetPermissions reports.
inline constexpr int32_t COSF_RestrictSecurity = 0x01;
inline constexpr int32_t COSF_RestrictPrint = 0x02;
inline constexpr int32_t COSF_RestrictChange = 0x04;
inline constexpr int32_t COSF_RestrictCopy = 0x08;
inline constexpr int32_t COSF_RestrictAnnotations = 0x10;

class COSF_PDFL_Impl : public GLOB_Impl
{
public:
    // No host document yet; owned.
    COSF_PDFL_Impl();
    ~COSF_PDFL_Impl() override;

    // Binds a back end to a host document that somebody else owns: a PDDoc
    // (with its CosDoc) when one is given, else the CosDoc. Open, read-only.
    void Wrap(HOST_CosDoc cosDoc, HOST_PDDoc pdDoc);

    // Document life cycle.
    void Close() override;
    bool CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags) override;
    bool Create(const std::string& header, int32_t flags) override;
    void Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password) override;
    void Save(int32_t version, int32_t fullSave) override;
    void SaveAs(const GFIL_FileSpec& file, int32_t version) override;
    void SetDocSecurity(const std::string& userPassword, const std::string& ownerPassword, int32_t restrictions,
                        const std::string& authPassword) override;

    int32_t GetPermissions() override;
    GLOB_ImplementationType GetImplementationType() override;
    void GetInfoDict(GLOB_Object& out) override;
    void SetInfoString(const std::string& key, const std::string& value) override;
    void SetTrapped(const std::string& value) override;
    void GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object) override;
    void GetRoot(GLOB_Object& out) override;

    void NewNull(GLOB_Object& out) override;
    void NewInteger(GLOB_Object& out, int32_t value, bool indirect) override;
    void NewBoolean(GLOB_Object& out, bool value, bool indirect) override;
    void NewReal(GLOB_Object& out, double value, bool indirect) override;
    void NewName(GLOB_Object& out, const std::string& name, bool indirect) override;
    void NewString(GLOB_Object& out, const std::string& bytes, bool indirect) override;
    void NewArray(GLOB_Object& out, int32_t sizeHint, bool indirect) override;
    void NewDict(GLOB_Object& out, int32_t sizeHint, bool indirect) override;
    void NewStream(GLOB_Object& out, const GLOB_StreamData& data, const GLOB_Object& dict) override;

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

    void GetStreamData(GLOB_StreamData& out, const GLOB_Object& stream) override;
    void GetStreamDict(GLOB_Object& out, const GLOB_Object& stream) override;
    int32_t GetStreamPosition(const GLOB_Object& stream) override;
    int32_t GetStreamLength(const GLOB_Object& stream) override;

    bool IsSameObject(const GLOB_Object& a, const GLOB_Object& b) override;

    // A handle on a host object of this back end.
    GLOB_Object MakeHandle(PDFL_CosObj obj);

    HOST_CosDoc GetCosDoc() const { return m_CosDoc; }
    HOST_PDDoc GetPDDoc() const { return m_PDDoc; }
    HOST_File GetHostFile() const { return m_HostFile; }
    bool IsOwned() const { return m_Owned; }

    // Callbacks the host calls during dictionary enumeration (client data:
    // the enumeration's record) and while it opens a protected file (client
    // data: the password text). None lets an exception into the host.
    static HOST_Bool GetKeysEnumProc(HOST_CosObj key, HOST_CosObj value, void* clientData);
    static HOST_Bool GetKeyValuesEnumProc(HOST_CosObj key, HOST_CosObj value, void* clientData);
    static HOST_Bool GetValuesEnumProc(HOST_CosObj key, HOST_CosObj value, void* clientData);
    static HOST_Bool CountKeysEnumProc(HOST_CosObj key, HOST_CosObj value, void* clientData);
    static HOST_Bool OpenAuthorizationProc(HOST_PDDoc doc, void* clientData);

private:
    // The host object of a value to store: an object of this back end (an
    // empty handle stands for the null object).
    PDFL_CosObj ValueOf(const GLOB_Object& value) const;
    // The dictionary of a stream, else the object itself.
    PDFL_CosObj DictionaryOf(const GLOB_Object& object);
    void Enumerate(const GLOB_Object& dict, HOST_CosDictEnumProc proc, void* clientData);

    COSF_PDFL_Library m_Library{false};
    HOST_CosDoc m_CosDoc = nullptr;
    HOST_PDDoc m_PDDoc = nullptr;
    HOST_File m_HostFile = nullptr;
    bool m_Owned = true;
};

// Factories: a document on a new host back end.
// Not yet made or opened (Create, CreateForFile or Open follow); owned.
GLOB_Doc COSF_NewDoc();
// Over a host object-layer document of somebody else: open, read-only, has a file.
GLOB_Doc COSF_WrapCosDoc(HOST_CosDoc cosDoc);
// Over a host document of somebody else (the viewer's): open, read-only; has
// a file when the host has no unsaved changes. Closing never closes it.
GLOB_Doc COSF_WrapPDDoc(HOST_PDDoc pdDoc);

// Access for documents and objects of this back end (not tested).
COSF_PDFL_Impl* COSF_GetImpl(const GLOB_Doc& doc);
HOST_CosDoc COSF_GetCosDoc(const GLOB_Doc& doc);
PDFL_CosObj COSF_GetCosObj(const GLOB_Object& object);
// A handle on a host object; an indirect object, array or dictionary of
// another host document is refused with 1127009.
GLOB_Object COSF_MakeObject(const GLOB_Doc& doc, PDFL_CosObj obj);

// A counted document on the given back end.
GLOB_Doc GLOB_WrapImpl(GLOB_Impl* impl);

// Reals in the host are 16.16 fixed point: rounded half away from zero.
HOST_Fixed COSF_RealToFixed(double value);
// Whether the host's object table carries reals as doubles too (its
// version 0x70000): the object layer then reads and makes reals through it.
bool COSF_HostCarriesDoubles();
