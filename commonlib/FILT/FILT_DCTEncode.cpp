#include "FILT/FILT_DCTEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/iFILT_DCTErrorManager.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include <cstring>

// The libjpeg compression record with its suspending destination.
struct iFILT_DCTCompressor
{
    jpeg_compress_struct record;
    jpeg_destination_mgr destination;

    static void InitDestination(j_compress_ptr) {}
    static void TermDestination(j_compress_ptr) {}
    // The output is full: suspend.
    static boolean EmptyOutputBuffer(j_compress_ptr) { return FALSE; }
};

FILT_DCTEncode::FILT_DCTEncode() = default;

FILT_DCTEncode::~FILT_DCTEncode()
{
    if (m_compressor)
    {
        if (m_compressorCreated)
            jpeg_destroy_compress(&m_compressor->record);
        delete m_compressor;
    }
}

const char* FILT_DCTEncode::GetName() const
{
    return "FILT_DCTEncode";
}

void FILT_DCTEncode::PointDestination(FILT_FilterBuffer& output)
{
    m_compressor->destination.next_output_byte = output.GetWritePos();
    m_compressor->destination.free_in_buffer = output.SpaceRemaining();
}

void FILT_DCTEncode::AccountOutput(FILT_FilterBuffer& output)
{
    output.Produce(static_cast<size_t>(m_compressor->destination.next_output_byte - output.GetWritePos()));
}

void FILT_DCTEncode::SetUpCompressor()
{
    if (!m_compressor)
        m_compressor = GLIB_NEW iFILT_DCTCompressor;
    if (m_compressorCreated)
        jpeg_destroy_compress(&m_compressor->record);
    m_compressorCreated = 0;
    jpeg_compress_struct& record = m_compressor->record;
    std::memset(&record, 0, sizeof record);
    InstallErrorHooks(&record, FILT_kErrDCTEncode);
    jpeg_CreateCompress(&record, JPEG_LIB_VERSION, sizeof record);
    m_compressorCreated = 1;
    jpeg_destination_mgr& destination = m_compressor->destination;
    destination.init_destination = &iFILT_DCTCompressor::InitDestination;
    destination.empty_output_buffer = &iFILT_DCTCompressor::EmptyOutputBuffer;
    destination.term_destination = &iFILT_DCTCompressor::TermDestination;
    record.dest = &destination;

    // Negative sizes become 0, which libjpeg refuses with its own message.
    record.image_width = m_columns > 0 ? static_cast<JDIMENSION>(m_columns) : 0;
    record.image_height = m_rows > 0 ? static_cast<JDIMENSION>(m_rows) : 0;
    record.input_components = m_colors;

    J_COLOR_SPACE jpegSpace = JCS_UNKNOWN;
    switch (m_colors)
    {
    case 1:
        record.in_color_space = JCS_GRAYSCALE;
        jpegSpace = JCS_GRAYSCALE;
        break;
    case 3:
        record.in_color_space = JCS_RGB;
        jpegSpace = m_colorTransform == 1 || m_colorTransform < 0 ? JCS_YCbCr : JCS_RGB;
        break;
    case 4:
        record.in_color_space = JCS_CMYK;
        jpegSpace = m_colorTransform == 1 ? JCS_YCCK : JCS_CMYK;
        break;
    default:
        record.in_color_space = JCS_UNKNOWN;
        jpegSpace = JCS_UNKNOWN;
        break;
    }
    m_lineReader.SetTupleSize(static_cast<unsigned>(m_colors > 0 ? m_colors : 0) * record.image_width);

    jpeg_set_defaults(&record);
    if (record.jpeg_color_space != jpegSpace)
        jpeg_set_colorspace(&record, jpegSpace);

    for (int i = 0; i < m_colors && i < kComponents && i < record.num_components; ++i)
    {
        jpeg_component_info& info = record.comp_info[i];
        Component& c = m_components[i];
        if (c.hSamples > 0)
            info.h_samp_factor = c.hSamples;
        else
            c.hSamples = info.h_samp_factor;
        if (c.vSamples > 0)
            info.v_samp_factor = c.vSamples;
        else
            c.vSamples = info.v_samp_factor;
        if (c.quantTable >= 0)
            info.quant_tbl_no = c.quantTable;
        else
            c.quantTable = info.quant_tbl_no;
        if (c.acTable >= 0)
            info.ac_tbl_no = c.acTable;
        else
            c.acTable = info.ac_tbl_no;
        if (c.dcTable >= 0)
            info.dc_tbl_no = c.dcTable;
        else
            c.dcTable = info.dc_tbl_no;
    }

    if (m_quantTablesGiven)
    {
        for (int slot = 0; slot < kTables; ++slot)
        {
            if (m_quantTableSet[slot])
                QuantTableToLibrary(&record, slot);
            else
                QuantTableFromLibrary(record.quant_tbl_ptrs[slot], slot);
        }
    }
    if (m_huffmanTablesGiven)
    {
        for (int slot = 0; slot < kTables; ++slot)
        {
            if (m_acTableSet[slot])
                HuffmanTableToLibrary(&record, reinterpret_cast<void**>(&record.ac_huff_tbl_ptrs[slot]),
                                      m_acTables[slot]);
            else
                HuffmanTableFromLibrary(record.ac_huff_tbl_ptrs[slot], m_acTables[slot]);
            if (m_dcTableSet[slot])
                HuffmanTableToLibrary(&record, reinterpret_cast<void**>(&record.dc_huff_tbl_ptrs[slot]),
                                      m_dcTables[slot]);
            else
                HuffmanTableFromLibrary(record.dc_huff_tbl_ptrs[slot], m_dcTables[slot]);
        }
    }
}

void FILT_DCTEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    if (m_state == kStart)
    {
        // libjpeg cannot suspend while it writes the headers.
        if (output.SpaceRemaining() < kSizeHint)
            return;
        SetUpCompressor();
        PointDestination(output);
        jpeg_compress_struct& record = m_compressor->record;
        jpeg_start_compress(&record, TRUE);
        if (m_resolutionPresent)
        {
            uint8_t marker[FILT_kDCTResolutionMarkerSize] = {};
            std::memcpy(marker, FILT_kDCTResolutionKey, std::strlen(FILT_kDCTResolutionKey) + 1);
            for (int i = 0; i < 4; ++i)
            {
                marker[24 + i] = static_cast<uint8_t>(static_cast<uint32_t>(m_xResolution) >> (8 * i));
                marker[28 + i] = static_cast<uint8_t>(static_cast<uint32_t>(m_yResolution) >> (8 * i));
            }
            jpeg_write_marker(&record, JPEG_APP0 + 1, marker, FILT_kDCTResolutionMarkerSize);
        }
        AccountOutput(output);
        m_state = kWriteLines;
    }

    m_lineReader.Attach(input);
    for (;;)
    {
        switch (m_state)
        {
        case kWriteLines:
        {
            jpeg_compress_struct& record = m_compressor->record;
            if (m_lineReader.TuplesAvailable() == 0)
            {
                if (!input.IsEndOfData())
                    return;
                GLIB_OStringStream text;
                text << FILT_Text::kDCTEncodeShort1 << FILT_Text::kDCTEncodeShort2 << record.image_height
                     << FILT_Text::kDCTEncodeShort3 << record.next_scanline;
                FILT_ThrowError(FILT_kErrDCTEncode, text.str(), __FILE__, __LINE__);
            }
            // The first line also writes the tables and the frame and scan
            // headers, which cannot suspend either.
            if (record.next_scanline == 0 && output.SpaceRemaining() < kSizeHint)
                return;
            PointDestination(output);
            JSAMPROW row = const_cast<JSAMPROW>(m_lineReader.CurrentTuple());
            const JDIMENSION written = jpeg_write_scanlines(&record, &row, 1);
            AccountOutput(output);
            if (written == 0)
                return;
            m_lineReader.Advance(1);
            if (record.next_scanline >= record.image_height)
                m_state = kFinish;
            break;
        }

        case kFinish:
            if (output.SpaceRemaining() < kSizeHint)
                return;
            PointDestination(output);
            jpeg_finish_compress(&m_compressor->record);
            AccountOutput(output);
            m_state = kDone;
            output.SetEndOfData();
            return;

        case kDone:
            output.SetEndOfData();
            return;

        default:
        {
            GLIB_OStringStream text;
            text << "FILT_DCTEncode: Unknown state: " << m_state;
            FILT_LogFatal(text.str(), __FILE__, __LINE__);
        }
        }
    }
}
