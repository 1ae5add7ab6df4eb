#pragma once
// A chain of filters that is itself a filter: ProcessBytes passes the caller's
// input through the filters in order and leaves the result in the caller's
// output, with a buffer of the pipe's own between each pair of neighbours.
// The pipe owns its filters and deletes them.
//
// When a filter throws, what it and the filters before it already produced
// still goes through the rest of the chain: the failed filter's output counts
// as ended, the later filters run on until they have ended (over as many calls
// as the caller's output needs), and only then is the error raised, as a
// single filter raises its error after the bytes it could decode. Every later
// call raises it again.
#include "FILT/FILT_Filter.h"

#include <cstddef>
#include <exception>
#include <vector>

class FILT_FilterPipe : public FILT_Filter {
public:
    explicit FILT_FilterPipe(size_t bufferSize);
    ~FILT_FilterPipe() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

    // Puts the filter at a position from 0 to GetFilterCount() (a larger one
    // appends). The pipe owns the filter from the call on: should Insert throw
    // (no memory for the buffer it adds), it deletes the filter and stays as
    // it was. Returns true.
    bool Insert(size_t position, FILT_Filter* filter);
    bool Append(FILT_Filter* filter);
    bool Prepend(FILT_Filter* filter);

    size_t GetFilterCount() const { return m_filters.size(); }
    FILT_Filter* GetFilter(size_t index) const { return m_filters[index]; }
    size_t GetBufferSize() const { return m_bufferSize; }
    // The filter that the next call runs first (before clamping).
    long GetCurrentIndex() const { return m_current; }

private:
    std::vector<FILT_FilterBuffer*> m_buffers;
    size_t m_bufferSize;
    std::vector<FILT_Filter*> m_filters;
    long m_current = 0;
    // The error of a filter whose earlier output is still passing through the
    // filters after it; drained once that output has all gone out.
    std::exception_ptr m_error;
    bool m_drained = false;
};

// Joins two filters (either may be null) into one that runs first, then
// second; the caller owns the result, which owns both.
FILT_Filter* FILT_ChainFilters(FILT_Filter* first, FILT_Filter* second);
