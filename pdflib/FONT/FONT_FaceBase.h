#pragma once
// FONT_FaceBase: the font program behind a PDF font. It answers glyph-name
// and encoding questions, maps character codes to glyphs and gives the
// outline and advance of one loaded glyph at a time.
//
// Three kinds of number: a character code (byte or CID of a shown string), a
// glyph id (a glyph name's number, FONT_GlyphNameTable) and a glyph index (a
// glyph's position in this program, 0 its .notdef).
//
// Two faces: FONT_FontFusionFace over a real program (NewFace) and
// FONT_StubFace for a font whose program is nowhere to be found (NewStubFace),
// which fails every request for an outline or an advance with 1170005. The
// caller owns a face and deletes it through the virtual destructor.

#include <cstdint>
#include <string>

class FONT_WordTable;
class GLOB_Object;
class GFIL_FileSpec;
class GRPH_Matrix;
class GRPH_Path;
class GRPH_Point;

// What FONT_FaceBase::GetEncoding writes.
enum FONT_EncodingKind : int {
    FONT_EK_BuiltIn = 0,    // the program's own encoding
    FONT_EK_Standard = 1,
    FONT_EK_MacRoman = 2,
    FONT_EK_MacExpert = 3,
    FONT_EK_WinAnsi = 4
};

class FONT_FaceBase {
public:
    explicit FONT_FaceBase(const std::string& name) : m_Name(name) {}
    FONT_FaceBase(const FONT_FaceBase&) = delete;
    FONT_FaceBase& operator=(const FONT_FaceBase&) = delete;
    virtual ~FONT_FaceBase();

    virtual std::int32_t GetResolution() const = 0;
    virtual void SetResolution(std::int32_t dotsPerInch) = 0;
    // Constant text naming the font library behind the face.
    virtual const char* GetLibraryName() const = 0;
    virtual bool HasHorizontalMetrics() = 0;
    // Fills entries 0-255 of the table: a standard encoding (kinds 1-4) or the
    // program's built-in one (kind 0).
    virtual void GetEncoding(FONT_EncodingKind kind, FONT_WordTable& table) = 0;
    // 0 when the name is unknown.
    virtual std::uint16_t GetGlyphIdByName(const std::string& name) = 0;
    virtual std::string GetGlyphNameById(std::uint16_t id) = 0;
    // Replaces every entry, a glyph id, by its glyph index.
    virtual void ConvertIdsToIndexes(FONT_WordTable& table) = 0;
    virtual std::uint16_t GetGlyphIndexById(std::uint16_t id) = 0;
    // The glyph id of a code in the program's own encoding.
    virtual std::uint16_t GetGlyphIdByCode(std::uint16_t code) = 0;
    // The glyph index of a code (or CID) in the program's own mapping.
    virtual std::uint16_t GetGlyphIndexByCode(std::uint16_t code) = 0;
    virtual std::uint32_t GetGlyphCount() = 0;
    // Makes the glyph, under the matrix, the loaded glyph.
    virtual void LoadGlyph(std::uint16_t index, const GRPH_Matrix& matrix) = 0;
    virtual void LoadGlyphByCode(std::uint16_t code, const GRPH_Matrix& matrix) = 0;
    virtual bool HasFontProgram() const = 0;
    // Appends the loaded glyph's outline, in the space of the load matrix.
    virtual void GetGlyphPath(GRPH_Path& path) = 0;
    // The advance of the loaded glyph, in the space of the load matrix (with
    // the identity matrix, 1 is one em).
    virtual GRPH_Point GetMetrics() = 0;

    std::string GetName() const { return m_Name; }

    static FONT_FaceBase* NewStubFace(const std::string& name);
    // Over the decoded bytes of a font-file stream object.
    static FONT_FaceBase* NewFace(const GLOB_Object& fontFile, const std::string& name);
    // Over the bytes of a file.
    static FONT_FaceBase* NewFace(const GFIL_FileSpec& file, const std::string& name);

protected:
    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};
