#include "CSEP/CSEP_SepJobContext.h"

#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include <algorithm>

iCSEP_SepJobContextCore::iCSEP_SepJobContextCore() : m_Monitor(nullptr, 0.5, 0.0, 1.0) {}

CSEP_SepJobContext::CSEP_SepJobContext()
    : m_Core(new (365, "CSEP_SepJobContext") iCSEP_SepJobContextCore)
{
}

CSEP_SepJobContext::CSEP_SepJobContext(const CSEP_SepJobContext& other) = default;

CSEP_SepJobContext& CSEP_SepJobContext::operator=(const CSEP_SepJobContext& other)
{
    if (this == &other || m_Core == other.m_Core)
        return *this;
    if (m_Core.GetCount() < 2)
        ReleaseResources();
    m_Core = other.m_Core;
    return *this;
}

CSEP_SepJobContext::~CSEP_SepJobContext()
{
    if (m_Core.GetCount() < 2)
        ReleaseResources();
}

void CSEP_SepJobContext::Init(const CPDF_Doc& target, const std::vector<std::string>& colorantNames)
{
    iCSEP_SepJobContextCore& core = *m_Core;
    core.m_TargetDoc = target;
    core.m_ColorantNames.clear();
    core.m_ColorantNames = {"Cyan", "Magenta", "Yellow", "Black"};
    for (const std::string& name : colorantNames) {
        if (CPDF_Colorant::IsAllOrNone(name))
            continue;
        if (std::find(core.m_ColorantNames.begin(), core.m_ColorantNames.end(), name) !=
            core.m_ColorantNames.end())
            continue;
        core.m_ColorantNames.push_back(name);
    }
    core.m_SharedCopies.clear();
    ReleaseResources();
}

CPDF_Doc CSEP_SepJobContext::GetTargetDoc() const { return m_Core->m_TargetDoc; }

uint32_t CSEP_SepJobContext::GetNumColorants() const
{
    return static_cast<uint32_t>(m_Core->m_ColorantNames.size());
}

std::string CSEP_SepJobContext::GetColorantName(uint32_t index) const
{
    return m_Core->m_ColorantNames.at(index);
}

std::vector<std::string> CSEP_SepJobContext::GetColorantNames() const { return m_Core->m_ColorantNames; }

void CSEP_SepJobContext::SetUseTempFiles(int32_t value) { m_Core->m_UseTempFiles = value; }
int32_t CSEP_SepJobContext::GetUseTempFiles() const { return m_Core->m_UseTempFiles; }
void CSEP_SepJobContext::SetSkipMarkedContent(int32_t value) { m_Core->m_SkipMarkedContent = value; }
int32_t CSEP_SepJobContext::GetSkipMarkedContent() const { return m_Core->m_SkipMarkedContent; }
void CSEP_SepJobContext::SetUseViewAlternates(int32_t value) { m_Core->m_UseViewAlternates = value; }
int32_t CSEP_SepJobContext::GetUseViewAlternates() const { return m_Core->m_UseViewAlternates; }
void CSEP_SepJobContext::SetUncompressed(int32_t value) { m_Core->m_Uncompressed = value; }
int32_t CSEP_SepJobContext::GetUncompressed() const { return m_Core->m_Uncompressed; }
void CSEP_SepJobContext::SetMaxInlineImageSize(uint32_t bytes) { m_Core->m_MaxInlineImageSize = bytes; }
uint32_t CSEP_SepJobContext::GetMaxInlineImageSize() const { return m_Core->m_MaxInlineImageSize; }

void CSEP_SepJobContext::AddTempFile(const GFIL_FileSpec& file) { m_Core->m_TempFiles.push_back(file); }

const std::vector<GFIL_FileSpec>& CSEP_SepJobContext::GetTempFiles() const { return m_Core->m_TempFiles; }

GLOB_Object CSEP_SepJobContext::CopyShared(const GLOB_Object& source)
{
    GLOB_Impl* target = GetTargetDoc().GetImpl();
    GLOB_Impl* from = source.GetImpl();
    GLOB_Object out;
    if (!target || !from || from == target) {
        out = GetTargetDoc().CopyObject(source, false);
        return out;
    }
    target->Copy(out, source, m_Core->m_SharedCopies[from], true);
    return out;
}

GLOB_Object CSEP_SepJobContext::CopyImageStream(const CPDF_Image& image)
{
    const CPDF_Doc doc = GetTargetDoc();
    if (!UsesTempFiles())
        return doc.CopyObject(image.GetObject(), false);
    const GFIL_FileSpec file = GFIL_GetTempFileSpec();
    AddTempFile(file);
    const GLOB_Object filter = image.GetFilter();
    const GLOB_Object parameters = image.GetDecodeParms();
    GLOB_StreamData spool(file, filter, parameters, 0);
    const GLOB_StreamData source = image.GetStreamData();
    const GLOB_StreamReadState state = source.OpenRead(1);
    try {
        for (;;) {
            FILT_FilterBuffer& chunk = source.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            spool.Write(chunk);
            chunk.Consume(chunk.DataAvailable());
        }
    } catch (...) {
        source.CloseRead(state);
        throw;
    }
    source.CloseRead(state);
    spool.FinishWriting();
    const GLOB_Object copy = doc.NewExternalStream(file, filter, parameters, doc.NewDict(0, false));
    CPDF_Image(image.GetImageParams(), copy, false);
    return copy;
}

void CSEP_SepJobContext::ReleaseResources()
{
    std::vector<GFIL_FileSpec> files;
    files.swap(m_Core->m_TempFiles);
    for (const GFIL_FileSpec& file : files) {
        if (!file || !file->HasPath() || !file->Exists())
            continue;
        try {
            GFIL_FileStream stream(file);
            stream->Delete();
        } catch (const GLIB_Exception& e) {
            GLIB_OStringStream text;
            text << "Failed to delete temporary file: ";
            GFIL_WriteFileSpec(text, file);
            text << " - ";
            GLIB_WriteException(text, e);
            GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
        }
    }
}

void CSEP_SepJobContext::SetProgressRange(double start, double end) { m_Core->m_Monitor.Reset(start, end); }

void CSEP_SepJobContext::AttachStream(const GLOB_Object& streams) { m_Core->m_Monitor.MonitorStreams(streams); }

void CSEP_SepJobContext::SetProgressCallback(GNRC_CancelCallback* callback, double intervalSeconds)
{
    m_Core->m_Monitor.SetTarget(callback, intervalSeconds);
}

bool CSEP_SepJobContext::IsCancelRequested() const { return m_Core->m_Monitor.IsCancelled(); }

GLOB_DocProgressMonitor& CSEP_SepJobContext::GetProgressMonitor() const { return m_Core->m_Monitor; }
