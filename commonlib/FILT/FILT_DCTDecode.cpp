#include "FILT/FILT_DCTDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/iFILT_DCTErrorManager.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr size_t kStagingSize = 32768;
constexpr int kMarkerBytesSaved = 64;
constexpr int kEndMarkersOffered = 4;

uint64_t& MemoryLimitSetting()
{
    static uint64_t limit = FILT_DCTDecode::kDefaultMemoryLimit;
    return limit;
}
}  // namespace

void FILT_DCTDecode::SetMemoryLimit(uint64_t bytes)
{
    MemoryLimitSetting() = bytes ? bytes : kDefaultMemoryLimit;
}

uint64_t FILT_DCTDecode::GetMemoryLimit()
{
    return MemoryLimitSetting();
}

// The libjpeg decompression record with its suspending source.
struct iFILT_DCTDecompressor
{
    jpeg_decompress_struct record;
    jpeg_source_mgr source;
    FILT_FilterBuffer* staging = nullptr;
    size_t skipPending = 0;

    static void InitSource(j_decompress_ptr) {}
    static void TermSource(j_decompress_ptr) {}
    // No byte beyond the staged ones: suspend.
    static boolean FillInputBuffer(j_decompress_ptr) { return FALSE; }
    static void SkipInputData(j_decompress_ptr record, long count)
    {
        if (count <= 0)
            return;
        auto* self = reinterpret_cast<iFILT_DCTDecompressor*>(record);
        jpeg_source_mgr* src = record->src;
        const size_t n = static_cast<size_t>(count);
        if (n <= src->bytes_in_buffer)
        {
            src->next_input_byte += n;
            src->bytes_in_buffer -= n;
            return;
        }
        self->skipPending += n - src->bytes_in_buffer;
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
    }
};

FILT_DCTDecode::FILT_DCTDecode() : m_staging(kStagingSize)
{
}

FILT_DCTDecode::~FILT_DCTDecode()
{
    if (m_decompressor)
    {
        if (m_decompressorCreated)
            jpeg_destroy_decompress(&m_decompressor->record);
        delete m_decompressor;
    }
}

const char* FILT_DCTDecode::GetName() const
{
    return "FILT_DCTDecode";
}

void FILT_DCTDecode::CreateDecompressor(const FILT_FilterBuffer& input)
{
    if (input.Size() > m_staging.Size())
        m_staging.SetStorage(nullptr, input.Size(), true);
    if (!m_decompressor)
        m_decompressor = GLIB_NEW iFILT_DCTDecompressor;
    if (m_decompressorCreated)
        jpeg_destroy_decompress(&m_decompressor->record);
    m_decompressorCreated = 0;
    std::memset(&m_decompressor->record, 0, sizeof m_decompressor->record);
    InstallErrorHooks(&m_decompressor->record, FILT_kErrDCTDecode);
    jpeg_CreateDecompress(&m_decompressor->record, JPEG_LIB_VERSION, sizeof m_decompressor->record);
    m_decompressorCreated = 1;
    // libjpeg keeps within this too (it has no backing store, so a request
    // beyond it ends in its own error rather than in an allocation).
    const uint64_t limit = GetMemoryLimit();
    m_decompressor->record.mem->max_memory_to_use =
        static_cast<long>(std::min<uint64_t>(limit, static_cast<uint64_t>(LONG_MAX)));

    jpeg_source_mgr& source = m_decompressor->source;
    source.init_source = &iFILT_DCTDecompressor::InitSource;
    source.fill_input_buffer = &iFILT_DCTDecompressor::FillInputBuffer;
    source.skip_input_data = &iFILT_DCTDecompressor::SkipInputData;
    source.resync_to_restart = &jpeg_resync_to_restart;
    source.term_source = &iFILT_DCTDecompressor::TermSource;
    m_decompressor->record.src = &source;
    // The resolution marker is looked for among the saved APP1 markers.
    jpeg_save_markers(&m_decompressor->record, JPEG_APP0 + 1, kMarkerBytesSaved);

    m_staging.Reset();
    m_decompressor->skipPending = 0;
    source.next_input_byte = m_staging.GetReadPos();
    source.bytes_in_buffer = 0;
    m_entryCount = 0;
}

void FILT_DCTDecode::Feed(FILT_FilterBuffer& input)
{
    // Unread staged bytes to the start of the staging storage, keeping their
    // stream positions.
    const size_t gap = static_cast<size_t>(m_staging.GetReadPos() - m_staging.GetStorageStart());
    if (gap > 0)
    {
        const size_t unread = m_staging.DataAvailable();
        std::memmove(m_staging.GetStorageStart(), m_staging.GetReadPos(), unread);
        const uint32_t offset = m_staging.GetStreamOffset() + static_cast<uint32_t>(gap);
        m_staging.SetStreamOffset(offset);
        m_staging.SetReadOffset(offset);
        m_staging.SetWriteOffset(offset + static_cast<uint32_t>(unread));
    }
    m_movedCount += input.MoveTo(m_staging);

    jpeg_source_mgr& source = m_decompressor->source;
    source.next_input_byte = m_staging.GetReadPos();
    source.bytes_in_buffer = m_staging.DataAvailable();
    const size_t skip = std::min(m_decompressor->skipPending, source.bytes_in_buffer);
    source.next_input_byte += skip;
    source.bytes_in_buffer -= skip;
    m_decompressor->skipPending -= skip;

    // At the end of the data, end-of-image markers behind the staged bytes
    // let truncated data end in an end of image instead of a suspension.
    if (input.IsEndOfData() && input.DataAvailable() == 0)
    {
        const size_t pairs = std::min<size_t>(kEndMarkersOffered, m_staging.SpaceRemaining() / 2);
        uint8_t* end = m_staging.GetWritePos();
        for (size_t i = 0; i < pairs; ++i)
        {
            end[2 * i] = 0xFF;
            end[2 * i + 1] = JPEG_EOI;
        }
        source.bytes_in_buffer += 2 * pairs;
    }
}

void FILT_DCTDecode::Account()
{
    const jpeg_source_mgr& source = m_decompressor->source;
    const size_t used = std::min(static_cast<size_t>(source.next_input_byte - m_staging.GetReadPos()),
                                 m_staging.DataAvailable());
    m_staging.Consume(used);
    m_consumedCount += used;
}

void FILT_DCTDecode::GiveBack(FILT_FilterBuffer& input)
{
    const size_t e = m_entryCount, m = m_movedCount, c = m_consumedCount;
    if (c > e)
    {
        input.SetReadOffset(input.StreamPosition() - static_cast<uint32_t>(m - std::min(c - e, m)));
        m_staging.Reset();
    }
    else
    {
        input.SetReadOffset(input.StreamPosition() - static_cast<uint32_t>(m));
        m_staging.SetWriteOffset(m_staging.StreamPosition() + static_cast<uint32_t>(e - c));
    }
    m_movedCount = 0;
}

bool FILT_DCTDecode::FindResolution(const void* markerList, int32_t* x, int32_t* y)
{
    for (auto marker = static_cast<jpeg_saved_marker_ptr>(const_cast<void*>(markerList)); marker;
         marker = marker->next)
    {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        const size_t keySize = std::strlen(FILT_kDCTResolutionKey) + 1;
        if (marker->data_length < static_cast<unsigned>(FILT_kDCTResolutionMarkerSize) ||
            std::memcmp(marker->data, FILT_kDCTResolutionKey, keySize) != 0)
            return false;
        auto read = [&](int at) {
            const JOCTET* p = marker->data + at;
            return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
        };
        if (x)
            *x = read(24);
        if (y)
            *y = read(28);
        return true;
    }
    return false;
}

void FILT_DCTDecode::SetUpAfterHeader(FILT_FilterBuffer& output)
{
    jpeg_decompress_struct& record = m_decompressor->record;
    if (m_colorTransform > 0 && !record.saw_Adobe_marker)
    {
        if (record.num_components == 3)
            record.jpeg_color_space = JCS_YCbCr;
        else if (record.num_components == 4)
            record.jpeg_color_space = JCS_YCCK;
        // The output colour space follows the stream's.
        if (record.num_components == 3)
            record.out_color_space = JCS_RGB;
        else if (record.num_components == 4)
            record.out_color_space = JCS_CMYK;
    }
    record.do_fancy_upsampling = FALSE;
    // One line as libjpeg will deliver it.
    jpeg_calc_output_dimensions(&record);
    CheckMemoryNeed();
    m_lineWriter.SetTupleSize(record.output_width * static_cast<unsigned>(record.out_color_components));
    m_lineWriter.Attach(output);
    if (m_reportParameters)
        ReportParameters();
}

// What libjpeg will allocate for this frame, estimated from the header alone:
// a multi-scan (progressive) frame keeps every coefficient of the image, and
// every frame keeps a band of sample rows per component and for the output.
void FILT_DCTDecode::CheckMemoryNeed()
{
    const jpeg_decompress_struct& record = m_decompressor->record;
    uint64_t need = 0;
    const bool wholeImage = jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&record)) != 0;
    for (int i = 0; i < record.num_components; ++i)
    {
        const jpeg_component_info& info = record.comp_info[i];
        const uint64_t width = info.width_in_blocks;
        const uint64_t vSamples = static_cast<uint64_t>(std::max(info.v_samp_factor, 1));
        if (wholeImage)
        {
            const uint64_t height = (info.height_in_blocks + vSamples - 1) / vSamples * vSamples;
            need += width * height * DCTSIZE2 * sizeof(JCOEF);
        }
        // Sample rows of one band, kept two or three times over.
        need += width * DCTSIZE * vSamples * DCTSIZE * 3;
    }
    need += static_cast<uint64_t>(record.output_width) * static_cast<uint64_t>(std::max(record.out_color_components, 1)) *
            static_cast<uint64_t>(std::max(record.max_v_samp_factor, 1)) * DCTSIZE;
    const uint64_t limit = GetMemoryLimit();
    if (need <= limit)
        return;
    GLIB_OStringStream text;
    text << "JPEG image of " << record.image_width << " x " << record.image_height << " needs " << need
         << " bytes of memory, more than the limit of " << limit;
    FILT_ThrowError(FILT_kErrDCTDecode, text.str(), __FILE__, __LINE__);
}

void FILT_DCTDecode::ReportParameters()
{
    jpeg_decompress_struct& record = m_decompressor->record;
    m_colors = record.num_components;
    m_rows = static_cast<int>(record.image_height);
    m_columns = static_cast<int>(record.image_width);
    int32_t x = 0, y = 0;
    if (FindResolution(record.marker_list, &x, &y))
        SetResolution(x, y);
    m_colorTransform = record.jpeg_color_space != record.out_color_space ? 1 : 0;
    m_qFactor = 1.0f;
    for (int slot = 0; slot < kTables; ++slot)
    {
        if (record.quant_tbl_ptrs[slot])
            QuantTableFromLibrary(record.quant_tbl_ptrs[slot], slot);
        if (record.ac_huff_tbl_ptrs[slot])
            HuffmanTableFromLibrary(record.ac_huff_tbl_ptrs[slot], m_acTables[slot]);
        if (record.dc_huff_tbl_ptrs[slot])
            HuffmanTableFromLibrary(record.dc_huff_tbl_ptrs[slot], m_dcTables[slot]);
    }
    for (int i = 0; i < std::min(record.num_components, kComponents); ++i)
    {
        const jpeg_component_info& info = record.comp_info[i];
        m_components[i].hSamples = info.h_samp_factor;
        m_components[i].vSamples = info.v_samp_factor;
        m_components[i].quantTable = info.quant_tbl_no;
        m_components[i].acTable = info.ac_tbl_no;
        m_components[i].dcTable = info.dc_tbl_no;
    }
    m_parametersValid = 1;
}

void FILT_DCTDecode::ThrowInsufficientData()
{
    GLIB_OStringStream text;
    const uint32_t expected =
        m_state >= kStartDecompress && m_decompressor ? m_decompressor->record.output_height : 0;
    text << FILT_Text::kDCTDecodeShort1 << FILT_Text::kDCTDecodeShort2 << expected << FILT_Text::kDCTDecodeShort3
         << m_linesDecoded;
    FILT_ThrowError(FILT_kErrDCTDecode, text.str(), __FILE__, __LINE__);
}

void FILT_DCTDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    m_entryCount = m_staging.DataAvailable();
    m_movedCount = 0;
    m_consumedCount = 0;
    m_lineWriter.Attach(output);

    if (m_state == kDone)
    {
        m_lineWriter.SetEndOfData();
        return;
    }

    // Passes go on while there is input, and after every step forward even
    // without new input: staged bytes may carry the next step, or lines now
    // that the output has room again.
    bool suspended = false;
    bool again = true;
    while (again || input.DataAvailable() > 0 || input.IsEndOfData())
    {
        again = false;
        const size_t consumedBefore = m_consumedCount;
        const size_t movedBefore = m_movedCount;
        const uint32_t linesBefore = m_linesDecoded;
        suspended = false;
        switch (m_state)
        {
        case kStart:
            CreateDecompressor(input);
            m_state = kReadHeader;
            again = true;
            continue;

        case kReadHeader:
        {
            Feed(input);
            const int result = jpeg_read_header(&m_decompressor->record, TRUE);
            Account();
            if (result == JPEG_SUSPENDED)
            {
                suspended = true;
                break;
            }
            SetUpAfterHeader(output);
            m_state = kStartDecompress;
            again = true;
            continue;
        }

        case kStartDecompress:
        {
            Feed(input);
            const boolean started = jpeg_start_decompress(&m_decompressor->record);
            Account();
            if (!started)
            {
                suspended = true;
                break;
            }
            m_state = kReadLines;
            again = true;
            continue;
        }

        case kReadLines:
        {
            jpeg_decompress_struct& record = m_decompressor->record;
            Feed(input);
            while (m_lineWriter.TuplesAvailable() >= 1 && record.output_scanline < record.output_height)
            {
                JSAMPROW row = m_lineWriter.CurrentTuple();
                if (jpeg_read_scanlines(&record, &row, 1) != 1)
                {
                    suspended = true;
                    break;
                }
                m_lineWriter.Advance(1);
                ++m_linesDecoded;
            }
            if (!suspended && record.output_scanline >= record.output_height)
                suspended = !jpeg_finish_decompress(&record);
            Account();
            if (suspended)
                break;
            if (record.output_scanline < record.output_height)
            {
                // The output is full.
                GiveBack(input);
                return;
            }
            m_state = kDone;
            again = true;
            continue;
        }

        case kDone:
            m_lineWriter.SetEndOfData();
            GiveBack(input);
            return;

        default:
        {
            GLIB_OStringStream text;
            text << "FILT_DCTDecode: Unknown state: " << m_state;
            FILT_LogFatal(text.str(), __FILE__, __LINE__);
        }
        }

        // A suspension. Without any progress in this pass, libjpeg needs
        // more than the staging buffer holds or the data has ended where
        // no end of image fits: another pass would change nothing.
        if (m_consumedCount == consumedBefore && m_movedCount == movedBefore && m_linesDecoded == linesBefore &&
            (input.DataAvailable() > 0 || input.IsEndOfData()))
            ThrowInsufficientData();
    }
    if (!suspended)
        GiveBack(input);
}
