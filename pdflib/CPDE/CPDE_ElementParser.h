#pragma once
// CPDE_ElementParser: turns page content into elements on demand. Each call
// of Next reads operators until the processor chain has put at least one
// element into the buffer, so a page is never held as a whole list. Every
// element carries the graphics state, the open marked content and the
// resources in force at its operator.
//
// Nested content is read on a stack of levels (CPDE_ParseLevel): when a
// predicate allows it, a form is read in place of its "Do", a string in a
// Type 3 font is replaced by its glyph procedures, and a fill with a tiling
// pattern by the pattern's cells clipped to the painted area. The marks are
// one list across all levels: a flattened form may close marks opened before
// it and leave its own open.
//
// Content that contains itself is not followed: a form, Type 3 font or
// pattern that is already being read, or a level nested more than
// kMaxNesting deep, is kept unflattened with a warning; so is a pattern fill
// whose steps give no finite range or more than kMaxCells cells.
//
// Content problems the parser recognises are logged (source
// "CPDE_ElementParser") and parsing goes on; errors of the content parser,
// the resources and the processors pass through Next unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementPredicateBase.h"
#include "CPDE/CPDE_ParseLevel.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_Color;
class CPDF_ColorSpace;
class CPDF_Page;
class CPDF_TilingPattern;

class CPDE_ElementParser {
public:
    // Options word of every level's content parser.
    enum Options : int32_t { BuildNothing = 0, BuildPaths = 1, BuildText = 2, BuildAll = 3 };

    // Nesting deeper than this is not flattened.
    static constexpr int32_t kMaxNesting = 64;
    // A tiling-pattern fill needing more cells than this is not flattened.
    static constexpr int64_t kMaxCells = 10000;

    // Flattens everything it is asked about.
    class FlattenAll : public CPDE_ElementPredicateBase {
    public:
        bool ShouldFlatten(const CPDE_Element&) override { return true; }
        CPDE_ElementPredicateBase* Clone() const override;
    };
    // Flattens nothing.
    class FlattenNone : public CPDE_ElementPredicateBase {
    public:
        bool ShouldFlatten(const CPDE_Element&) override { return false; }
        CPDE_ElementPredicateBase* Clone() const override;
    };

    // Over stream data and its resources, from the default initial state. A
    // null font context or cache is replaced by a new one.
    CPDE_ElementParser(const GLOB_StreamData& data, const GLOB_Object& resources, int32_t options,
                       std::shared_ptr<FONT_ResourceContext> fontContext = nullptr,
                       std::shared_ptr<CPDF_FontCache> fontCache = nullptr);
    // The same from a given initial state.
    CPDE_ElementParser(const GLOB_StreamData& data, const GLOB_Object& resources, const CPDF_GraphicsState& state,
                       int32_t options, std::shared_ptr<FONT_ResourceContext> fontContext = nullptr,
                       std::shared_ptr<CPDF_FontCache> fontCache = nullptr);
    // A page's content streams read as one, with the page's resources.
    CPDE_ElementParser(const CPDF_Page& page, int32_t options,
                       std::shared_ptr<FONT_ResourceContext> fontContext = nullptr,
                       std::shared_ptr<CPDF_FontCache> fontCache = nullptr);
    CPDE_ElementParser(const CPDE_ElementParser&) = delete;
    CPDE_ElementParser& operator=(const CPDE_ElementParser&) = delete;
    virtual ~CPDE_ElementParser();

    // Each keeps a clone of the predicate, replacing the one held before.
    void SetTextPredicate(const CPDE_ElementPredicateBase& predicate);
    void SetFormPredicate(const CPDE_ElementPredicateBase& predicate);
    void SetPatternPredicate(const CPDE_ElementPredicateBase& predicate);

    // Puts a clone of the processor in front of the chain's final
    // AppendElement; returns its index in the chain.
    int32_t AddProcessor(const CPDE_ElementProcessorBase& processor);
    // Leaves the chain as one AppendElement over the buffer.
    void RemoveProcessors();
    CPDE_ProcessorChain& GetProcessors() { return m_Processors; }

    // Makes the next element current; false when the content is exhausted
    // and the processors release nothing more.
    bool Next();
    // The current element (valid after Next returned true).
    CPDE_Element Current() const;
    // Runs Next to the end, discarding the elements; true.
    bool ParseAll();

    // Of the top level; the default state and empty resources without one.
    CPDF_GraphicsState GetGraphicsState() const;
    CPDF_ResourcesDict GetResources() const;
    CPDF_GraphicsState GetInitialGraphicsState() const;
    // The top level's content is exhausted or its parse stopped on an error;
    // false when no level is left.
    bool IsAtEnd() const;
    // The marks open at the current point.
    const CPDF_MarkList& GetMarks() const { return m_Marks; }
    size_t GetLevelCount() const { return m_Levels.size(); }

    // Removes clipping from the text render mode of the element and, for a
    // text object, of every sub-element; returns the text state of the last
    // element so treated.
    static CPDF_TextState StripTextClip(CPDE_Element& element);
    // Pushes one level per cell of the pattern that meets the clip's area,
    // the first cell on top. Returns the number of cells pushed, or -1 when
    // the pattern cannot be tiled (no content stream, steps of 0 or not
    // finite, more than kMaxCells cells): a warning is logged and nothing is
    // pushed.
    int64_t ExpandTilingPattern(const CPDF_TilingPattern& pattern, const CPDF_PathList& clip,
                                const CPDF_ColorSpace& baseSpace, const CPDF_Color& color,
                                const CPDF_GraphicsState& baseState);
    // ExpandTilingPattern for the fill pattern of an element's state: its
    // colour in the pattern space's base space, over the initial graphics
    // state of the top level's parser.
    int64_t ExpandFillPattern(const CPDF_GraphicsState& state, const CPDF_PathList& clip);
    // With a CTM other than the identity and resources that have patterns,
    // the resources become a copy in the default document whose patterns
    // have the CTM appended to their matrices.
    static void RebasePatterns(const GRPH_Matrix& ctm, CPDF_ResourcesDict& resources);

private:
    void Start(const GLOB_StreamData& data, const GLOB_Object& resources, const CPDF_GraphicsState& state,
               int32_t options, std::shared_ptr<FONT_ResourceContext> fontContext,
               std::shared_ptr<CPDF_FontCache> fontCache);
    bool HasCurrent() const { return m_Position < m_Elements.size(); }
    // Reads operators from the top level until an element is in the buffer
    // (true) or the top level's content is exhausted (false).
    bool ParseStep();
    // The operators of page content met rarely are kept out of the way of
    // the path, text and mark operators that make up most of it, and so are
    // warnings and flattening of Type 3 text and patterns.
    void HandleOperator(int32_t code);
    void HandlePath(int32_t code);
    // The path spare, kept beyond its path, takes a handle of the state it
    // was lent.
    [[gnu::cold, gnu::noinline]] void KeepSparePathState();
    void HandleBeginText();
    void HandleEndText();
    void HandleTextString();
    void HandleBeginMark(int32_t code);
    void HandleEndMark();
    [[gnu::cold, gnu::noinline]] void HandleMarkPoint(int32_t code);
    void HandleXObject();
    // An image, PostScript or unknown XObject.
    [[gnu::cold, gnu::noinline]] void HandleOtherXObject(int32_t kind, const std::string& name,
                                                          const GLOB_Object& object);
    [[gnu::cold, gnu::noinline]] void HandleShading();
    [[gnu::cold, gnu::noinline]] void HandleInlineImage();
    [[gnu::cold, gnu::noinline]] void HandleRaw(int32_t code);

    // To the pending text object as a sub-element when there is one (its
    // marks trimmed), else to the chain.
    void EmitInText(CPDE_Element& element);
    void Emit(CPDE_Element& element)
    {
        if (m_OpenGlyphs != 0) [[unlikely]] {
            EmitInGlyph(element);
            return;
        }
        m_Processors.Process(element);
    }
    // Emit while Type 3 glyph procedures are read: the first element of a
    // glyph waits on its level; any other lets those of the glyphs it is
    // painted in go on.
    [[gnu::cold, gnu::noinline]] void EmitInGlyph(CPDE_Element& element);
    // The waiting element of a glyph level goes to the chain, knowing its
    // glyph when it is all an uncoloured procedure painted and the level
    // ends (last set).
    void ReleaseGlyphElement(CPDE_ParseLevel& level, bool last);
    [[gnu::cold, gnu::noinline]] CPDE_Element MakeRawElement(int32_t code);

    struct KnownXObject;
    // Reads the form's content in place of its Do; the form's matrix and box
    // are read from its dictionary the first time it is flattened.
    void FlattenForm(const CPDE_Element& form, KnownXObject& known);
    [[gnu::cold, gnu::noinline]] bool FlattenType3Text(const CPDE_Element& string);
    [[gnu::cold, gnu::noinline]] bool FlattenPatternText(const CPDE_Element& string);
    [[gnu::cold, gnu::noinline]] bool FlattenPatternPath(const CPDE_Element& path);
    // The pending text object goes to the chain (when it has sub-elements)
    // and a new empty one takes its place; returns the split text state.
    CPDF_TextState SplitTextObject(size_t levelIndex);
    // Whether a level may be opened for the object (not already read, not
    // too deep); logs the warning otherwise.
    [[gnu::noinline]] bool MayNest(const GLOB_Object& source, const char* what);
    // Pushes a level for content opened from the opener, as NewLevel makes it.
    CPDE_ParseLevel& PushLevel(int32_t options, const CPDE_ParseLevel& opener, const GLOB_Object& source);
    // A level for content opened from the opener (its fonts, one level
    // deeper, reading the source): one read to its end before when there is
    // one, so that flattening many forms does not make a parse each time.
    CPDE_ParseLevel NewLevel(int32_t options, const CPDE_ParseLevel& opener, const GLOB_Object& source);
    // Drops the top level, keeping it for NewLevel.
    void PopLevel();

    static bool IsTilingFill(const CPDF_GraphicsState& state);
    [[gnu::cold, gnu::noinline]] static void Warn(const char* text);

    std::vector<CPDE_ParseLevel> m_Levels;
    // Levels read to their end, for reuse; at most kMaxFreeLevels.
    static constexpr size_t kMaxFreeLevels = 8;
    std::vector<CPDE_ParseLevel> m_FreeLevels;
    // The bodies of the last path, text object, text string and form: made
    // again in place for the next one of their kind when no handle kept
    // them. Once free they let go of what they shared with the parser
    // (ReleaseSpares), so that its state is not copied on its next change;
    // the path's body shares nothing of it (it takes the painted path and
    // reads the state lent) unless it was kept. Their marks are let go only
    // before the open marks change (ReleaseSpareMarks), which most elements
    // never see.
    struct Spare {
        CPDE_Element element;
        CPDE_Element blank;         // a default body, made once
        bool used = false;          // holds the parser's state since it was last blanked
        bool marksShared = false;   // made again since its marks were let go
    };
    Spare m_SparePath, m_SpareTextObject, m_SpareTextString, m_SpareForm;
    void ReleaseSpares();
    void ReleaseSpareMarks();
    // Empties the buffer and releases the spares, as Next does before it
    // reads on. In line: ParseAll passes here after every element, when the
    // buffer is mostly empty and mostly no spare but the path's was made
    // again (which needs no release).
    void DropElements()
    {
        if (!m_Elements.empty()) [[unlikely]]
            m_Elements.clear();
        m_Position = 0;
        if (m_SparePath.used || m_SpareTextObject.used || m_SpareTextString.used || m_SpareForm.used)
            ReleaseSpares();
    }
    CPDF_MarkList m_Marks;
    // The empty list that elements trimmed of all their marks share.
    CPDF_MarkList m_NoMarks;
    // Marks of BMC (a tag and no properties) made before, for the same tag
    // again: marks are shared values that detach before they change, so a
    // repeated layer or tag costs no new mark.
    static constexpr size_t kMaxTagMarks = 16;
    std::vector<CPDF_Mark> m_TagMarks;
    const CPDF_Mark& TagMark(const std::string& tag);
    // The mark an EMC closed last: a BDC after it fills its body again in
    // place of a new one when no other handle (an element kept by a
    // processor, the tag marks) shares it.
    CPDF_Mark m_SpareMark;
    CPDF_Mark PropertiesMark(const std::string& tag, const GLOB_Object& properties, bool propertiesInline);
    // Kinds of XObjects painted before, by object (the handle kept, so its
    // identity stays its own): an XObject's type and subtype are read once,
    // and so are a flattened form's matrix, box, content and resources. The
    // name and resource dictionary it was last found under let a "Do" of the
    // same name in the same resources skip the look-up (resources do not
    // change while content is read).
    enum XObjectKind : int32_t { kOtherXObject = 0, kFormXObject = 1, kImageXObject = 2, kPSXObject = 3 };
    struct KnownXObject {
        GLOB_Object object;
        int32_t kind = kOtherXObject;
        bool formRead = false;  // the fields below hold the form's entries
        GRPH_Matrix matrix;
        GRPH_Rect bbox;
        GLOB_StreamData data;
        bool hasResources = false;
        CPDF_ResourcesDict resources;
        std::string name;
        GLOB_Object foundIn;
    };
    static constexpr size_t kMaxKnownXObjects = 16;
    std::vector<KnownXObject> m_KnownXObjects;
    size_t m_NextKnownXObject = 0;
    // The entry of a non-empty XObject, made when it is met the first time.
    [[gnu::cold, gnu::noinline]] KnownXObject& KnownXObjectOf(const GLOB_Object& object);
    // The entry of the XObject last found under the name in the resources;
    // null when there is none.
    KnownXObject* KnownXObjectNamed(const std::string& name, const CPDF_ResourcesDict& resources);
    // The entry of the XObject of that name in the resources, made or found
    // by object and noted under the name; null when there is none.
    [[gnu::cold, gnu::noinline]] KnownXObject* LookUpXObject(const std::string& name,
                                                             const CPDF_ResourcesDict& resources);
    CPDE_ElementList m_Elements;
    uint32_t m_Position = 0;
    std::unique_ptr<CPDE_ElementPredicateBase> m_TextPredicate;
    std::unique_ptr<CPDE_ElementPredicateBase> m_FormPredicate;
    std::unique_ptr<CPDE_ElementPredicateBase> m_PatternPredicate;
    CPDE_ProcessorChain m_Processors;
    // Glyph levels on the stack.
    size_t m_OpenGlyphs = 0;
};
