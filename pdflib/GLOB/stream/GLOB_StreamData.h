#pragma once
// GLOB_StreamData: the byte content of a PDF stream. A value handle over a
// counted body that is written once, optionally through encode filters, and
// then read any number of times, decoded or raw, each reader with a read
// state of its own. Copies share the body and the callback list of the
// stream's own dispatcher.
//
// Messages (GLOB_StreamMessage and its kinds) go to the stream's own
// dispatcher while it is written and read; new streams and opened streams are
// also announced on the process dispatcher (ProcessDispatcher).

#include <cstdint>
#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"
#include "GLIB/GLIB_Observable.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamReadState.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class FILT_FilterBuffer;
class iGLOB_StreamDataCore;
class iGLOB_StreamData_Impl;

// How the bytes constructor treats its bytes.
enum GLOB_StreamSourceMode : int32_t {
    GLOB_SourceModeFlate = 0,      // decode with the given filters, store Flate-compressed
    GLOB_SourceModeCopy = 1,       // copy as they are, keeping the given filters
    GLOB_SourceModeReference = 2   // use in place; the caller keeps them alive and unchanged
};

// Smallest (and default) size of the memory buffer of written stream data.
inline constexpr uint32_t GLOB_StreamMemoryLimit = 4096;

// Error codes.
inline constexpr int GLOB_ErrEncoderOutput = 1151005;
inline constexpr int GLOB_ErrStreamFile = 1151012;
inline constexpr int GLOB_ErrNoDecodedLength = 1151021;

class GLOB_StreamData : public GLIB_Observable {
public:
    // The process-wide receiver of new-stream and stream-open announcements.
    class Dispatcher : public GLIB_Observable {};
    static Dispatcher& ProcessDispatcher();

    // An empty handle: no body. Only the copy and assignment operations and
    // the identity tests apply to it.
    GLOB_StreamData();
    // Writable, in memory. With encode 1 and a filter, bytes written are
    // plain and stored encoded; with 0 they are stored as they come.
    GLOB_StreamData(const GLOB_Object& filter, const GLOB_Object& parameters, int32_t encode);
    // Writable into a named file, which is created (replacing one that exists).
    GLOB_StreamData(const GFIL_FileSpec& file, const GLOB_Object& filter, const GLOB_Object& parameters,
                    int32_t encode);
    // Finished stream data over bytes, as the mode says.
    GLOB_StreamData(const void* bytes, uint32_t length, GLOB_StreamSourceMode mode, const GLOB_Object& filter,
                    const GLOB_Object& parameters, uint32_t memoryLimit = GLOB_StreamMemoryLimit);
    // The bytes of a zero-terminated text, without filters.
    GLOB_StreamData(const char* text, GLOB_StreamSourceMode mode, uint32_t memoryLimit = GLOB_StreamMemoryLimit);
    // A private copy of a byte string, without filters.
    explicit GLOB_StreamData(const std::string& bytes, uint32_t memoryLimit = GLOB_StreamMemoryLimit);
    // A file from an offset to its end.
    GLOB_StreamData(const GFIL_FileSpec& file, uint32_t rawOffset, const GLOB_Object& filter,
                    const GLOB_Object& parameters);
    // A byte range of a file.
    GLOB_StreamData(const GFIL_FileStream& file, uint32_t rawOffset, uint32_t rawLength, const GLOB_Object& filter,
                    const GLOB_Object& parameters);
    // A source of another kind (ownership passes) in the given body, or a new one.
    GLOB_StreamData(iGLOB_StreamDataCore* body, iGLOB_StreamData_Impl* source);

    GLOB_StreamData(const GLOB_StreamData& other);
    GLOB_StreamData& operator=(const GLOB_StreamData& other);
    ~GLOB_StreamData() override;

    // Writing.
    void Write(FILT_FilterBuffer& buffer);
    void WriteDecoded(FILT_FilterBuffer& buffer, const GLOB_Object& filter, const GLOB_Object& parameters);
    void FinishWriting();

    // Reading: decoded bytes with raw 0, raw bytes otherwise.
    GLOB_StreamReadState OpenRead(int32_t raw) const;
    // The buffer holding the next bytes; the caller consumes from its read
    // position. At the end it has its end flag set and nothing unread.
    FILT_FilterBuffer& Read(const GLOB_StreamReadState& state) const;
    // Moves to an offset in the bytes the read state delivers.
    void Seek(const GLOB_StreamReadState& state, uint32_t offset) const;
    void CloseRead(const GLOB_StreamReadState& state) const;

    // Copies, in the default document, of the filter specification.
    void GetFilters(GLOB_Object& filter, GLOB_Object& parameters) const;
    bool HasDecodedLength() const;
    // Throws 1151021 when no decoded length is known.
    uint32_t GetDecodedLength() const;
    // 0 while still being written; a file range beyond 4 GiB answers 0xFFFFFFFF
    // (its bytes are all read all the same).
    uint32_t GetRawLength() const;
    // 0 while still being written.
    uint32_t GetRawPosition() const;
    // True while still being written (a duplicate then shares the data).
    bool IsShareable() const;
    bool IsSameStream(const GLOB_StreamData& other) const;
    // The same bytes as the other stream data: raw when both carry the same
    // filter specification, else decoded.
    bool IsContentEqual(const GLOB_StreamData& other) const;
    // Reads both from the start, raw (raw != 0) or decoded, and compares them
    // byte by byte; true when no byte differs and both end together.
    bool HasSameBytes(const GLOB_StreamData& other, int32_t raw) const;
    // The same content: a shared body when the source allows (and no copy is
    // forced), else a copy of the raw bytes in new stream data.
    GLOB_StreamData Duplicate(bool forceCopy) const;
    void SetMemoryLimit(uint32_t limit);
    uint32_t GetMemoryLimit() const;
    static bool CanDecode(const GLOB_Object& filter, const GLOB_Object& parameters);

    // Body access for sources and back ends.
    bool IsEmpty() const { return !m_Core; }
    bool IsFinished() const;
    iGLOB_StreamData_Impl* GetSource() const;
    const TMPL_ReferenceCountPointer<iGLOB_StreamDataCore>& GetCore() const { return m_Core; }

private:
    void MakeWritable(const GLOB_Object& filter, const GLOB_Object& parameters, int32_t encode);
    void AnnounceNew();
    void Install(iGLOB_StreamData_Impl* source);
    void Take(const GLOB_StreamData& other);

    TMPL_ReferenceCountPointer<iGLOB_StreamDataCore> m_Core;
};
