#pragma once
// CPDF_TextString: one text-showing operation of page content (Tj, TJ, ' or
// ") with its operands and the graphics state in force, and the walk over
// its glyphs by the PDF text placement rules.
//
// Spacings are kept over the font size while placing glyphs; with a font
// size of 0 they count as 0.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_DecodedString.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_GlyphPathID.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_ContentParser;
class GLOB_ObjectWriterBase;
class GRPH_Path;

class CPDF_TextString {
public:
    CPDF_TextString();
    CPDF_TextString(int32_t op, const GLOB_OperandStack& operands, const CPDF_GraphicsState& state);
    ~CPDF_TextString();
    CPDF_TextString(const CPDF_TextString&) = default;
    CPDF_TextString& operator=(const CPDF_TextString&) = default;

    int32_t GetOperator() const { return m_Operator; }
    GLOB_OperandStack GetOperands() const { return m_Operands; }
    CPDF_GraphicsState GetGraphicsState() const { return m_State; }
    const GLOB_OperandStack& GetOperandsRef() const { return m_Operands; }
    const CPDF_GraphicsState& GetGraphicsStateRef() const { return m_State; }

    // The bytes shown; 1128005 for operands that do not fit the operator.
    std::string GetText() const;
    GRPH_Rect GetBoundingBox(bool withCTM) const;
    // Adds every glyph's outline; false when the font gives no outlines.
    bool ForEachGlyph(GRPH_Path& path, bool withCTM) const;

    bool IsFilled() const;
    bool IsStroked() const;
    bool IsClipping() const;
    bool IsType3Font() const;
    bool HasGlyphOutlines() const;

    // Moves the text state (a detached copy) past the shown text.
    void AdvanceTextState(CPDF_TextState& textState) const;
    void Write(GLOB_ObjectWriterBase& writer) const;
    void DumpToLog() const;

    class GlyphIterator {
    public:
        GlyphIterator();
        explicit GlyphIterator(const CPDF_TextString& record);

        bool Next();
        bool HasGlyph() const { return m_Index >= 0; }
        int32_t GetIndex() const { return m_Index; }
        GRPH_Matrix GetGlyphMatrix(bool withCTM) const;
        CPDF_DecodedChar GetGlyph() const { return m_Glyphs[static_cast<uint32_t>(m_Index)]; }
        std::string GetCodeBytes() const;
        GRPH_Rect GetGlyphBoundingBox(bool withCTM) const;
        bool GetGlyphOutline(GRPH_Path& path, bool withCTM) const;
        // The key of the glyph's outline under its rendering matrix; empty
        // when the font gives no outlines.
        CPDF_GlyphPathID GetGlyphPathID(bool withCTM) const;
        CPDF_TextState MakeTextState(const CPDF_TextState& textState) const;
        // Begins the parser on the current glyph as content (its outline and
        // paint operators, or a Type 3 glyph procedure), under the graphics
        // state with its text state placed at the glyph.
        void GlyphToContent(const CPDF_GraphicsState& state, const GLOB_Object& resources,
                            const CPDF_TextState& textState, CPDF_ContentParser& parser,
                            std::shared_ptr<FONT_ResourceContext> context) const;
        // The same with the arguments in the element parser's order.
        void StartGlyphContent(const GLOB_Object& resources, const CPDF_GraphicsState& state,
                               const CPDF_TextState& textState, CPDF_ContentParser& parser,
                               std::shared_ptr<FONT_ResourceContext> context) const
        {
            GlyphToContent(state, resources, textState, parser, std::move(context));
        }
        GRPH_Point GetWordSpacingVector() const;
        GRPH_Point GetCharSpacingVector() const;
        // The origin of the current glyph in text space (Tm's translation).
        const GRPH_Matrix& GetTextMatrix() const { return m_Tm; }
        // How far the current glyph moves the origin (its advance with the
        // character and word spacing), in the space of the origin.
        GRPH_Point GetDisplacement() const { return GRPH_Point(m_DispX, m_DispY); }
        // The numbers of a TJ array met between the glyph before and this
        // one, and the text matrix where they begin (after the glyph before).
        const std::vector<double>& GetAdjustments() const { return m_Adjustments; }
        const GRPH_Matrix& GetTextMatrixBefore() const { return m_TmBefore; }

    private:
        // Processes TJ elements from the current depth down to the first
        // string that yields glyphs; numbers adjust the pending offset.
        bool LoadNextTJString(double& dx, double& dy);
        void ComputeDisplacement();
        void AddToOrigin(double dx, double dy);

        int32_t m_Operator = -1;
        GLOB_OperandStack m_Operands;
        GRPH_Matrix m_CTM;
        GRPH_Matrix m_Tm;
        GRPH_Matrix m_Tlm;
        GRPH_Matrix m_M;
        GRPH_Matrix m_TmBefore;
        std::vector<double> m_Adjustments;
        double m_DispX = 0.0;
        double m_DispY = 0.0;
        double m_WordSpacing = 0.0;  // over the font size
        double m_CharSpacing = 0.0;  // over the font size
        double m_FontSize = 0.0;
        CPDF_Font m_Font;
        bool m_HasOutlines = false;
        size_t m_Depth = 0;  // TJ: elements still to process
        CPDF_DecodedString m_Glyphs;
        int32_t m_Index = -1;
    };

private:
    int32_t m_Operator;
    GLOB_OperandStack m_Operands;
    CPDF_GraphicsState m_State;
};

std::ostream& CPDF_PrintTextString(std::ostream& out, const CPDF_TextString& record);
