#pragma once
// CPDF_ContentWriter: the sink for new page content. Operators, operands,
// paths, text and marked-content changes are written into it in PDF content
// syntax (the token layout of GLOB_ObjectWriterBase) and collected in stream
// data. Closing it can make a content stream of those bytes and install it in
// a page's /Contents: replacing what was there, in front of it or after it.
// Until Close the page is untouched; a writer destroyed without Close leaves
// the page as it was.

#include <cstdint>

#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/stream/GLOB_StreamData.h"

// What Close does with the page once the stream data is finished. Any other
// value acts as Replace. Modes are passed as 32-bit integers.
struct CPDF_ContentWriteMode {
    enum : int32_t {
        Replace = 0,     // the new stream becomes the page's /Contents
        Prepend = 1,     // the new stream goes in front of the page's content
        Append = 2,      // the new stream goes after the page's content
        StreamOnly = 3   // nothing more: the bytes stay in the stream data
    };
};

class CPDF_ContentWriter : public GLOB_ObjectWriter {
public:
    // Into stream data that the caller made and keeps; StreamOnly.
    explicit CPDF_ContentWriter(const GLOB_StreamData& data);
    // For a page, into new stream data in memory encoded by the filters.
    CPDF_ContentWriter(const CPDF_Page& page, int32_t mode, const GLOB_Object& filter, const GLOB_Object& parameters,
                       const GLOB_Object& streamDict);
    // For a page, into new stream data written to a file (a spec without a
    // path means memory).
    CPDF_ContentWriter(const CPDF_Page& page, const GFIL_FileSpec& file, int32_t mode, const GLOB_Object& filter,
                       const GLOB_Object& parameters, const GLOB_Object& streamDict);
    // Neither closes nor flushes.
    ~CPDF_ContentWriter() override;

    // Finishes the stream data and, unless StreamOnly, makes the stream
    // object in the page's document and installs it. A second call does
    // nothing.
    void Close() override;

    GLOB_StreamData GetStreamData() const { return m_Data; }
    int32_t GetMode() const { return m_Mode; }

private:
    void InstallStream(const GLOB_Object& stream) const;

    GLOB_StreamData m_Data;
    int32_t m_Mode;
    CPDF_Page m_Page;
    GFIL_FileSpec m_File;
    GLOB_Object m_StreamDict;
};
