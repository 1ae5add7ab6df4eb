#pragma once
// Base of every stream filter: an object that is called again and again with an
// input and an output buffer, takes what it can from the input and writes what
// fits into the output.
//
// Calling protocol (every filter keeps it, and the pipe relies on it):
//  1. The caller owns both buffers and may move, rewind or reset them between
//     calls. A filter reads only between the input's read and write positions,
//     writes only between the output's write position and storage end, and
//     accounts with Consume/Produce. It keeps no pointer into either buffer
//     from one call to the next.
//  2. A filter returns when it can make no more progress: input exhausted,
//     output without room for the next unit, or finished. A filter that needs
//     more input keeps partial units in its own state, so its input is empty
//     when it waits.
//  3. The input's end-of-data flag means that the unread bytes are the last.
//     Once the filter has written everything it holds it sets its output's
//     end-of-data flag, and sets it again on every later call.
//  4. Failures are thrown as GLIB_Exception with a code of block 1130
//     (FILT/FILT_Error.h); a codec then stays in its error state and throws
//     again on every later call.
#include <cstdint>

class FILT_FilterBuffer;

class FILT_Filter {
public:
    FILT_Filter() = default;
    FILT_Filter(const FILT_Filter&) = delete;
    FILT_Filter& operator=(const FILT_Filter&) = delete;
    virtual ~FILT_Filter();

    // The class name, one constant per class ("FILT_FlateDecode" ...).
    virtual const char* GetName() const = 0;

    // One step of the filter; failures are exceptions.
    virtual void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) = 0;

    // The smallest output space, in bytes, with which the filter can always
    // make progress; 0 unless a filter says otherwise.
    virtual uint32_t GetSizeHint() const;
};
