#pragma once
// GLOB_FilteredStreamReader: reads stream data decoded, through one more
// filter of the caller's choice. Copies share the stream data and the filter
// and read from the start with a read state of their own.

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class FILT_Filter;

class GLOB_FilteredStreamReader {
public:
    // Over new, empty writable stream data.
    GLOB_FilteredStreamReader();
    // Takes the filter (may be null).
    GLOB_FilteredStreamReader(const GLOB_StreamData& data, FILT_Filter* filter);
    GLOB_FilteredStreamReader(const GLOB_FilteredStreamReader& other);
    GLOB_FilteredStreamReader& operator=(const GLOB_FilteredStreamReader& other);
    ~GLOB_FilteredStreamReader();

    void SetFilter(FILT_Filter* filter);
    // The next chunk; consume it as the output of stream data.
    FILT_FilterBuffer& Read();
    // Closes the read state and drops the filter.
    void Close();

private:
    GLOB_StreamData m_Data;
    GLOB_StreamReadState m_State;
    TMPL_ReferenceCountPointer<FILT_Filter> m_Filter;
    FILT_FilterBuffer m_Output;
};
