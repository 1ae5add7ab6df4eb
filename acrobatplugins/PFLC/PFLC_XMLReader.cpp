#include "PFLC/PFLC_XMLReader.h"

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FlateDecode.h"
#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PFLC/PFLC_Exception.h"

#include <algorithm>

const char* const PFLC_XMLReader::kReportKey = "VaxoPreflightReport";

namespace {
// Closes a read of stream data on every way out.
class PflcReadCloser {
public:
    PflcReadCloser(const GLOB_StreamData& data, const GLOB_StreamReadState& state) : mData(data), mState(state) {}
    ~PflcReadCloser() { mData.CloseRead(mState); }
    PflcReadCloser(const PflcReadCloser&) = delete;
    PflcReadCloser& operator=(const PflcReadCloser&) = delete;

private:
    const GLOB_StreamData& mData;
    const GLOB_StreamReadState& mState;
};

// Runs the decoder over what the input holds, appending all it produces;
// true once the zlib stream has ended. With an input marked as the end, the
// decoder is run until it finishes (or throws for data that ends early).
bool PflcInflateChunk(FILT_FlateDecode& decoder, FILT_FilterBuffer& input, std::string& text)
{
    // Each step's output room: ten times the chunk, at least a page.
    const std::size_t room = std::max<std::size_t>(input.DataAvailable() * 10, 4096);
    FILT_FilterBuffer output(room);
    for (;;) {
        output.Reset();
        const std::size_t before = input.DataAvailable();
        decoder.ProcessBytes(input, output);
        const std::size_t produced = output.DataAvailable();
        if (produced > PFLC_XMLReader::kMaxReportText - text.size()) {
            throw PFLC_Exception(PFLC_kErrReportTooLarge, "Preflight xml report is too large", __FILE__,
                                 __LINE__);
        }
        text.append(reinterpret_cast<const char*>(output.GetReadPos()), produced);
        if (output.IsEndOfData()) {
            return true;  // the zlib stream ended; bytes after it are not report text
        }
        const bool progressed = produced > 0 || input.DataAvailable() < before;
        if (!progressed || (input.IsExhausted() && !input.IsEndOfData() && !output.IsFull())) {
            return false;
        }
    }
}
}  // namespace

std::string PFLC_XMLReader::InflateReport(const GLOB_StreamData& data)
{
    std::string text;
    // Ten times the stored length is room for most reports; the text grows
    // past it when it must, and no more than a few megabytes are taken ahead.
    text.reserve(std::min<std::size_t>(std::size_t(data.GetRawLength()) * 10, std::size_t(16) << 20));
    FILT_FlateDecode decoder;
    const GLOB_StreamReadState state = data.OpenRead(0);
    PflcReadCloser closer(data, state);
    bool finished = false;
    while (!finished) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted()) {
            if (chunk.IsEndOfData()) {
                break;
            }
            continue;
        }
        FILT_FilterBuffer input(chunk.DataAvailable());
        std::copy(chunk.GetReadPos(), chunk.GetWritePos(), input.GetWritePos());
        input.Produce(chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
        finished = PflcInflateChunk(decoder, input, text);
    }
    if (!finished) {
        // The source ended: let the decoder finish, so that data cut short is
        // reported as damaged rather than read as a shorter report.
        FILT_FilterBuffer end(0);
        end.SetEndOfData(true);
        PflcInflateChunk(decoder, end, text);
    }
    return text;
}

int PFLC_XMLReader::ReadReportData(const GLOB_StreamData& data)
{
    if (mCallbacks == nullptr) {
        return -1;
    }
    const std::string text = InflateReport(data);
    PPRP_ScanReportText(mCallbacks, text.data(), text.size());
    return 0;
}

int PFLC_XMLReader::ReadReport(const GFIL_FileSpec& file)
{
    mFile = file;
    if (mCallbacks == nullptr) {
        return -1;
    }
    if (mFile.IsNull() || !mFile->HasPath() || !mFile->IsFile()) {
        throw GFIL_Exception(1158001, "Bad preflight PDF report file", __FILE__, __LINE__);
    }
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    try {
        doc.Open(mFile, 1, "");
    } catch (const GLIB_Exception& e) {
        const std::string text = "ERROR: Unable to open file " + GLIB_WideToNarrow(mFile->GetPath()) + " ': " +
                                 GLIB_WideToNarrow(e.GetMessage()) + "\n";
        throw GFIL_Exception(1158003, text.c_str(), __FILE__, __LINE__);
    }
    struct DocCloser {
        CPDF_Doc& doc;
        ~DocCloser()
        {
            if (doc.IsOpen()) {
                doc.Close();
            }
        }
    } closer{doc};
    const GLOB_StreamData data = doc.GetRoot().Get(kReportKey).GetStreamData();
    return ReadReportData(data);
}
