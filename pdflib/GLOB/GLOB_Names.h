#pragma once
// The object layer's names of PDF keys, filters, tokens and fixed values.
//
// Each constant is an immutable text defined once for the whole program; being
// inline variables, they are built before the static objects of any unit that
// includes this header.

#include <cstddef>
#include <string>

#include "GLOB/GLOB_Object.h"

// Stream dictionary keys
inline const std::string GLOB_KeyType = "Type";
inline const std::string GLOB_KeySubtype = "Subtype";
inline const std::string GLOB_KeyF = "F";
inline const std::string GLOB_KeyFilter = "Filter";
inline const std::string GLOB_KeyFFilter = "FFilter";
inline const std::string GLOB_KeyFDecodeParms = "FDecodeParms";
inline const std::string GLOB_KeyDecodeParms = "DecodeParms";
inline const std::string GLOB_KeyLength = "Length";
inline const std::string GLOB_KeyLength1 = "Length1";
inline const std::string GLOB_KeyLength2 = "Length2";
inline const std::string GLOB_KeyLength3 = "Length3";
inline const std::string GLOB_KeySubtype2 = "Subtype";

// Filter names
inline const std::string GLOB_NameASCIIHexDecode = "ASCIIHexDecode";
inline const std::string GLOB_NameASCII85Decode = "ASCII85Decode";
inline const std::string GLOB_NameCCITTFaxDecode = "CCITTFaxDecode";
inline const std::string GLOB_NameDCTDecode = "DCTDecode";
inline const std::string GLOB_NameFlateDecode = "FlateDecode";
inline const std::string GLOB_NameLZWDecode = "LZWDecode";
inline const std::string GLOB_NameRunLengthDecode = "RunLengthDecode";
inline const std::string GLOB_NameJBIG2Decode = "JBIG2Decode";
inline const std::string GLOB_NameJPXDecode = "JPXDecode";
inline const std::string GLOB_NameCrypt = "Crypt";

// Decode-parameter keys
inline const std::string GLOB_KeyBitsPerComponent = "BitsPerComponent";
inline const std::string GLOB_KeyBlackIs1 = "BlackIs1";
inline const std::string GLOB_KeyColors = "Colors";
inline const std::string GLOB_KeyColorTransform = "ColorTransform";
inline const std::string GLOB_KeyColumns = "Columns";
inline const std::string GLOB_KeyDamagedRowsBeforeError = "DamagedRowsBeforeError";
inline const std::string GLOB_KeyEarlyChange = "EarlyChange";
inline const std::string GLOB_KeyEncodedByteAlign = "EncodedByteAlign";
inline const std::string GLOB_KeyEndOfBlock = "EndOfBlock";
inline const std::string GLOB_KeyEndOfLine = "EndOfLine";
inline const std::string GLOB_KeyHSamples = "HSamples";
inline const std::string GLOB_KeyHuffTables = "HuffTables";
inline const std::string GLOB_KeyJBIG2Globals = "JBIG2Globals";
inline const std::string GLOB_KeyK = "K";
inline const std::string GLOB_KeyPredictor = "Predictor";
inline const std::string GLOB_KeyQFactor = "QFactor";
inline const std::string GLOB_KeyQuantTables = "QuantTables";
inline const std::string GLOB_KeyRows = "Rows";
inline const std::string GLOB_KeyVSamples = "VSamples";

// File-specification keys
inline const std::string GLOB_KeyFilespec = "Filespec";
inline const std::string GLOB_KeyFS = "FS";
inline const std::string GLOB_KeyFileSpecF = "F";
inline const std::string GLOB_KeyMac = "Mac";
inline const std::string GLOB_KeyDOS = "DOS";
inline const std::string GLOB_KeyUnix = "Unix";
inline const std::string GLOB_KeyFileSpecID = "ID";
inline const std::string GLOB_KeyEF = "EF";
inline const std::string GLOB_KeyRF = "RF";

// Tokens and values
inline const std::string GLOB_TokenFalse = "false";
inline const std::string GLOB_TokenNull = "null";
inline const std::string GLOB_TokenTrue = "true";

// Catalog keys
inline const std::string GLOB_KeyPages = "Pages";
inline const std::string GLOB_KeyPageLabels = "PageLabels";

// Private preferences key
inline const std::string GLOB_KeyVaxoPrefs = "VAXO_Preferences";

// Metadata
inline const std::string GLOB_KeyMetadata = "Metadata";
inline const std::string GLOB_NameXML = "XML";

// File-structure tokens
inline const std::string GLOB_TokenStartxref = "startxref";
inline const std::string GLOB_TokenXref = "xref";
inline const std::string GLOB_TokenN = "n";
inline const std::string GLOB_TokenF = "f";
inline const std::string GLOB_TokenTrailer = "trailer";
inline const std::string GLOB_TokenObj = "obj";
inline const std::string GLOB_TokenEndobj = "endobj";
inline const std::string GLOB_TokenR = "R";
inline const std::string GLOB_TokenStream = "stream";
inline const std::string GLOB_TokenEndstream = "endstream";

// Trailer keys
inline const std::string GLOB_KeySize = "Size";
inline const std::string GLOB_KeyPrev = "Prev";
inline const std::string GLOB_KeyRoot = "Root";
inline const std::string GLOB_KeyInfo = "Info";
inline const std::string GLOB_KeyID = "ID";
inline const std::string GLOB_KeyEncrypt = "Encrypt";

// Document information keys
inline const std::string GLOB_KeyTitle = "Title";
inline const std::string GLOB_KeyAuthor = "Author";
inline const std::string GLOB_KeySubject = "Subject";
inline const std::string GLOB_KeyKeywords = "Keywords";
inline const std::string GLOB_KeyCreator = "Creator";
inline const std::string GLOB_KeyProducer = "Producer";
inline const std::string GLOB_KeyCreationDate = "CreationDate";
inline const std::string GLOB_KeySection = "Section";
inline const std::string GLOB_KeyModDate = "ModDate";
inline const std::string GLOB_KeyTrapped = "Trapped";

// /Trapped values
inline const std::string GLOB_NameTrue = "True";
inline const std::string GLOB_NameFalse = "False";
inline const std::string GLOB_NameUnknown = "Unknown";

// Producer value
inline const std::string GLOB_ProducerValue = "Vaxo Quillmark";

// Standard font names
inline const std::string GLOB_FontCourier = "Courier";
inline const std::string GLOB_FontCourierBold = "Courier-Bold";
inline const std::string GLOB_FontCourierOblique = "Courier-Oblique";
inline const std::string GLOB_FontCourierBoldOblique = "Courier-BoldOblique";
inline const std::string GLOB_FontHelvetica = "Helvetica";
inline const std::string GLOB_FontHelveticaBold = "Helvetica-Bold";
inline const std::string GLOB_FontHelveticaOblique = "Helvetica-Oblique";
inline const std::string GLOB_FontHelveticaBoldOblique = "Helvetica-BoldOblique";
inline const std::string GLOB_FontSymbol = "Symbol";
inline const std::string GLOB_FontTimesBold = "Times-Bold";
inline const std::string GLOB_FontTimesRoman = "Times-Roman";
inline const std::string GLOB_FontTimesItalic = "Times-Italic";
inline const std::string GLOB_FontTimesBoldItalic = "Times-BoldItalic";
inline const std::string GLOB_FontZapfDingbats = "ZapfDingbats";

// Size of the /Producer field the producer value is copied into, terminator included.
inline constexpr size_t GLOB_ProducerFieldSize = 64;

// A new direct dictionary of the default document holding /Filter /FlateDecode.
GLOB_Object GLOB_MakeFlateFilterDict();
