#pragma once
// FONT_StubFace: stands in for a font whose program is neither embedded nor
// found. Names and standard encodings come from the constant glyph tables;
// every request for an outline, an advance or the built-in encoding fails
// with 1170005 "Missing font: " and the font name.

#include "FONT/FONT_FaceBase.h"
#include "FONT/FONT_GlyphNameTable.h"

#include <memory>

class FONT_StubFace : public FONT_FaceBase {
public:
    explicit FONT_StubFace(const std::string& name);
    // The first argument is ignored.
    FONT_StubFace(const GLOB_Object& ignored, const std::string& name);
    FONT_StubFace(const GFIL_FileSpec& ignored, const std::string& name);
    ~FONT_StubFace() override;

    std::int32_t GetResolution() const override { return m_Resolution; }
    void SetResolution(std::int32_t dotsPerInch) override { m_Resolution = dotsPerInch; }
    const char* GetLibraryName() const override { return "Font Library Stub"; }
    bool HasHorizontalMetrics() override { return true; }
    void GetEncoding(FONT_EncodingKind kind, FONT_WordTable& table) override;
    std::uint16_t GetGlyphIdByName(const std::string& name) override;
    std::string GetGlyphNameById(std::uint16_t id) override;
    void ConvertIdsToIndexes(FONT_WordTable&) override {}
    std::uint16_t GetGlyphIndexById(std::uint16_t id) override { return id; }
    std::uint16_t GetGlyphIdByCode(std::uint16_t code) override { return code; }
    std::uint16_t GetGlyphIndexByCode(std::uint16_t code) override { return code; }
    std::uint32_t GetGlyphCount() override { return 256; }
    void LoadGlyph(std::uint16_t, const GRPH_Matrix&) override {}
    void LoadGlyphByCode(std::uint16_t, const GRPH_Matrix&) override {}
    bool HasFontProgram() const override { return false; }
    void GetGlyphPath(GRPH_Path& path) override;
    GRPH_Point GetMetrics() override;

private:
    [[noreturn]] void ThrowMissing(int line) const;

    std::int32_t m_Resolution = 2400;
    std::unique_ptr<FONT_GlyphNameTable> m_Names;
};
