#include "GLOB/stream/iGLOB_StreamDataCore.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "FILT/FILT_Filter.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectId.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamData_FileHandle.h"

namespace {

constexpr uint32_t kTempFileFlags = 0x30000;
constexpr size_t kFinishBufferSize = 4096;
// Bytes bound for a file go out in blocks of this size.
constexpr size_t kFileBlockSize = 64 * 1024;

void LogFilterFailure(const GLIB_Exception& e)
{
    GLIB_OStringStream text;
    text << "Caught GLIB_Exception from ProcessBytes(): ";
    GLIB_WriteException(text, e);
    GLIB_LogMessage(2, text.str().c_str(), __FILE__, __LINE__);
}

}  // namespace

iGLOB_StreamDataCore::iGLOB_StreamDataCore() = default;

iGLOB_StreamDataCore::~iGLOB_StreamDataCore()
{
    // A caller's file keeps what was written to it, even unfinished; a
    // temporary file goes with the core.
    if (m_CallerFile && IsSpilled()) {
        try {
            FlushFileBlock();
        } catch (...) {
        }
    }
    delete m_Source;
    delete m_Encoder;
}

void iGLOB_StreamDataCore::SetMemoryLimit(uint32_t limit)
{
    m_MemoryLimit = std::max(limit, GLOB_StreamMemoryLimit);
}

namespace {

// Filter specifications of stream data: a document of their own. A handle
// holds its document, and a specification kept in the default document by
// the data of a stream of that document, inside a reference cycle, would
// keep the document alive for ever, and with it every object it holds. The
// document holds no streams, so nothing in it holds it.
const GLOB_Doc& FilterSpecificationDoc()
{
    static const GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

// The filter entry holds an indirect object or a stream (a JBIG2Globals
// stream among the parameters): the shared document could come to hold
// streams, so it goes to a document of the stream data's own instead.
bool HoldsIndirectObject(const GLOB_Object& spec)
{
    std::vector<GLOB_Object> pending{spec};
    while (!pending.empty()) {
        const GLOB_Object object = pending.back();
        pending.pop_back();
        GLOB_Impl* impl = object.GetImpl();
        if (!impl)
            continue;
        const GLOB_ObjectType kind = object.GetType();
        if (impl->IsIndirect(object) || kind == GLOB_TypeStream)
            return true;
        if (kind == GLOB_TypeArray) {
            const int32_t n = impl->ArrayLength(object);
            for (int32_t i = 0; i < n; ++i)
                pending.push_back(object.GetAt(i));
        } else if (kind == GLOB_TypeDict) {
            GLOB_ObjectVector values;
            impl->DictGetValues(object, values);
            pending.insert(pending.end(), values.begin(), values.end());
        }
    }
    return false;
}

// Copies of filter entries under way on this thread. Copying a stream of a
// back end that makes stream data afresh on each request copies the new
// data's filter entries in turn, from inside the outer copy.
thread_local int gEntryCopies = 0;

struct EntryCopy {
    EntryCopy() { ++gEntryCopies; }
    ~EntryCopy() { --gEntryCopies; }
    EntryCopy(const EntryCopy&) = delete;
    EntryCopy& operator=(const EntryCopy&) = delete;
};

// Objects looked at, at most, to find a stream in a filter entry; an entry
// larger than this counts as reaching one.
constexpr size_t kReachLimit = 4096;

// Whether a stream can be reached from the value, through indirect objects.
bool ReachesStream(const GLOB_Object& value)
{
    std::vector<GLOB_Object> pending{value};
    std::set<GLOB_ObjectId> seen;
    size_t looked = 0;
    while (!pending.empty()) {
        if (++looked > kReachLimit)
            return true;
        const GLOB_Object object = pending.back();
        pending.pop_back();
        GLOB_Impl* impl = object.GetImpl();
        if (!impl)
            continue;
        const GLOB_ObjectType kind = object.GetType();
        if (kind == GLOB_TypeStream)
            return true;
        if (impl->IsIndirect(object)) {
            GLOB_ObjectId id;
            impl->GetObjectId(id, object);
            if (!seen.insert(id).second)
                continue;
        }
        if (kind == GLOB_TypeArray) {
            const int32_t n = impl->ArrayLength(object);
            for (int32_t i = 0; i < n; ++i)
                pending.push_back(object.GetAt(i));
        } else if (kind == GLOB_TypeDict) {
            GLOB_ObjectVector values;
            impl->DictGetValues(object, values);
            pending.insert(pending.end(), values.begin(), values.end());
        }
    }
    return false;
}

// A copy of the filter entry that holds no handle on the document the
// stream lives in. An entry with indirect objects is copied, with what they
// reach, into `own`, a memory document made for this stream data on first
// use: it holds nothing else, so it goes with the data, and what it holds in
// cycles goes with it. The stream data of a stream met while an entry is
// copied (a JBIG2Globals stream) keeps its own entries unless they reach a
// stream in turn: those would be copied again inside their own copy, for
// ever where they lead back, and no filter takes a stream of a stream.
GLOB_Object KeepSpecification(const GLOB_Object& spec, GLOB_Doc& own)
{
    if (spec.GetType() == GLOB_TypeNull)
        return GLOB_Object();
    if (!HoldsIndirectObject(spec))
        return FilterSpecificationDoc().CopyObject(spec, true);
    if (gEntryCopies > 0 && ReachesStream(spec))
        return GLOB_Object();
    if (!own.IsValid())
        own = GLOB_NewMemoryDoc();
    const EntryCopy copying;
    return own.CopyObject(spec, true);
}

}  // namespace

void iGLOB_StreamDataCore::SetFilters(const GLOB_Object& filter, const GLOB_Object& parameters)
{
    // A null filter or null parameters are kept as empty handles, the others
    // where no stream of the caller's document keeps them (KeepSpecification):
    // a stream of the default document in a reference cycle would otherwise
    // keep that document alive through its own data.
    GLOB_Doc own;
    m_Filter = KeepSpecification(filter, own);
    m_Parameters = KeepSpecification(parameters, own);
}

bool iGLOB_StreamDataCore::HasNullFilter() const
{
    return m_Filter.IsEmpty() || m_Filter.GetType() == GLOB_TypeNull;
}

void iGLOB_StreamDataCore::SetEncoder(FILT_Filter* encoder)
{
    delete m_Encoder;
    m_Encoder = encoder;
}

void iGLOB_StreamDataCore::SetFile(const GFIL_FileStream& file)
{
    m_File = file;
    m_CallerFile = true;
}

void iGLOB_StreamDataCore::SetSource(iGLOB_StreamData_Impl* source)
{
    if (source == m_Source)
        return;
    delete m_Source;
    m_Source = source;
}

void iGLOB_StreamDataCore::WriteToFile(const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return;
    if (m_FileBlock.size() + count > kFileBlockSize) {
        FlushFileBlock();
        if (count >= kFileBlockSize) {
            uint32_t length = static_cast<uint32_t>(count);
            m_File.Write(bytes, length);
            return;
        }
    }
    if (m_FileBlock.capacity() == 0)
        m_FileBlock.reserve(kFileBlockSize);
    m_FileBlock.insert(m_FileBlock.end(), bytes, bytes + count);
}

void iGLOB_StreamDataCore::FlushFileBlock()
{
    if (m_FileBlock.empty())
        return;
    uint32_t length = static_cast<uint32_t>(m_FileBlock.size());
    // Emptied first: a write that throws does not leave the block to be
    // written again.
    std::vector<uint8_t> block;
    block.swap(m_FileBlock);
    m_File.Write(block.data(), length);
    block.clear();
    m_FileBlock.swap(block);
}

void iGLOB_StreamDataCore::StoreBytes(FILT_FilterBuffer& buffer)
{
    const size_t unread = buffer.DataAvailable();
    if (IsSpilled()) {
        WriteToFile(buffer.GetReadPos(), unread);
    } else {
        if (m_Buffer.GetStorageStart() == nullptr) {
            m_Memory.reset(GLIB_NEW uint8_t[m_MemoryLimit]);
            m_Buffer.SetStorage(m_Memory.get(), m_MemoryLimit, false);
        }
        if (m_Buffer.SpaceRemaining() >= unread) {
            if (unread > 0)
                std::memcpy(m_Buffer.GetWritePos(), buffer.GetReadPos(), unread);
            m_Buffer.Produce(unread);
        } else {
            // The bytes no longer fit: everything moves to a temporary file.
            m_File = GFIL_OpenTempFile(kTempFileFlags);
            WriteToFile(m_Buffer.GetReadPos(), m_Buffer.DataAvailable());
            m_Buffer = FILT_FilterBuffer();
            m_Memory.reset();
            WriteToFile(buffer.GetReadPos(), unread);
        }
    }
    buffer.Consume(unread);
}

void iGLOB_StreamDataCore::WriteToStream(FILT_FilterBuffer& buffer)
{
    m_WrittenTotal += static_cast<uint32_t>(buffer.DataAvailable());
    if (!m_Encoder) {
        StoreBytes(buffer);
        return;
    }
    const uint32_t hint = m_Encoder->GetSizeHint();
    // Never below 4096 bytes: written buffers may be tiny, and encoders that
    // emit groups of bytes (ASCII85, chains) make no progress in a byte or two.
    if (m_EncoderOutput.GetStorageStart() == nullptr)
        m_EncoderOutput.SetStorage(nullptr, std::max<size_t>({buffer.Size(), hint, kFinishBufferSize}), true);
    if (m_EncoderOutput.Size() < hint) {
        GLIB_OStringStream text;
        text << "Filter output buffer size is " << m_EncoderOutput.Size() << "Expecting a buffer size of a least"
             << hint << "bytes";
        const GLIB_Exception error(GLOB_ErrEncoderOutput, text.str(), __FILE__, __LINE__);
        GLIB_OStringStream log;
        log << "Throw an GLIB_Exception in WriteToStream(): ";
        GLIB_WriteException(log, error);
        GLIB_LogMessage(2, log.str().c_str(), __FILE__, __LINE__);
        throw error;
    }
    while (!buffer.IsExhausted()) {
        if (m_EncoderOutput.IsEndOfData() && m_EncoderOutput.IsExhausted())
            break;
        m_EncoderOutput.Reset();
        RunEncoder(buffer);
        StoreBytes(m_EncoderOutput);
    }
}

void iGLOB_StreamDataCore::RunEncoder(FILT_FilterBuffer& input)
{
    try {
        m_Encoder->ProcessBytes(input, m_EncoderOutput);
    } catch (const GLIB_Exception& e) {
        LogFilterFailure(e);
        throw;
    }
}

void iGLOB_StreamDataCore::FinishWriting()
{
    const bool encoded = m_Encoder != nullptr;
    if (encoded) {
        if (m_EncoderOutput.GetStorageStart() == nullptr)
            m_EncoderOutput.SetStorage(nullptr, kFinishBufferSize, true);
        FILT_FilterBuffer end;
        end.SetEndOfData(true);
        for (;;) {
            if (!m_EncoderOutput.IsExhausted())
                StoreBytes(m_EncoderOutput);
            if (m_EncoderOutput.IsEndOfData() && m_EncoderOutput.IsExhausted())
                break;
            m_EncoderOutput.Reset();
            RunEncoder(end);
        }
    }

    iGLOB_StreamData_Impl* source = nullptr;
    if (IsSpilled()) {
        FlushFileBlock();
        const uint64_t size = m_File->GetSize();
        m_File->Close();
        source = GLIB_NEW iGLOB_StreamData_FileHandle(m_File, 0, size);
    } else if (m_Buffer.GetStorageStart() != nullptr) {
        // The stored bytes start at the storage start; the source takes them over.
        const uint32_t length = static_cast<uint32_t>(m_Buffer.DataAvailable());
        m_Buffer = FILT_FilterBuffer();
        source = GLIB_NEW iGLOB_StreamData_Buffer(m_Memory.get(), length, 0);
        m_Memory.release();
    } else {
        source = GLIB_NEW iGLOB_StreamData_Buffer();
    }
    if (encoded || HasNullFilter())
        source->SetDecodedLength(m_WrittenTotal);

    delete m_Encoder;
    m_Encoder = nullptr;
    m_EncoderOutput = FILT_FilterBuffer();
    m_File = GFIL_FileStream();
    m_CallerFile = false;
    std::vector<uint8_t>().swap(m_FileBlock);
    SetSource(source);
}
