// The document life cycle of the host back end: create, open, close, save,
// save under a name and security.
#include <cstring>
#include <string>

#include "COSF/COSF_HostPath.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_Versions.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Names.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "PDFL/PDFL_PDCalls5.h"

namespace
{
constexpr const char* kSource = "COSF_PDFL_Impl";
constexpr std::uint32_t kCreateReplacing = 0x30001;
constexpr std::uint32_t kOpenReadSequential = 0x110000;
constexpr std::uint32_t kOpenReadWrite = 0x30000;
constexpr std::uint32_t kHostOpenReadWriteCreate = 7;
constexpr HOST_Word kCosSaveFlags = 11;
constexpr std::uint16_t kFullSave = 0x21;
constexpr std::size_t kProducerLength = 63;
constexpr std::size_t kMaxPassword = 254;

[[noreturn]] void Fail(int code, const std::string& message, int line)
{
    throw GLIB_Exception(code, message, kSource, line);
}

std::string Quoted(const GFIL_FileSpec& file)
{
    GLIB_OStringStream text;
    text << '"';
    GFIL_WriteFileSpec(text, file);
    text << '"';
    return text.str();
}

std::string Description(const GLIB_Exception& e)
{
    GLIB_OStringStream text;
    GLIB_WriteException(text, e);
    return text.str();
}

bool IsPdfHeader(const std::string& header)
{
    return header.compare(0, 5, "%PDF-") == 0;
}

// Creates the file (replacing one that exists) and closes it again.
void CreateOnDisk(const GFIL_FileSpec& file)
{
    GFIL_FileStream stream(file);
    stream->Create(kCreateReplacing);
    stream->Close();
}

// The host's displayable text of a path.
std::string DisplayText(const COSF_HostPath& path)
{
    char* text = PDFL_ASCall22(path.GetFileSys(), path.GetPath(), 0);
    std::string copy = text ? text : "";
    if (text)
        PDFL_ASCall3(text);
    return copy;
}

void StorePassword(char* field, const std::string& password)
{
    const std::size_t length = std::min(password.size(), kMaxPassword);
    std::memcpy(field, password.data(), length);
    field[length] = '\0';
}
}  // namespace

bool COSF_PDFL_Impl::Create(const std::string& header, int32_t flags)
{
    Close();
    if (!IsValidHeader(header))
        Fail(COSF_ErrInvalidHeader, "Invalid CosDoc header \"" + header + "\"; cannot Create() with this value",
             __LINE__);
    SetHeader(header);
    if (IsPdfHeader(header)) {
        m_PDDoc = PDFL_PDCall69();
        if (!m_PDDoc)
            Fail(COSF_ErrCreate, "Unable to create new PDF Document", __LINE__);
        m_Owned = true;
        m_CosDoc = PDFL_PDCall78(m_PDDoc);
        const std::string producer = GLOB_ProducerValue.substr(0, kProducerLength);
        PDFL_PDCall105(m_PDDoc, GLOB_KeyProducer.c_str(), producer.data(), static_cast<std::int32_t>(producer.size()));
    } else {
        m_CosDoc = PDFL_CosCall40(static_cast<HOST_Word>(flags & COSF_OpenRepair));
        if (!m_CosDoc)
            Fail(COSF_ErrCreate, "Unable to create new Cos Document", __LINE__);
    }
    m_File = GFIL_FileSpec();
    m_Open = true;
    m_ReadOnly = false;
    m_HasFile = false;
    m_Owned = true;
    return true;
}

bool COSF_PDFL_Impl::CreateForFile(const GFIL_FileSpec& file, const std::string& header, int32_t flags)
{
    Create(header, flags);
    try {
        CreateOnDisk(file);
    } catch (const GLIB_Exception& e) {
        Close();
        Fail(COSF_ErrCreate, "Unable to create a new CosDoc for file " + Quoted(file) + "; " + Description(e),
             __LINE__);
    }
    COSF_HostPath path;
    path.Set(file, nullptr);
    HOST_File opened = nullptr;
    const HOST_ErrorCode error = PDFL_ASCall26(path.GetFileSys(), path.GetPath(), kHostOpenReadWriteCreate, &opened);
    if (error != 0) {
        const std::string shown = DisplayText(path);
        Close();
        Fail(COSF_ErrCreate,
             "Unable to create a new ASFile for file \"" + shown + "\"; error: " + std::to_string(error), __LINE__);
    }
    m_HostFile = opened;
    PDFL_ASCall32(m_HostFile, 0);
    m_File = file;
    m_Open = true;
    m_ReadOnly = false;
    m_HasFile = false;
    return true;
}

void COSF_PDFL_Impl::Open(const GFIL_FileSpec& file, int32_t flags, const std::string& password)
{
    Close();
    if (!file || !file->HasPath() || !file->IsFile())
        Fail(COSF_ErrOpen, "Unable to open an existing CosDoc for file " + Quoted(file) + "; the file doesn't exist",
             __LINE__);
    const bool writable = (flags & COSF_OpenWritable) != 0;
    m_ReadOnly = !writable;

    std::string header;
    {
        GFIL_FileStream stream(file);
        try {
            stream->Open(writable ? kOpenReadWrite : kOpenReadSequential);
        } catch (const GLIB_Exception& e) {
            Fail(COSF_ErrOpen, "Unable to open an existing CosDoc for file " + Quoted(file) + "; " + Description(e),
                 __LINE__);
        }
        char bytes[32] = {};
        std::uint32_t count = 31;
        stream.Read(bytes, count);
        bytes[count] = '\0';
        header = bytes;
        if (!IsValidHeader(header)) {
            stream->Close();
            Fail(COSF_ErrNotADocument,
                 "File header \"" + header + "\" doesn't look like a CosDoc; cannot open file " + Quoted(file),
                 __LINE__);
        }
        SetHeader(header);
        header = GetHeader();
        if (IsPdfHeader(header) && writable &&
            (header.compare(0, 8, "%PDF-1.0") == 0 || header.compare(0, 8, "%PDF-1.1") == 0 ||
             header.compare(0, 8, "%PDF-1.2") == 0)) {
            // Older headers are raised to 1.3 before the host reads the file.
            std::uint32_t written = 8;
            stream.SetPosition(0);
            try {
                stream.Write("%PDF-1.3", written);
            } catch (const GLIB_Exception&) {
                written = 0;
            }
            if (written < 8) {
                const std::string text = "Unable to correct older PDF file header in file: " + Quoted(file) +
                                         "; older files may crash Adobe's PDF Library on " +
                                         "PDFL_ASFileClose() following a save.";
                GLIB_LogMessage(3, text.c_str(), kSource, __LINE__);
            }
            SetHeader("%PDF-1.3");
            header = GetHeader();
        }
        stream->Close();
    }

    COSF_HostPath path;
    path.Set(file, nullptr);
    if (IsPdfHeader(header) && !(flags & COSF_OpenAsCosDoc)) {
        try {
            m_PDDoc = PDFL_PDCall291(path.GetPath(), path.GetFileSys(), &OpenAuthorizationProc,
                                     const_cast<char*>(password.c_str()), static_cast<HOST_Word>(flags & COSF_OpenRepair));
            m_CosDoc = m_PDDoc ? PDFL_PDCall78(m_PDDoc) : nullptr;
        } catch (const GLIB_Exception& e) {
            m_PDDoc = nullptr;
            m_CosDoc = nullptr;
            if (e.GetCode() == COSF_ErrSecurity)
                throw;
        }
    }
    if (!m_PDDoc) {
        // The host takes the first line of the file to expect; the whole
        // header starts with its prefix, and the stand-in host compares the
        // whole line.
        const std::string& prefix = header;
        HOST_CosOpenRec record;
        record.flags = static_cast<HOST_Word>(flags & COSF_OpenRepair);
        record.fileSys = path.GetFileSys();
        record.path = path.GetPath();
        record.header = prefix.c_str();
        m_CosDoc = PDFL_CosCall38(&record);
    }
    if (!m_CosDoc)
        Fail(COSF_ErrOpen, "Unable to open an existing CosDoc for file " + Quoted(file), __LINE__);
    m_File = file;
    m_Open = true;
    m_HasFile = true;
    m_Owned = true;
}

HOST_Bool COSF_PDFL_Impl::OpenAuthorizationProc(HOST_PDDoc doc, void* clientData)
{
    return PDFL_GuardHostCallback("COSF_PDFL_Impl", "OpenAuthorizationProc", [&]() -> HOST_Bool {
        return (PDFL_PDCall108(doc, HOST_kPDAccessOpen, clientData) & HOST_kPDAccessOpen) ? 1 : 0;
    });
}

void COSF_PDFL_Impl::Close()
{
    if (m_Owned) {
        if (m_PDDoc) {
            HOST_PDDoc doc = m_PDDoc;
            m_PDDoc = nullptr;
            m_CosDoc = nullptr;
            HOST_File file = m_HostFile;
            m_HostFile = nullptr;
            PDFL_PDCall71(doc);
            if (file && !m_HasFile)
                PDFL_ASFileClose(file);
        }
        if (m_CosDoc) {
            HOST_CosDoc doc = m_CosDoc;
            m_CosDoc = nullptr;
            PDFL_CosCall39(doc);
        }
        if (m_HostFile) {
            HOST_File file = m_HostFile;
            m_HostFile = nullptr;
            PDFL_ASFileClose(file);
        }
    }
    m_Open = false;
    m_ReadOnly = true;
}

void COSF_PDFL_Impl::Save(int32_t version, int32_t fullSave)
{
    if (m_PDDoc) {
        std::uint16_t major = 0, minor = 0;
        PDFL_PDCall81(m_PDDoc, &major, &minor);
        HOST_PDSaveRec record;
        COSF_VersionToHostVersion(version, record.major, record.minor);
        COSF_HostPath path;
        if (m_HostFile) {
            HOST_File file = m_HostFile;
            COSF_PathOfHostFile(file, path);
            m_HostFile = nullptr;
            PDFL_ASFileClose(file);
            record.flags = kFullSave;
            record.path = path.GetPath();
        } else if (fullSave || (PDFL_PDCall74(m_PDDoc) & HOST_kPDDocRequiresFullSave) || record.major != major ||
                   record.minor != minor || record.major == 0) {
            HOST_File own = PDFL_PDCall79(m_PDDoc);
            if (own)
                COSF_PathOfHostFile(own, path);
            record.flags = kFullSave;
            record.path = path.GetPath();
        } else {
            record.flags = 0;
            record.path = nullptr;
        }
        record.fileSys = nullptr;
        PDFL_PDCall297(m_PDDoc, &record);
        SetHeader(COSF_VersionToHeader(version, GetHeader()));
    } else {
        const std::string header = COSF_VersionToCosHeader(version, GetHeader());
        HOST_CosSaveRec record;
        record.header = header.c_str();
        PDFL_CosCall46(m_CosDoc, m_HostFile, kCosSaveFlags, &record);
        SetHeader(header);
    }
    m_HasFile = true;
}

void COSF_PDFL_Impl::SaveAs(const GFIL_FileSpec& file, int32_t version)
{
    if (!file || !file->HasPath() || !file->Exists()) {
        try {
            CreateOnDisk(file);
        } catch (const GLIB_Exception& e) {
            Fail(COSF_ErrCreate, "Unable to save-as a CosDoc for file " + Quoted(file) + "; " + Description(e),
                 __LINE__);
        }
    }
    COSF_HostPath path;
    path.Set(file, nullptr);
    if (m_PDDoc) {
        if (m_HostFile) {
            HOST_File held = m_HostFile;
            m_HostFile = nullptr;
            PDFL_ASFileClose(held);
        }
        HOST_PDSaveRec record;
        record.flags = kFullSave;
        record.path = path.GetPath();
        record.fileSys = nullptr;
        COSF_VersionToHostVersion(version, record.major, record.minor);
        PDFL_PDCall297(m_PDDoc, &record);
        SetHeader(COSF_VersionToHeader(version, GetHeader()));
    } else {
        const bool held = m_HostFile != nullptr;
        if (held) {
            HOST_File old = m_HostFile;
            m_HostFile = nullptr;
            PDFL_ASFileClose(old);
        }
        HOST_File opened = nullptr;
        const HOST_ErrorCode error =
            PDFL_ASCall26(path.GetFileSys(), path.GetPath(), kHostOpenReadWriteCreate, &opened);
        if (error != 0)
            Fail(COSF_ErrCreate,
                 "Unable to create a new ASFile for file " + Quoted(file) + "; error: " + std::to_string(error),
                 __LINE__);
        m_HostFile = opened;
        PDFL_ASCall32(m_HostFile, 0);
        const std::string header = COSF_VersionToCosHeader(version, GetHeader());
        HOST_CosSaveRec record;
        record.header = header.c_str();
        PDFL_CosCall41(m_CosDoc, m_HostFile, kCosSaveFlags, &record);
        SetHeader(header);
        if (!held && m_File && m_File->HasPath()) {
            // A document read from a file continues on the new one.
            Close();
            const std::string& prefix = header;
            HOST_CosOpenRec open;
            open.flags = 1;
            open.fileSys = path.GetFileSys();
            open.path = path.GetPath();
            open.header = prefix.c_str();
            m_CosDoc = PDFL_CosCall38(&open);
            if (!m_CosDoc)
                Fail(COSF_ErrOpen, "Unable to open an existing CosDoc for file " + Quoted(file), __LINE__);
            m_Open = true;
            m_Owned = true;
        }
    }
    m_HasFile = true;
    m_File = file;
}

void COSF_PDFL_Impl::SetDocSecurity(const std::string& userPassword, const std::string& ownerPassword,
                                    int32_t restrictions, const std::string& authPassword)
{
    if (!m_PDDoc)
        return;
    if (GetPermissions() != 0 &&
        !(PDFL_PDCall108(m_PDDoc, HOST_kPDAccessOwner, const_cast<char*>(authPassword.c_str())) &
          HOST_kPDAccessOwner))
        Fail(COSF_ErrSecurity, "Unable to change security; The owner password is required for this action.",
             __LINE__);
    if (userPassword.empty() && ownerPassword.empty() && restrictions == 0) {
        PDFL_PDCall111(m_PDDoc, HOST_kNoAtom);
        return;
    }
    PDFL_PDCall111(m_PDDoc, PDFL_CorCall5("Standard"));
    HOST_StdSecurityData* data = PDFL_PDDocNewSecurityData(m_PDDoc);
    if (!data)
        Fail(COSF_ErrSecurity,
             std::string("Unable to create a new PDFL_StdSecurityData record; ") +
                 "PDFL_PDDocNewSecurityData() returned NULL.",
             __LINE__);
    *data = HOST_StdSecurityData();
    data->size = sizeof(HOST_StdSecurityData);
    if (!userPassword.empty()) {
        data->newUserPassword = 1;
        data->hasUserPassword = 1;
        StorePassword(data->userPassword, userPassword);
    }
    if (!ownerPassword.empty()) {
        data->newOwnerPassword = 1;
        data->hasOwnerPassword = 1;
        StorePassword(data->ownerPassword, ownerPassword);
    }
    std::uint32_t permissions = 0xFFFFFFFFu;
    if (restrictions & COSF_RestrictPrint)
        permissions &= ~HOST_kPermPrint;
    if (restrictions & COSF_RestrictChange)
        permissions ^= HOST_kPermEdit;
    if (restrictions & COSF_RestrictCopy)
        permissions ^= HOST_kPermCopy;
    if (restrictions & COSF_RestrictAnnotations)
        permissions ^= HOST_kPermEditNotes;
    data->permissions = permissions;
    PDFL_PDCall110(m_PDDoc, data);
    PDFL_PDCall75(m_PDDoc, HOST_kPDDocRequiresFullSave);
}
