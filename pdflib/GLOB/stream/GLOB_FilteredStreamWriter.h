#pragma once
// GLOB_FilteredStreamWriter: writes stream data through a filter of the
// caller's choice. Finish flushes the filter and makes the data readable; a
// writer destroyed without Finish leaves its data unfinished.

#include <cstdint>

#include "GLOB/stream/GLOB_StreamData.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class FILT_Filter;
class FILT_FilterBuffer;

class GLOB_FilteredStreamWriter {
public:
    // Into new writable in-memory stream data without filters.
    GLOB_FilteredStreamWriter();
    // The data must be writable; takes the filter (may be null).
    GLOB_FilteredStreamWriter(const GLOB_StreamData& data, FILT_Filter* filter);
    GLOB_FilteredStreamWriter(const GLOB_FilteredStreamWriter& other) = default;
    GLOB_FilteredStreamWriter& operator=(const GLOB_FilteredStreamWriter& other) = default;
    ~GLOB_FilteredStreamWriter();

    void SetFilter(FILT_Filter* filter);
    // Stores every unread byte of the buffer (which has storage), filtered.
    void Write(FILT_FilterBuffer& buffer);
    GLOB_StreamData Finish();
    bool HasWritten() const { return m_Written != 0; }

private:
    GLOB_StreamData m_Data;
    int32_t m_Written = 0;
    TMPL_ReferenceCountPointer<FILT_Filter> m_Filter;
};
