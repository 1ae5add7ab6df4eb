#pragma once
// CPDE_ParseLevel: one content an element parser is reading: the page, a
// flattened form, one Type 3 glyph procedure or one tiling-pattern cell. It
// holds the content parser of that content, the element kept open on it (the
// text object between BT and ET, or the stroke-only path that waits behind
// the cells of a flattened pattern fill), the clipping operator waiting for
// the next painting operator, and the fonts shared with the levels it opens.
//
// Source and depth guard against content that contains itself: a level
// opened for a form, a Type 3 font or a tiling pattern remembers that object,
// and every level knows how deeply it is nested.

#include <cstdint>
#include <memory>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "GLOB/GLOB_Object.h"

class CPDE_ParseLevel {
public:
    CPDE_ParseLevel(int32_t options, std::shared_ptr<FONT_ResourceContext> fontContext,
                    std::shared_ptr<CPDF_FontCache> fontCache);
    // Makes a level that was read to its end ready for other content, as a
    // new level over these fonts would be: the parser keeps its storage and
    // is started again by its next Begin.
    void Reuse(std::shared_ptr<FONT_ResourceContext> fontContext, std::shared_ptr<CPDF_FontCache> fontCache);

    CPDF_ContentParser& GetParser() { return m_Parser; }
    const CPDF_ContentParser& GetParser() const { return m_Parser; }
    int32_t GetOptions() const { return m_Parser.GetOptions(); }

    CPDE_Element& GetPending() { return m_Pending; }
    void SetPending(const CPDE_Element& element) { m_Pending = element; }
    // The pending element, leaving the slot empty.
    CPDE_Element TakePending();

    int32_t GetClipOperator() const { return m_ClipOperator; }
    void SetClipOperator(int32_t code) { m_ClipOperator = code; }

    const std::shared_ptr<FONT_ResourceContext>& GetFontContext() const { return m_FontContext; }
    const std::shared_ptr<CPDF_FontCache>& GetFontCache() const { return m_FontCache; }

    const GLOB_Object& GetSource() const { return m_Source; }
    void SetSource(const GLOB_Object& source) { m_Source = source; }
    // Whether this level reads the content of the given object.
    bool IsReading(const GLOB_Object& object) const;

    int32_t GetDepth() const { return m_Depth; }
    void SetDepth(int32_t depth) { m_Depth = depth; }

    // The end of the content was met (further reads return nothing).
    bool IsExhausted() const { return m_Exhausted; }
    void SetExhausted() { m_Exhausted = true; }

    // A level reading one Type 3 glyph procedure knows the glyph; the first
    // element the procedure paints waits here until it ends or paints more.
    using GlyphSource = CPDE_GlyphSource;
    bool HasGlyph() const { return m_Glyph != nullptr; }
    GlyphSource* GetGlyph() const { return m_Glyph.get(); }
    std::shared_ptr<GlyphSource> TakeGlyph() { return std::move(m_Glyph); }
    void SetGlyph(std::shared_ptr<GlyphSource> glyph) { m_Glyph = std::move(glyph); }
    CPDE_Element& GetGlyphElement() { return m_GlyphElement; }
    // The clips the procedure set before it (end-path elements), waiting too.
    std::vector<CPDE_Element>& GetGlyphClips() { return m_GlyphClips; }
    // Elements the procedure painted so far (2 for more than one).
    int32_t GetGlyphElements() const { return m_GlyphElements; }
    void CountGlyphElement() { m_GlyphElements = m_GlyphElements < 2 ? m_GlyphElements + 1 : 2; }
    void SetGlyphElements(int32_t count) { m_GlyphElements = count; }
    // The procedure began with d1: it paints in the text's colour.
    bool IsGlyphUncoloured() const { return m_GlyphUncoloured; }
    void SetGlyphUncoloured() { m_GlyphUncoloured = true; }

private:
    CPDF_ContentParser m_Parser;
    CPDE_Element m_Pending;
    int32_t m_ClipOperator = -1;
    std::shared_ptr<FONT_ResourceContext> m_FontContext;
    std::shared_ptr<CPDF_FontCache> m_FontCache;
    GLOB_Object m_Source;
    int32_t m_Depth = 0;
    bool m_Exhausted = false;
    std::shared_ptr<GlyphSource> m_Glyph;
    CPDE_Element m_GlyphElement;
    std::vector<CPDE_Element> m_GlyphClips;
    int32_t m_GlyphElements = 0;
    bool m_GlyphUncoloured = false;
};
