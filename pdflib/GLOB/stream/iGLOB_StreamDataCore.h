#pragma once
// iGLOB_StreamDataCore: the counted body of stream data. While it is written
// it stores bytes in a memory buffer of its memory limit, moving them all to a
// temporary file once they do not fit; FinishWriting installs the source that
// reads them back. Bytes bound for a file gather in a block first, so that a
// stream written a few bytes at a time does not make a file write of each.

#include <cstdint>
#include <memory>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileStream.h"
#include "GLOB/GLOB_Object.h"

class FILT_Filter;
class iGLOB_StreamData_Impl;

class iGLOB_StreamDataCore {
public:
    iGLOB_StreamDataCore();
    iGLOB_StreamDataCore(const iGLOB_StreamDataCore&) = delete;
    iGLOB_StreamDataCore& operator=(const iGLOB_StreamDataCore&) = delete;
    ~iGLOB_StreamDataCore();

    void SetMemoryLimit(uint32_t limit);
    uint32_t GetMemoryLimit() const { return m_MemoryLimit; }
    // Keeps copies of the filter entry: null ones as empty handles, direct
    // ones in a document shared by all stream data that holds no streams,
    // ones with indirect objects in a document of this data's own.
    void SetFilters(const GLOB_Object& filter, const GLOB_Object& parameters);
    const GLOB_Object& GetFilter() const { return m_Filter; }
    const GLOB_Object& GetParameters() const { return m_Parameters; }
    bool HasNullFilter() const;

    // Takes the encoder (owned); null stores bytes as they come.
    void SetEncoder(FILT_Filter* encoder);
    // Bytes go to this file (already created) instead of memory.
    void SetFile(const GFIL_FileStream& file);

    void WriteToStream(FILT_FilterBuffer& buffer);
    void FinishWriting();

    // Takes ownership of the source.
    void SetSource(iGLOB_StreamData_Impl* source);
    iGLOB_StreamData_Impl* GetSource() const { return m_Source; }
    bool IsSpilled() const { return m_File.GetFileSpec() ? true : false; }
    uint32_t GetWrittenTotal() const { return m_WrittenTotal; }

private:
    void StoreBytes(FILT_FilterBuffer& buffer);
    void WriteToFile(const uint8_t* bytes, size_t count);
    void FlushFileBlock();
    void RunEncoder(FILT_FilterBuffer& input);

    uint32_t m_MemoryLimit = 4096;
    GLOB_Object m_Filter;
    GLOB_Object m_Parameters;
    iGLOB_StreamData_Impl* m_Source = nullptr;
    uint32_t m_WrittenTotal = 0;
    // The memory buffer's storage, kept here so that it can pass to the source.
    std::unique_ptr<uint8_t[]> m_Memory;
    FILT_FilterBuffer m_Buffer;
    GFIL_FileStream m_File;
    bool m_CallerFile = false;         // the file came from SetFile
    std::vector<uint8_t> m_FileBlock;  // bytes not yet written to the file
    FILT_Filter* m_Encoder = nullptr;
    FILT_FilterBuffer m_EncoderOutput;
};
