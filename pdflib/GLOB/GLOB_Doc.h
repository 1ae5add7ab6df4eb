#pragma once
// GLOB_Doc: a value handle on a counted document back end (GLOB_Impl).
//
// Copies share the back end; the handle that drops its count to zero deletes
// it. A document without a back end is invalid.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"

class GLIB_CallbackBase;
class GLOB_StreamData;
class GLIB_MessageTarget;

// Bits that make rebuilt dictionaries and arrays indirect.
enum GLOB_IndirectFlags : uint32_t {
    GLOB_IndirectDicts = 0x01,          // dictionaries of the current level
    GLOB_IndirectNestedDicts = 0x02,    // dictionaries from the next level down
    GLOB_IndirectArrays = 0x10,         // arrays of the current level
    GLOB_IndirectNestedArrays = 0x20    // arrays from the next level down
};

class GLOB_Doc {
public:
    GLOB_Doc() noexcept : m_Impl(nullptr) {}
    explicit GLOB_Doc(GLOB_Impl* impl);
    GLOB_Doc(const GLOB_Doc& other);
    GLOB_Doc(GLOB_Doc&& other) noexcept;
    GLOB_Doc& operator=(const GLOB_Doc& other);
    GLOB_Doc& operator=(GLOB_Doc&& other) noexcept;
    virtual ~GLOB_Doc();

    virtual bool IsValid() const { return m_Impl != nullptr; }
    // Hooks for derived documents, run after opening and before closing.
    virtual void OnOpen() {}
    virtual void OnClose() {}

    GLOB_Impl* GetImpl() const { return m_Impl; }

    // Life cycle.
    bool Create(const std::string& header, int32_t flags);
    bool CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags);
    void Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password);
    void Close();
    // Saves into the document's file, or, when it has none, into a new
    // temporary file that is deleted by a later SaveAs or with the back end.
    void Save(int32_t version, int32_t fullSave);
    void SaveAs(const GFIL_FileSpec& file, int32_t version);
    bool CanSave() const;
    GFIL_FileSpec GetFileSysPath() const;

    std::string GetHeader() const;
    bool IsOpen() const { return m_Impl->IsOpen(); }
    bool IsReadOnly() const { return m_Impl->IsReadOnly(); }
    bool HasFile() const { return m_Impl->HasFile(); }
    GLOB_ImplementationType GetImplementationType() const;
    const char* GetImplementationName() const;
    static bool IsValidHeader(const std::string& header) { return GLOB_Impl::IsValidHeader(header); }

    int32_t GetPermissions() const { return m_Impl->GetPermissions(); }
    GLOB_Object GetInfoDict() const;
    void SetInfoString(const std::string& key, const std::string& value) const { m_Impl->SetInfoString(key, value); }
    void SetTrapped(const std::string& value) const { m_Impl->SetTrapped(value); }
    GLOB_Object GetRoot() const;
    void SetDocSecurity(const std::string& userPassword, const std::string& ownerPassword, int32_t permissions,
                        const std::string& authPassword) const
    {
        m_Impl->SetDocSecurity(userPassword, ownerPassword, permissions, authPassword);
    }
    void ClearObjectTags(int32_t value) const { m_Impl->ClearObjectTags(value); }

    // Observers of the document; the back end's dispatcher owns the callback.
    void AddObserver(GLIB_CallbackBase* callback) const;
    void RemoveObserver(GLIB_MessageTarget* target) const;
    void RemoveAllObservers() const;

    // Makers.
    GLOB_Object NewNull() const;
    GLOB_Object NewMark() const;
    GLOB_Object NewInteger(int32_t value, bool indirect = false) const;
    GLOB_Object NewBoolean(bool value, bool indirect = false) const;
    GLOB_Object NewReal(double value, bool indirect = false) const;
    GLOB_Object NewName(const std::string& name, bool indirect = false) const;
    GLOB_Object NewString(const std::string& bytes, bool indirect = false) const;
    GLOB_Object NewArray(int32_t sizeHint = 0, bool indirect = false) const;
    GLOB_Object NewDict(int32_t sizeHint = 0, bool indirect = false) const;

    // Stream objects (always indirect). "Filter", "DecodeParms" and "Length"
    // come from the data; the given dictionary (which may be empty or of
    // another back end) is copied, never changed.
    GLOB_Object NewStream(const GLOB_StreamData& data, const GLOB_Object& dict) const;
    // A stream whose data is the named file: "F", "FFilter", "FDecodeParms"
    // describe it and the stream's own data is empty.
    GLOB_Object NewExternalStream(const GFIL_FileSpec& file, const GLOB_Object& filter,
                                  const GLOB_Object& parameters, const GLOB_Object& dict) const;

    // Copies into this document; a copy from another back end is always deep.
    GLOB_Object CopyObject(const GLOB_Object& source, bool deep) const;
    GLOB_Object CopyObjectWithMap(const GLOB_Object& source, const GLOB_CopyMap& map, bool deep) const;

    // Rebuilds a tree in this document with the indirectness chosen by flags
    // (GLOB_IndirectFlags). References are followed without a map.
    GLOB_Object MakeCosObj(const GLOB_Object& source, uint32_t flags) const;

private:
    GLOB_Impl* m_Impl;
};

// Deletes a temporary file that a document was saved to. A failure is logged
// at level ERROR under the given source name and goes no further.
void GLOB_DeleteTempFile(const GFIL_FileSpec& file, const char* source);
