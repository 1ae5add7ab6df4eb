#include "GLOB/stream/iGLOB_StreamData_FileHandle.h"

#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/stream/iGLOB_StmRdStCore_FileHandle.h"

namespace {

constexpr uint32_t kOpenForReading = 0x110000;
constexpr int kStreamFileError = 1151012;

iGLOB_StmRdStCore_FileHandle& AsFileState(iGLOB_StreamReadStateCore& state)
{
    return static_cast<iGLOB_StmRdStCore_FileHandle&>(state);
}

}  // namespace

void iGLOB_OpenStreamFile(const GFIL_FileStream& file)
{
    try {
        file->Open(kOpenForReading);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != GFIL_ERR_NOT_FOUND && e.GetCode() != GFIL_ERR_BUSY)
            throw;
        GLIB_OStringStream text;
        text << "failed to open stream file \"";
        GFIL_WriteFileSpec(text, file.GetFileSpec());
        text << "\"; exception: ";
        GLIB_WriteException(text, e);
        throw GLIB_Exception(kStreamFileError, text.str(), __FILE__, __LINE__);
    }
}

iGLOB_StreamData_FileHandle::iGLOB_StreamData_FileHandle(const GFIL_FileStream& file, uint32_t rawOffset,
                                                         uint64_t rawLength)
    : m_File(file), m_RawOffset(rawOffset), m_RawLength(rawLength)
{
}

iGLOB_StreamData_FileHandle::iGLOB_StreamData_FileHandle(const GFIL_FileStream& file, uint32_t rawOffset,
                                                         uint64_t rawLength,
                                                         const GLIB_MessageDispatcher& docDispatcher)
    : iGLOB_StreamData_Impl(docDispatcher), m_File(file), m_RawOffset(rawOffset), m_RawLength(rawLength)
{
}

iGLOB_StreamData_FileHandle::~iGLOB_StreamData_FileHandle() = default;

bool iGLOB_StreamData_FileHandle::IsSameSource(const iGLOB_StreamData_Impl& other) const
{
    const auto* file = dynamic_cast<const iGLOB_StreamData_FileHandle*>(&other);
    if (!file || file->m_RawOffset != m_RawOffset || file->m_RawLength != m_RawLength)
        return false;
    const GFIL_FileSpec mine = m_File.GetFileSpec();
    const GFIL_FileSpec theirs = file->m_File.GetFileSpec();
    if (!mine || !theirs || !mine->HasPath() || !theirs->HasPath())
        return false;
    return GFIL_FileSpecToURL(mine, 0) == GFIL_FileSpecToURL(theirs, 0);
}

iGLOB_StreamReadStateCore* iGLOB_StreamData_FileHandle::OpenReadState(int32_t raw, const GLOB_Object& filter,
                                                                      const GLOB_Object& parameters)
{
    if (m_OpenCount == 0 && !m_File->IsOpen())
        iGLOB_OpenStreamFile(m_File);
    ++m_OpenCount;
    auto* state = GLIB_NEW iGLOB_StmRdStCore_FileHandle(m_File, m_RawOffset, m_RawLength);
    state->Rewind();
    if (raw == 0)
        state->SetFilters(filter, parameters);
    if ((filter.IsEmpty() || filter.GetType() == GLOB_TypeNull) && m_RawLength <= UINT32_MAX)
        SetDecodedLength(static_cast<uint32_t>(m_RawLength));
    return state;
}

void iGLOB_StreamData_FileHandle::RewindReadState(iGLOB_StreamReadStateCore& state)
{
    AsFileState(state).Rewind();
}

void iGLOB_StreamData_FileHandle::Read(iGLOB_StreamReadStateCore& state)
{
    AsFileState(state).ReadBlock();
}

void iGLOB_StreamData_FileHandle::SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset)
{
    AsFileState(state).SeekRaw(offset);
}

void iGLOB_StreamData_FileHandle::CloseReadState(iGLOB_StreamReadStateCore& state)
{
    AsFileState(state).Rewind();
    if (m_OpenCount > 0)
        --m_OpenCount;
    if (m_OpenCount == 0 && m_File->IsOpen())
        m_File->Close();
}
