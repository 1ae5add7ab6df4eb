#pragma once
// Error block 1130 of the stream filters and the helpers that raise and log
// filter failures. Every code is thrown as GLIB_Exception.
#include <string>

// ASCIIHex encoder: state out of range.
constexpr int FILT_kErrASCIIHexEncodeState = 1130001;
// ASCIIHex decoder: illegal character.
constexpr int FILT_kErrASCIIHexDecodeChar = 1130002;
// ASCIIHex decoder in its error state; every ASCII85 decoder failure.
constexpr int FILT_kErrASCIIDecode = 1130004;
// CCITT fax encoder.
constexpr int FILT_kErrCCITTEncode = 1130007;
// CCITT fax decoder.
constexpr int FILT_kErrCCITTDecode = 1130008;
// JPEG decoder.
constexpr int FILT_kErrDCTDecode = 1130009;
// JPEG encoder.
constexpr int FILT_kErrDCTEncode = 1130010;
// Flate decoder and encoder: zlib errors of the decoder, calls in the error state.
constexpr int FILT_kErrFlate = 1130012;
// Flate encoder: zlib errors.
constexpr int FILT_kErrFlateEncode = 1130013;
// Predictor decoder.
constexpr int FILT_kErrPredictDecode = 1130016;
// Predictor encoder.
constexpr int FILT_kErrPredictEncode = 1130017;

// Fixed texts of the block. Texts with several pieces are composed in a
// string stream with the value between the pieces; texts with %d or %s are
// formatted into at most 512 bytes (FILT_FormatMessage).
namespace FILT_Text {
inline constexpr const char* kASCIIHexEncodeUnknownState = "FILT_ASCIIHexEncode: Unknown state: ";
inline constexpr const char* kASCIIHexIllegal1 = "ASCIIHexDecode: Encountered an illegal ";
inline constexpr const char* kASCIIHexIllegal2 = "character: 0x";
inline constexpr const char* kOffset = ", offset = ";
inline constexpr const char* kASCIIHexErrorState = "ASCIIHExDecode: ProcessBytes called while in the Error state";
inline constexpr const char* kASCII85Tilde1 = "ASCII85Decode: Encountered a '~' ";
inline constexpr const char* kASCII85Tilde2 = "not followed by '>', offset = ";
inline constexpr const char* kASCII85Z1 = "ASCII85Decode: Encountered a 'z' ";
inline constexpr const char* kASCII85Z2 = "in the middle of a tuple, offset = ";
inline constexpr const char* kASCII85Illegal1 = "ASCII85Decode: Encountered an illegal ";
inline constexpr const char* kASCII85Illegal2 = "character: 0x";
inline constexpr const char* kASCII85ErrorState = "ASCII85Decode: ProcessBytes called while in the Error state";
inline constexpr const char* kCCITTEncodeAfterEnd =
    "FILT_CCittFaxEncode error : Trying to generate more data after EndOfData set.";
inline constexpr const char* kCCITTEncodeInvalidState = "FILT_CCittFaxEncode error : Invalid state %d encountered.";
inline constexpr const char* kCCITTEncodeRows = "Must specify positive Rows";
inline constexpr const char* kCCITTTooMany2D = "More than K-1 consecutive 2-D lines encountered";
inline constexpr const char* kCCITTUnexpectedEOL = "Unexpected EOL encountered";
inline constexpr const char* kCCITTInvalidHorizontalG3 = "Invalid Horizontal G3 code encountered";
inline constexpr const char* kCCITTUnexpectedEOFB = "FILT_CCittFaxDecode error : Unexpected EOFB encountered";
inline constexpr const char* kCCITTDecodeUnexpectedEOL = "FILT_CCittFaxDecode error : Unexpected EOL encountered";
inline constexpr const char* kCCITTInvalidG4 = "FILT_CCittFaxDecode error : Invalid G4 code encountered";
inline constexpr const char* kCCITTUnexpectedG4 =
    "FILT_CCittFaxDecode error : INTERNAL ERROR - Unexpected G4 code encountered: %d";
inline constexpr const char* kCCITTDecodeInvalidState = "FILT_CCittFaxDecode error : Invalid state %d encountered.";
inline constexpr const char* kCCITTOutOfMemory = "Out of memory";
inline constexpr const char* kCCITTExactlyOneEOL = "Expecting exactly one EOL, found %d";
inline constexpr const char* kCCITTTooWide = "Image is too wide. Expecting %d columns, found %d columns on line %d";
inline constexpr const char* kDCTDecodeShort1 = "Insufficient data passed to JPEG decoder. ";
inline constexpr const char* kDCTDecodeShort2 = "Expecting ";
inline constexpr const char* kDCTDecodeShort3 = " lines, decoded: ";
inline constexpr const char* kDCTEncodeShort1 = "Insufficient data passed to JPEG encoder. ";
inline constexpr const char* kDCTEncodeShort2 = "Expecting ";
inline constexpr const char* kDCTEncodeShort3 = " lines, received ";
inline constexpr const char* kFlateDecodeZlib = "********* FILT_FlateDecode encountered a zlib error (%d): %s";
inline constexpr const char* kFlateDecodeBadCheck =
    "FILT_FlateDecode: incorrect data check: the Adler-32 checksum at the end of the stream does not match the "
    "decoded data, which is kept";
inline constexpr const char* kFlateDecodeErrorState = "FILT_FlateDecode: ProcessBytes called while in the Error state";
inline constexpr const char* kFlateEncodeErrorState = "FILT_FlateEncode: ProcessBytes called while in the Error state";
inline constexpr const char* kFlateEncodeZlib = "FILT_FlateEncode encountered a zlib error (%d): %s";
inline constexpr const char* kUnrecognizedPrediction = "Unrecognized Prediction: ";
inline constexpr const char* kUnrecognizedPredictionFormat = "Unrecognized Prediction: %d";
inline constexpr const char* kUnrecognizedPNGCode = "Unrecognized PNG Prediction Code detected: ";
inline constexpr const char* kPNGCodeOffset = " Offset: ";
} // namespace FILT_Text

// Formats printf-style into at most 512 bytes (terminator included).
std::string FILT_FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Throws GLIB_Exception(code, text, file, line).
[[noreturn]] void FILT_ThrowError(int code, const std::string& text, const char* file, int line);

// Logs at level FATAL, which ends in GLIB_FatalException.
[[noreturn]] void FILT_LogFatal(const std::string& text, const char* file, int line);

// Logs at the given level (2 ERROR, 3 WARNING ...).
void FILT_LogMessage(unsigned level, const std::string& text, const char* file, int line);
