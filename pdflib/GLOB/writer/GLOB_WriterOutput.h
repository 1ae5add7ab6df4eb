#pragma once
// GLOB_WriterOutput: where an object writer hands its full buffers. A write
// takes (consumes) the unread bytes of the buffer; finishing ends the output,
// after which it no longer counts as being written.

#include <cstddef>
#include <cstdint>
#include <string>

class FILT_FilterBuffer;

class GLOB_WriterOutput {
public:
    virtual ~GLOB_WriterOutput();
    // True until FinishWriting.
    virtual bool IsWriting() const = 0;
    // Takes the unread bytes of the buffer and marks them consumed.
    virtual void Write(FILT_FilterBuffer& buffer) = 0;
    virtual void FinishWriting() = 0;
};
