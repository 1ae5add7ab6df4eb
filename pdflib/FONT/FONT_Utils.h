#pragma once
// FONT_Utils: helpers of the font module that work on font files and names.
//
// ReadFontFile turns a PFA, PFB or Type 42 file into the font-program stream
// of a PDF font (FontFile or FontFile2 content, Flate-encoded) and sets the
// "Length1".."Length3" entries of its dictionary. Every failure is a
// FONT_Exception 1170004 naming the file; the stream data is then left
// unfinished and the caller discards it. Memory grows with the bytes read,
// never with lengths written in the file.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class GFIL_FileBuffer;
class GFIL_FileStream;
class GLOB_Object;
class GLOB_StreamData;

enum FONT_FontFileKind : int {
    FONT_FFK_None = -1,
    FONT_FFK_PFA = 0,      // "%!PS-AdobeFont" or "%!FontType1"
    FONT_FFK_Type42 = 1,   // "%!PS-TrueTypeFont"
    FONT_FFK_PFB = 2,      // 0x80, a segment type other than 3, then a PFA header
    FONT_FFK_Other = 3     // byte 0 is 1, byte 1 is not 0: recognised, not read
};

class FONT_Utils {
public:
    // The bytes needed to tell the kind.
    static constexpr std::size_t kKindBytes = 25;

    // Reads 25 bytes at the stream's position and puts the position back.
    static bool DetectFontFileKind(GFIL_FileStream& stream, FONT_FontFileKind& kind);
    static bool DetectFontFileKind(const std::uint8_t* bytes, std::size_t length, FONT_FontFileKind& kind);

    // The file's font program as new Flate-encoded stream data; sets the
    // length entries of the stream dictionary.
    static GLOB_StreamData ReadFontFile(GFIL_FileStream& stream, const GLOB_Object& dictionary);

    // One of the standard 14 font names (exact, case-sensitive).
    static bool IsBase14FontName(const std::string& name);
    // The system TrueType face name standing in for a Helvetica or Times
    // style ("ArialMT", "TimesNewRomanPSMT", ...), or the name itself.
    static std::string GetSystemFontName(const std::string& name);
    // "ABCDEF+Name" becomes "Name"; the six tag letters are not checked.
    static std::string StripSubsetPrefix(const std::string& name);
    // v big-endian in the last min(n, 4) of n zero bytes, added byte by byte
    // to the code from its last byte on, each sum modulo 256 without carry.
    static std::string AddToCode(const std::uint8_t* code, std::size_t n, std::uint32_t v);
    // "<" two lowercase hex digits per byte ">"; the stream's format is put back.
    static std::ostream& WriteHexCode(const std::uint8_t* bytes, std::size_t length, std::ostream& out);
    // The next byte (0-255) or -1 at the end of the file, refilling the buffer
    // block by block.
    static int ReadByte(GFIL_FileStream& stream, GFIL_FileBuffer& buffer);
};
