#pragma once
// CPDF_FontFile: an embedded font program, the FontFile (kind 1 Type1),
// FontFile2 (kind 2 TrueType or OpenType) or FontFile3 (kind 3 Type1C, 4
// CIDFontType0C) stream of a font descriptor.

#include "GLOB/GLOB_Object.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class GFIL_FileSpec;
class GLOB_Doc;

class CPDF_FontFile {
public:
    enum Kind : int { kType1 = 1, kTrueType = 2, kType1C = 3, kCIDFontType0C = 4 };

    CPDF_FontFile(int kind, const GLOB_Object& stream) : m_Kind(kind), m_Stream(stream) {}
    // A new font program stream from a PFA, PFB or Type 42 file, in the
    // document or (null) the process-wide memory document; 1128034 when the
    // file is of no known kind or of a kind that is not embedded so.
    CPDF_FontFile(const GFIL_FileSpec& file, const GLOB_Doc* doc);

    int GetKind() const { return m_Kind; }
    GLOB_Object GetStream() const { return m_Stream; }

    // A usable font program stream: its kind, or a message naming what is wrong.
    static bool Validate(const GLOB_Object& object, int* kind, std::string* message);
    static bool DetectKind(const std::uint8_t* bytes, std::size_t length, int& kind);
    static std::string GetKindName(int kind);

    std::ostream& Dump(std::ostream& out) const;

private:
    int m_Kind;
    GLOB_Object m_Stream;
};
