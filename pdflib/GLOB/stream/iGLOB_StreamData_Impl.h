#pragma once
// iGLOB_StreamData_Impl: the abstract source of the raw (still encoded) bytes
// of stream data. Stream data asks its source for read states and has it fill
// them block by block.

#include <cstdint>
#include <memory>

#include "GLOB/GLOB_Object.h"

class GLIB_Message;
class GLIB_MessageDispatcher;
class iGLOB_StreamReadStateCore;

class iGLOB_StreamData_Impl {
public:
    iGLOB_StreamData_Impl();
    // Keeps a copy of the document's dispatcher (sharing its callbacks).
    explicit iGLOB_StreamData_Impl(const GLIB_MessageDispatcher& docDispatcher);
    iGLOB_StreamData_Impl(const iGLOB_StreamData_Impl&) = delete;
    iGLOB_StreamData_Impl& operator=(const iGLOB_StreamData_Impl&) = delete;
    virtual ~iGLOB_StreamData_Impl();

    // True when the other source, of the same class, reads the same bytes.
    virtual bool IsSameSource(const iGLOB_StreamData_Impl& other) const = 0;
    // Where the raw bytes start in their container (0 for memory).
    virtual uint32_t GetRawPosition() const = 0;
    virtual uint32_t GetRawLength() const = 0;
    // False when the bytes belong to somebody else (a duplicate copies them).
    virtual bool IsShareable() const = 0;
    virtual bool CanSeekRaw() const = 0;
    // A new read state at the start; raw != 0 reads the bytes undecoded.
    virtual iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                                     const GLOB_Object& parameters) = 0;
    virtual void RewindReadState(iGLOB_StreamReadStateCore& state) = 0;
    // Delivers the next raw bytes into the read state's raw buffer.
    virtual void Read(iGLOB_StreamReadStateCore& state) = 0;
    virtual void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) = 0;
    virtual void CloseReadState(iGLOB_StreamReadStateCore& state) = 0;

    // The decoded length; the first value recorded stays.
    void SetDecodedLength(uint32_t length);
    bool HasDecodedLength() const { return m_DecodedLengthKnown; }
    uint32_t GetDecodedLength() const { return m_DecodedLength; }

    void SetDocDispatcher(const GLIB_MessageDispatcher& docDispatcher);
    // Sends through the document's dispatcher; nothing without one.
    void SendDocMessage(const GLIB_Message& message) const;
    // Whether a document dispatcher with at least one callback is set.
    bool HasDocListeners() const;

private:
    bool m_DecodedLengthKnown = false;
    uint32_t m_DecodedLength = 0;
    std::unique_ptr<GLIB_MessageDispatcher> m_DocDispatcher;
};
