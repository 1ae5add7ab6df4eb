#include "GLOB/stream/GLOB_StreamData.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/message/GLOB_DocStreamOpenMessage.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/message/GLOB_NewStreamMessage.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/message/GLOB_StreamCloseMessage.h"
#include "GLOB/message/GLOB_StreamFinishWritingMessage.h"
#include "GLOB/message/GLOB_StreamReadMessage.h"
#include "GLOB/message/GLOB_StreamSeekMessage.h"
#include "GLOB/message/GLOB_StreamWriteMessage.h"
#include "GLOB/stream/iGLOB_StreamDataCore.h"
#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamData_FileHandle.h"
#include "GLOB/stream/iGLOB_StreamData_String.h"

namespace {

constexpr uint32_t kCreateForWriting = 0x30001;
constexpr size_t kDecodeBufferSize = 0x4000;

bool IsNull(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

// A buffer over the caller's bytes, all unread, ending the stream.
FILT_FilterBuffer WholeBytes(const void* bytes, uint32_t length)
{
    FILT_FilterBuffer buffer;
    if (bytes != nullptr && length > 0) {
        buffer.SetStorage(static_cast<uint8_t*>(const_cast<void*>(bytes)), length, false);
        buffer.Produce(length);
    }
    buffer.SetEndOfData(true);
    return buffer;
}

}  // namespace

GLOB_StreamData::Dispatcher& GLOB_StreamData::ProcessDispatcher()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

GLOB_StreamData::GLOB_StreamData() = default;

GLOB_StreamData::GLOB_StreamData(const GLOB_Object& filter, const GLOB_Object& parameters, int32_t encode)
{
    MakeWritable(filter, parameters, encode);
    AnnounceNew();
}

GLOB_StreamData::GLOB_StreamData(const GFIL_FileSpec& file, const GLOB_Object& filter,
                                 const GLOB_Object& parameters, int32_t encode)
{
    MakeWritable(filter, parameters, encode);
    GFIL_FileStream stream(file);
    stream->Create(kCreateForWriting);
    m_Core->SetFile(stream);
    AnnounceNew();
}

GLOB_StreamData::GLOB_StreamData(const void* bytes, uint32_t length, GLOB_StreamSourceMode mode,
                                 const GLOB_Object& filter, const GLOB_Object& parameters, uint32_t memoryLimit)
{
    if (bytes == nullptr)
        length = 0;
    switch (mode) {
    case GLOB_SourceModeFlate: {
        GLOB_StreamData written(GLOB_NewDefaultDocName(GLOB_NameFlateDecode), GLOB_Object(), 1);
        written.SetMemoryLimit(memoryLimit);
        FILT_FilterBuffer buffer = WholeBytes(bytes, length);
        written.WriteDecoded(buffer, filter, parameters);
        written.FinishWriting();
        Take(written);
        break;
    }
    case GLOB_SourceModeCopy: {
        GLOB_StreamData written(filter, parameters, 0);
        written.SetMemoryLimit(memoryLimit);
        FILT_FilterBuffer buffer = WholeBytes(bytes, length);
        written.Write(buffer);
        written.FinishWriting();
        Take(written);
        break;
    }
    case GLOB_SourceModeReference:
        m_Core = TMPL_ReferenceCountPointer<iGLOB_StreamDataCore>(GLIB_NEW iGLOB_StreamDataCore());
        m_Core->SetFilters(filter, parameters);
        m_Core->SetMemoryLimit(memoryLimit);
        Install(GLIB_NEW iGLOB_StreamData_Buffer(static_cast<const uint8_t*>(bytes), length, 1));
        break;
    default: {
        GLIB_OStringStream text;
        text << "Unknown GLOB_StreamSourceMode value: " << static_cast<int32_t>(mode);
        GLIB_LogMessage(0, text.str().c_str(), __FILE__, __LINE__);
        break;
    }
    }
}

GLOB_StreamData::GLOB_StreamData(const char* text, GLOB_StreamSourceMode mode, uint32_t memoryLimit)
    : GLOB_StreamData(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0, mode, GLOB_Object(), GLOB_Object(),
                      memoryLimit)
{
    GetSource()->SetDecodedLength(text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

GLOB_StreamData::GLOB_StreamData(const std::string& bytes, uint32_t memoryLimit)
    : m_Core(GLIB_NEW iGLOB_StreamDataCore())
{
    m_Core->SetMemoryLimit(memoryLimit);
    Install(GLIB_NEW iGLOB_StreamData_String(bytes.data(), static_cast<uint32_t>(bytes.size())));
    GetSource()->SetDecodedLength(static_cast<uint32_t>(bytes.size()));
}

GLOB_StreamData::GLOB_StreamData(const GFIL_FileSpec& file, uint32_t rawOffset, const GLOB_Object& filter,
                                 const GLOB_Object& parameters)
{
    GFIL_FileStream stream(file);
    iGLOB_OpenStreamFile(stream);
    const uint64_t size = stream->GetSize();
    stream->Close();
    // An offset beyond the end leaves an empty range. A file beyond 4 GiB
    // keeps its full length.
    const uint64_t length = rawOffset < size ? size - rawOffset : 0;
    m_Core = TMPL_ReferenceCountPointer<iGLOB_StreamDataCore>(GLIB_NEW iGLOB_StreamDataCore());
    m_Core->SetFilters(filter, parameters);
    Install(GLIB_NEW iGLOB_StreamData_FileHandle(stream, rawOffset, length));
    if (IsNull(filter) && length <= UINT32_MAX)
        GetSource()->SetDecodedLength(static_cast<uint32_t>(length));
}

GLOB_StreamData::GLOB_StreamData(const GFIL_FileStream& file, uint32_t rawOffset, uint32_t rawLength,
                                 const GLOB_Object& filter, const GLOB_Object& parameters)
    : m_Core(GLIB_NEW iGLOB_StreamDataCore())
{
    m_Core->SetFilters(filter, parameters);
    Install(GLIB_NEW iGLOB_StreamData_FileHandle(file, rawOffset, rawLength));
    if (IsNull(filter))
        GetSource()->SetDecodedLength(rawLength);
}

GLOB_StreamData::GLOB_StreamData(iGLOB_StreamDataCore* body, iGLOB_StreamData_Impl* source)
{
    std::unique_ptr<iGLOB_StreamData_Impl> owned(source);
    m_Core = TMPL_ReferenceCountPointer<iGLOB_StreamDataCore>(body ? body : GLIB_NEW iGLOB_StreamDataCore());
    Install(owned.release());
}

GLOB_StreamData::GLOB_StreamData(const GLOB_StreamData& other) : GLIB_Observable(other), m_Core(other.m_Core)
{
    GetDispatcher() = other.GetDispatcher();
}

GLOB_StreamData& GLOB_StreamData::operator=(const GLOB_StreamData& other)
{
    if (this != &other)
        Take(other);
    return *this;
}

GLOB_StreamData::~GLOB_StreamData() = default;

void GLOB_StreamData::Take(const GLOB_StreamData& other)
{
    GetDispatcher() = other.GetDispatcher();
    m_Core = other.m_Core;
}

void GLOB_StreamData::MakeWritable(const GLOB_Object& filter, const GLOB_Object& parameters, int32_t encode)
{
    m_Core = TMPL_ReferenceCountPointer<iGLOB_StreamDataCore>(GLIB_NEW iGLOB_StreamDataCore());
    m_Core->SetFilters(filter, parameters);
    if (encode == 1 && !IsNull(filter))
        m_Core->SetEncoder(GLOB_MakeFilterChain(filter, parameters, GLOB_FilterEncode));
}

void GLOB_StreamData::AnnounceNew()
{
    const GLOB_NewStreamMessage message(*this);
    ProcessDispatcher().GetDispatcher().Send(message);
}

void GLOB_StreamData::Install(iGLOB_StreamData_Impl* source)
{
    m_Core->SetSource(source);
}

bool GLOB_StreamData::IsFinished() const
{
    return m_Core && m_Core->GetSource() != nullptr;
}

iGLOB_StreamData_Impl* GLOB_StreamData::GetSource() const
{
    return m_Core ? m_Core->GetSource() : nullptr;
}

void GLOB_StreamData::Write(FILT_FilterBuffer& buffer)
{
    const GLOB_StreamWriteMessage message(*this, static_cast<uint32_t>(buffer.DataAvailable()));
    GetDispatcher().Send(message);
    m_Core->WriteToStream(buffer);
}

void GLOB_StreamData::WriteDecoded(FILT_FilterBuffer& buffer, const GLOB_Object& filter,
                                   const GLOB_Object& parameters)
{
    if (IsNull(filter)) {
        Write(buffer);
        return;
    }
    std::unique_ptr<FILT_Filter> decoder(GLOB_MakeFilterChain(filter, parameters, GLOB_FilterDecode));
    FILT_FilterBuffer output(kDecodeBufferSize);
    for (;;) {
        output.Reset();
        try {
            decoder->ProcessBytes(buffer, output);
        } catch (const GLIB_Exception& e) {
            GLIB_OStringStream text;
            text << "Caught GLIB_Exception from ProcessBytes(): ";
            GLIB_WriteException(text, e);
            GLIB_LogMessage(2, text.str().c_str(), __FILE__, __LINE__);
            throw;
        }
        const bool end = output.IsEndOfData();
        const bool produced = !output.IsExhausted();
        if (produced)
            Write(output);
        if (end)
            break;
        // Input without its end flag: the decoder waits for bytes that this
        // call does not have.
        if (!produced && buffer.IsExhausted() && !buffer.IsEndOfData())
            break;
    }
}

void GLOB_StreamData::FinishWriting()
{
    m_Core->FinishWriting();
    const GLOB_StreamFinishWritingMessage message(*this);
    GetDispatcher().Send(message);
}

GLOB_StreamReadState GLOB_StreamData::OpenRead(int32_t raw) const
{
    GLOB_StreamReadState state(GetSource()->OpenReadState(raw, m_Core->GetFilter(), m_Core->GetParameters()));
    // The message is made for the first receiver that has listeners: a
    // receiver may register on the stream itself, so each one is asked in
    // turn, after those before it were sent the message.
    std::optional<GLOB_DocStreamOpenMessage> message;
    const auto sendTo = [&](const GLIB_MessageDispatcher& dispatcher) {
        if (dispatcher.GetCount() == 0)
            return;
        if (!message)
            message.emplace(*this);
        dispatcher.Send(*message);
    };
    sendTo(GetDispatcher());
    sendTo(ProcessDispatcher().GetDispatcher());
    if (GetSource()->HasDocListeners()) {
        if (!message)
            message.emplace(*this);
        GetSource()->SendDocMessage(*message);
    }
    return state;
}

FILT_FilterBuffer& GLOB_StreamData::Read(const GLOB_StreamReadState& state) const
{
    iGLOB_StreamReadStateCore& core = *state;
    FILT_FilterBuffer* output = &core.GetOutput();
    while (output->IsExhausted() && !output->IsEndOfData()) {
        GetSource()->Read(core);
        output = &core.GetOutput();
    }
    if (GetDispatcher().GetCount() > 0) {
        const GLOB_StreamReadMessage message(*this, core.GetRawConsumed());
        GetDispatcher().Send(message);
    }
    return *output;
}

void GLOB_StreamData::Seek(const GLOB_StreamReadState& state, uint32_t offset) const
{
    iGLOB_StreamData_Impl* source = GetSource();
    const bool filtered = state.HasFilters();
    if (!filtered && source->CanSeekRaw()) {
        const GLOB_StreamSeekMessage message(*this, offset);
        GetDispatcher().Send(message);
        source->SeekRaw(*state, offset);
        return;
    }
    uint32_t position = filtered ? state.GetDecodedConsumed() : state.GetRawConsumed();
    if (offset < position) {
        source->RewindReadState(*state);
        const GLOB_StreamSeekMessage message(*this, 0);
        GetDispatcher().Send(message);
        position = 0;
    }
    uint32_t skip = offset - position;
    while (skip > 0) {
        FILT_FilterBuffer& output = Read(state);
        if (output.IsExhausted() && output.IsEndOfData())
            break;
        const uint32_t take = static_cast<uint32_t>(std::min<size_t>(output.DataAvailable(), skip));
        output.Consume(take);
        skip -= take;
    }
}

void GLOB_StreamData::CloseRead(const GLOB_StreamReadState& state) const
{
    if (GetDispatcher().GetCount() > 0) {
        const GLOB_StreamCloseMessage message(*this);
        GetDispatcher().Send(message);
    }
    iGLOB_StreamReadStateCore& core = *state;
    const FILT_FilterBuffer& output = core.PeekOutput();
    const bool filtered = core.HasFilters();
    if (output.IsEndOfData() && output.IsExhausted() && (m_Core->HasNullFilter() || filtered))
        GetSource()->SetDecodedLength(filtered ? core.GetDecodedConsumed() : core.GetRawConsumed());
    GetSource()->CloseReadState(core);
}

void GLOB_StreamData::GetFilters(GLOB_Object& filter, GLOB_Object& parameters) const
{
    filter = m_Core->GetFilter().CopyToDefaultDoc();
    parameters = m_Core->GetParameters().CopyToDefaultDoc();
}

bool GLOB_StreamData::HasDecodedLength() const
{
    const iGLOB_StreamData_Impl* source = GetSource();
    return source && source->HasDecodedLength();
}

uint32_t GLOB_StreamData::GetDecodedLength() const
{
    if (!HasDecodedLength())
        throw GLIB_Exception(GLOB_ErrNoDecodedLength, "Cannot retrieve decoded stream length for this stream.",
                             __FILE__, __LINE__);
    return GetSource()->GetDecodedLength();
}

uint32_t GLOB_StreamData::GetRawLength() const
{
    const iGLOB_StreamData_Impl* source = GetSource();
    return source ? source->GetRawLength() : 0;  // 0 while still being written
}

uint32_t GLOB_StreamData::GetRawPosition() const
{
    const iGLOB_StreamData_Impl* source = GetSource();
    return source ? source->GetRawPosition() : 0;  // 0 while still being written
}

bool GLOB_StreamData::IsShareable() const
{
    // Data still being written is shared, as Duplicate shares it.
    const iGLOB_StreamData_Impl* source = GetSource();
    return source ? source->IsShareable() : true;
}

bool GLOB_StreamData::IsSameStream(const GLOB_StreamData& other) const
{
    if (m_Core == other.m_Core)
        return true;
    const iGLOB_StreamData_Impl* mine = GetSource();
    const iGLOB_StreamData_Impl* theirs = other.GetSource();
    if (!mine || !theirs)
        return false;
    return mine == theirs || mine->IsSameSource(*theirs);
}

namespace {

// The next chunk of a read state that has unread bytes, or the exhausted
// chunk that ends the data.
FILT_FilterBuffer& NextChunk(const GLOB_StreamData& data, const GLOB_StreamReadState& state)
{
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (!chunk.IsExhausted() || chunk.IsEndOfData())
            return chunk;
    }
}

// Closes both read states however the comparison ends.
struct ReadStatePair {
    const GLOB_StreamData& m_Left;
    const GLOB_StreamData& m_Right;
    GLOB_StreamReadState m_LeftState;
    GLOB_StreamReadState m_RightState;
    ReadStatePair(const GLOB_StreamData& left, const GLOB_StreamData& right, int32_t raw)
        : m_Left(left), m_Right(right), m_LeftState(left.OpenRead(raw))
    {
        try {
            m_RightState = right.OpenRead(raw);
        } catch (...) {
            left.CloseRead(m_LeftState);
            throw;
        }
    }
    ~ReadStatePair()
    {
        // A failed close must not hide the comparison's own result or error.
        try {
            m_Left.CloseRead(m_LeftState);
        } catch (...) {
        }
        try {
            m_Right.CloseRead(m_RightState);
        } catch (...) {
        }
    }
};

}  // namespace

bool GLOB_StreamData::HasSameBytes(const GLOB_StreamData& other, int32_t raw) const
{
    ReadStatePair states(*this, other, raw);
    FILT_FilterBuffer* left = &NextChunk(*this, states.m_LeftState);
    FILT_FilterBuffer* right = &NextChunk(other, states.m_RightState);
    for (;;) {
        if (left->IsExhausted())
            left = &NextChunk(*this, states.m_LeftState);
        if (right->IsExhausted())
            right = &NextChunk(other, states.m_RightState);
        const bool leftEnded = left->IsExhausted();
        const bool rightEnded = right->IsExhausted();
        if (leftEnded || rightEnded)
            return leftEnded && rightEnded;
        const size_t common = std::min(left->DataAvailable(), right->DataAvailable());
        if (std::memcmp(left->GetReadPos(), right->GetReadPos(), common) != 0)
            return false;
        left->Consume(common);
        right->Consume(common);
    }
}

bool GLOB_StreamData::IsContentEqual(const GLOB_StreamData& other) const
{
    GLOB_Object filter, parameters, otherFilter, otherParameters;
    GetFilters(filter, parameters);
    other.GetFilters(otherFilter, otherParameters);
    if (filter == otherFilter && parameters == otherParameters) {
        if (GetRawLength() != other.GetRawLength())
            return false;
        return HasSameBytes(other, 1);
    }
    if (HasDecodedLength() && other.HasDecodedLength() && GetDecodedLength() != other.GetDecodedLength())
        return false;
    return HasSameBytes(other, 0);
}

GLOB_StreamData GLOB_StreamData::Duplicate(bool forceCopy) const
{
    // Data still being written is shared: it is readable once finished.
    if (!forceCopy && (!GetSource() || IsShareable()))
        return *this;
    GLOB_Object filter, parameters;
    GetFilters(filter, parameters);
    GLOB_StreamData copy(filter, parameters, 0);
    const GLOB_StreamReadState state = OpenRead(1);
    try {
        for (;;) {
            FILT_FilterBuffer& output = Read(state);
            if (output.IsExhausted() && output.IsEndOfData())
                break;
            copy.Write(output);
        }
    } catch (...) {
        // The read state (and the file it may hold open) is closed on every exit.
        try {
            CloseRead(state);
        } catch (...) {
        }
        throw;
    }
    CloseRead(state);
    copy.FinishWriting();
    return copy;
}

void GLOB_StreamData::SetMemoryLimit(uint32_t limit)
{
    m_Core->SetMemoryLimit(limit);
}

uint32_t GLOB_StreamData::GetMemoryLimit() const
{
    return m_Core ? m_Core->GetMemoryLimit() : GLOB_StreamMemoryLimit;
}

bool GLOB_StreamData::CanDecode(const GLOB_Object& filter, const GLOB_Object& parameters)
{
    return GLOB_CanDecodeFilters(filter, parameters);
}
