#pragma once
// CPDF_FontDescriptor: the typed view of a FontDescriptor dictionary: its
// metrics, flags, bounding box, character set and embedded font program. The
// view adds no fields to its GLOB_Object and reads the entries on every call.

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Rect.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CPDF_CharSet;
class CPDF_FontFile;
class GLOB_Doc;

class CPDF_FontDescriptor : public GLOB_Object {
public:
    // Font flags.
    static constexpr int32_t kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kNonsymbolic = 32, kItalic = 64,
                             kForceBold = 0x40000;

    explicit CPDF_FontDescriptor(const GLOB_Object& dict) : GLOB_Object(dict) {}
    // A new indirect descriptor of the nine entries Type, Ascent, CapHeight,
    // Descent, Flags, FontBBox, FontName, ItalicAngle and StemV.
    CPDF_FontDescriptor(double ascent, double capHeight, double descent, int32_t flags, const GRPH_Rect& bbox,
                        const std::string& fontName, double italicAngle, double stemV, const GLOB_Doc* doc);

    static bool IsValid(const GLOB_Object& object, std::string* message);

    std::string GetFontName() const;
    GRPH_Rect GetFontBBox() const;
    void SetFontBBox(const GRPH_Rect& bbox);
    bool TestFlags(int32_t mask) const;
    void SetFlag(int32_t mask, bool on);
    void SetFlags(int32_t flags);
    void SetStemV(double stemV);

    bool HasFontFile() const;
    // The first of FontFile, FontFile2, FontFile3 that is a valid program;
    // 1128005 when none is.
    CPDF_FontFile GetFontFile() const;
    void SetFontFile(const CPDF_FontFile& file);
    CPDF_CharSet GetCharSet() const;

    std::ostream& Dump(std::ostream& out) const;
    void DumpToLog() const;
};
