#pragma once
// GLOB_LexerInput: where the stream lexer reads its decoded bytes, chunk by
// chunk. A read hands out a buffer whose unread bytes (read position to write
// position) are the next bytes of the data; the reader advances the read
// position by what it took, and bytes it left are handed out again by the
// next read. At the end of the data the buffer has its end flag set and no
// unread bytes.

#include <cstdint>

class FILT_FilterBuffer;

class GLOB_LexerInput {
public:
    virtual ~GLOB_LexerInput();

    // Starts reading from the first byte. False when the input has no byte
    // source at all (then nothing is read).
    virtual bool OpenRead() = 0;
    // The buffer holding the next bytes; valid until the next call.
    virtual FILT_FilterBuffer* Read() = 0;
    // Ends reading; Read is not called again before OpenRead.
    virtual void CloseRead() = 0;
};
