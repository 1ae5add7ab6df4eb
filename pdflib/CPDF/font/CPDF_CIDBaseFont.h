#pragma once
// CPDF_CIDBaseFont: the body shared by the CID fonts (CIDFontType0 and
// CIDFontType2), the descendants of Type 0 fonts. The Type 0 parent decodes
// strings into CIDs; this body answers their metrics from W, DW, W2 and DW2
// and their outlines from the embedded program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_FontCore.h"
#include "FONT/FONT_FaceBase.h"

class CPDF_CIDBaseFont : public CPDF_FontCore {
public:
    // A new CID font dictionary with BaseFont, CIDSystemInfo and FontDescriptor.
    CPDF_CIDBaseFont(const std::string& subtype, const std::string& baseFont, const GLOB_Object& systemInfo,
                     const GLOB_Object& descriptor, const GLOB_Doc* doc);
    explicit CPDF_CIDBaseFont(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext());
    ~CPDF_CIDBaseFont() override;

    bool Validate(std::string* message) override;
    bool IsEmbedded() const override;
    bool Embed() override { return IsEmbedded(); }
    bool IsHorizontal() const override { return m_Horizontal; }
    void SetFontDescriptor(const GLOB_Object& descriptor) override { PutFontDescriptor(descriptor); }
    void GetStemWidths(double& stemV, double& stemH) override;
    GRPH_Rect GetFontBBox() override;
    // CID fonts decode only through their Type 0 parent: 1128031.
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override;
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override;
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override;
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override;
    bool HasFontProgram() override;
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) override;
    // The glyph index of a CID.
    virtual std::uint32_t GetGlyphIndex(const FONT_GlyphSelector& cid);

    void LoadFace();
    // Writing mode, set by the Type 0 parent.
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    // In glyph units: (w0, 0) horizontal, (0, w1y) vertical.
    GRPH_Point GetAdvance(const FONT_GlyphSelector& cid);
    // (0, 0) horizontal, (vx, vy) vertical, in glyph units.
    GRPH_Point GetVerticalOrigin(const FONT_GlyphSelector& cid);
    double GetHorizontalMetrics(std::int32_t cid);
    void GetVerticalMetrics(std::int32_t cid, double& w1y, double& vx, double& vy);
    // The advance GetCharAdvance gives for a character with this CID.
    GRPH_Point GetCIDAdvance(const FONT_GlyphSelector& cid, double charSpacing);

    GLOB_Object GetCIDSystemInfo() const;
    void SetDefaultWidth(double width);
    using CPDF_FontCore::SetWidths;
    void SetWidths(const GLOB_Object& widths);
    void SetDefaultVerticalMetrics(double vy, double w1y);
    void SetVerticalWidths(const GLOB_Object& widths);

protected:
    FONT_FaceBase* Face()
    {
        if (!m_Face)
            LoadFace();
        return m_Face.get();
    }

private:
    [[noreturn]] void Fail(std::int32_t code, const std::string& text) const;

    // W read once into runs of CIDs, in the array's order: every glyph's
    // advance asks for it, and each element read through the object layer
    // costs far more than the look-up.
    struct WidthRun {
        std::int64_t first = 0;
        std::int64_t last = 0;
        double width = 0.0;        // a "first last width" run
        std::int32_t listAt = -1;  // a "first [widths]" run: its widths in m_WidthList
        std::int32_t arrayAt = 0;  // the index of the widths array in W
    };
    void ReadWidths();
    const WidthRun* FindWidthRun(std::int64_t cid) const;

    bool m_WidthsRead = false;
    bool m_WidthRunsAscend = false;  // runs ascending, none overlapping
    std::vector<WidthRun> m_WidthRuns;
    std::vector<double> m_WidthList;  // NaN for an element that is no number
    std::string m_WidthsFault;        // what stopped the reading, met by CIDs no run holds
    double m_DefaultWidth = 1000.0;
    std::string m_DefaultWidthFault;

    bool m_Horizontal = true;
    GRPH_Rect m_BBox;
    double m_StemV = -1.0;
    double m_StemH = -1.0;
    std::unique_ptr<FONT_FaceBase> m_Face;
};
