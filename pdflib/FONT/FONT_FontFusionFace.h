#pragma once
// FONT_FontFusionFace: the face over a real font program (Type 1 as PFA or
// PFB, bare CFF, TrueType, OpenType), with FreeType as the font engine.
//
// The program's glyph names are numbered through a FONT_GlyphNameTable kept
// per program: Type 1 by its CharStrings names, CFF by its String INDEX and
// charset (a CID-keyed CFF has no names; its codes are CIDs), TrueType by its
// 'post' table and the standard Macintosh order of FONT_GetMacGlyphId.
//
// Glyphs are loaded unscaled and unhinted and the load matrix is applied in
// double precision, so outlines keep the precision of the program. Outlines
// come out as move-to, line-to, cubic curve-to and close operators; TrueType
// quadratics become exact cubics. A contour whose extent is 4 pixels or less
// at the face's resolution and a size of 100 units in the direction of the
// matrix (3333 pixels per em at 2400 dots per inch) is dropped. A matrix whose
// a and b are both 0 gives an empty outline and a zero advance.

#include "FONT/FONT_FaceBase.h"
#include "GRPH/GRPH_Matrix.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

class iFONT_EngineFace;

class FONT_FontFusionFace : public FONT_FaceBase {
public:
    // Over the decoded bytes of a font-file stream object.
    FONT_FontFusionFace(const GLOB_Object& fontFile, const std::string& name);
    // Over the bytes of a file (1170004 on a short read).
    FONT_FontFusionFace(const GFIL_FileSpec& file, const std::string& name);
    // Over program bytes already in memory (copied).
    FONT_FontFusionFace(const void* bytes, std::size_t length, const std::string& name);
    ~FONT_FontFusionFace() override;

    std::int32_t GetResolution() const override { return m_Resolution; }
    void SetResolution(std::int32_t dotsPerInch) override;
    // "FreeType " and the engine's version.
    const char* GetLibraryName() const override;
    bool HasHorizontalMetrics() override;
    void GetEncoding(FONT_EncodingKind kind, FONT_WordTable& table) override;
    std::uint16_t GetGlyphIdByName(const std::string& name) override;
    std::string GetGlyphNameById(std::uint16_t id) override;
    void ConvertIdsToIndexes(FONT_WordTable& table) override;
    std::uint16_t GetGlyphIndexById(std::uint16_t id) override;
    std::uint16_t GetGlyphIdByCode(std::uint16_t code) override;
    std::uint16_t GetGlyphIndexByCode(std::uint16_t code) override;
    std::uint32_t GetGlyphCount() override;
    void LoadGlyph(std::uint16_t index, const GRPH_Matrix& matrix) override;
    void LoadGlyphByCode(std::uint16_t code, const GRPH_Matrix& matrix) override;
    bool HasFontProgram() const override { return true; }
    void GetGlyphPath(GRPH_Path& path) override;
    GRPH_Point GetMetrics() override;

private:
    // The construction steps: the engine, the program bytes, the engine's
    // objects over them; and their release.
    void NewMemoryHandler();
    void CreateScaler(std::vector<std::uint8_t>&& program);
    void ReleaseScaler();
    // Forgets the loaded glyph.
    void PurgeGlyph();
    void LoadProgramFromStream(const GLOB_Object& fontFile, std::vector<std::uint8_t>& program);
    void LoadProgramFromFile(const GFIL_FileSpec& file, std::vector<std::uint8_t>& program);
    // Engine pixels (26.6) of a point in font units, for the small-contour
    // test, given EnginePixelScale.
    void ToEnginePixels(double x, double y, double scale, double& px, double& py) const;
    double EnginePixelScale() const;
    void ToUserSpace(double x, double y, double& ux, double& uy) const;

    std::int32_t m_Resolution = 2400;
    std::unique_ptr<iFONT_EngineFace> m_Engine;

public:
    // A point of a contour being drawn: font units, whether it is on the
    // curve, and its user-space position (worked out once).
    struct ContourPoint {
        double x, y;
        bool on;
        double ux, uy;
    };

private:
    // The loaded glyph: its index (-1 for none), matrix and copied outline.
    std::int32_t m_Loaded = -1;
    bool m_Degenerate = false;  // a and b of the load matrix both 0
    GRPH_Matrix m_Matrix;
    double m_UnitsPerEm = 1000.0;
    // The outline's points: font units and whether on the curve, as loaded;
    // their user-space positions once an outline is asked for. The first
    // m_PointCount are the glyph's; the vector only grows, so that glyphs are
    // loaded and outlined without allocating.
    std::vector<ContourPoint> m_Points;
    int m_PointCount = 0;
    std::vector<int> m_ContourEnds;
    bool m_HasQuadratic = false, m_HasCubic = false;  // off-curve kinds among the points
    // EnginePixelScale for the matrix's a and b, the resolution and the units
    // per em it was worked out for.
    mutable double m_Scale = 0.0;
    mutable double m_ScaleKey[4] = {NAN, NAN, NAN, NAN};
    bool m_HasHorizontal = true, m_HasVertical = false;
    double m_HorizontalAdvance = 0.0, m_VerticalAdvance = 0.0;  // font units
};
