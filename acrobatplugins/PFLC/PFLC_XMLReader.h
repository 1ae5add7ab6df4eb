#pragma once
// PFLC_XMLReader: reads the XML report that a preflight report PDF carries in
// its catalog under "VaxoPreflightReport" (a stream whose data, after its
// declared filters, is itself zlib data), inflates it and hands its markup and
// character-data runs to the attached callbacks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "PPRP/PPRP_XmlCallbacks.h"

class GLOB_StreamData;

class PFLC_XMLReader {
public:
    // The catalog key of the embedded report.
    static const char* const kReportKey;  // "VaxoPreflightReport"
    // The most inflated report text held (a larger report is refused, not cut).
    static constexpr std::size_t kMaxReportText = std::size_t(256) << 20;

    explicit PFLC_XMLReader(const GFIL_FileSpec& file) : mFile(file) {}

    void SetCallbacks(PPRP_XmlCallbacks* callbacks) { mCallbacks = callbacks; }
    PPRP_XmlCallbacks* GetCallbacks() const { return mCallbacks; }

    // Reads the report of the file (which replaces the stored one) and feeds
    // the callbacks: 0 when done, -1 without callbacks. A file spec without a
    // path or not naming a file throws 1158001, a PDF that cannot be opened
    // 1158003; a missing key, a damaged stream or damaged Flate data pass on
    // the object layer's or the filter's exception.
    int ReadReport(const GFIL_FileSpec& file);
    int ReadReport() { return ReadReport(mFile); }
    // The steps after the document is open: inflates the stream data and
    // delivers its runs. 0 when done, -1 without callbacks.
    int ReadReportData(const GLOB_StreamData& data);

    bool OnMarkup(const std::wstring& text) { return PPRP_DeliverMarkup(mCallbacks, text); }
    bool OnText(const std::wstring& text) { return PPRP_DeliverText(mCallbacks, text); }

    // The stream's bytes (declared filters applied) inflated as zlib data.
    static std::string InflateReport(const GLOB_StreamData& data);

private:
    GFIL_FileSpec mFile;
    PPRP_XmlCallbacks* mCallbacks = nullptr;
};
