#pragma once
// CPDF_ContentParser: reads a content stream one operator at a time and keeps
// the graphics state, the path being built, the last text-show record, the
// current inline image and the marked-content nesting. The caller calls
// ParseNextOperator in a loop and reads what it needs after each operator.
//
// Options: bit 0 builds paths (and W/W* clips), bit 1 tracks text positions
// and text clipping. Copies of a handle share one parse.

#include <cstdint>
#include <memory>

#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/CPDF_TextString.h"
#include "FONT/FONT_ResourceContext.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"

class iCPDF_ContentParserState;

enum CPDF_ContentParserOptions : int32_t {
    CPDF_CPO_BuildPaths = 1,
    CPDF_CPO_BuildText = 2
};

class CPDF_ContentParser {
public:
    explicit CPDF_ContentParser(int32_t options = 0);
    CPDF_ContentParser(const CPDF_ContentParser& other) = default;
    CPDF_ContentParser& operator=(const CPDF_ContentParser& other) = default;
    ~CPDF_ContentParser();

    // A null font context or cache is replaced by an empty one of the parse.
    void Begin(const GLOB_StreamData& data, const GLOB_Object& resources,
               std::shared_ptr<FONT_ResourceContext> fontContext = nullptr,
               std::shared_ptr<CPDF_FontCache> fontCache = nullptr);
    void Begin(const GLOB_StreamData& data, const GLOB_Object& resources, const CPDF_GraphicsState& state,
               std::shared_ptr<FONT_ResourceContext> fontContext = nullptr,
               std::shared_ptr<CPDF_FontCache> fontCache = nullptr);
    // A Type 3 glyph procedure: the matrix (the font matrix) is concatenated
    // to the state's transformation.
    void BeginGlyphProcedure(const GLOB_StreamData& data, const GLOB_Object& resources,
                             const CPDF_GraphicsState& state, const GRPH_Matrix& matrix,
                             std::shared_ptr<FONT_ResourceContext> fontContext,
                             std::shared_ptr<CPDF_FontCache> fontCache);
    // The same, under the name the fonts use: the caller then reads the
    // procedure with ParseNextOperator.
    void ParseGlyphProcedure(const GLOB_StreamData& data, const GLOB_Object& resources,
                             const CPDF_GraphicsState& state, const GRPH_Matrix& matrix,
                             std::shared_ptr<FONT_ResourceContext> fontContext,
                             std::shared_ptr<CPDF_FontCache> fontCache)
    {
        BeginGlyphProcedure(data, resources, state, matrix, std::move(fontContext), std::move(fontCache));
    }
    // A form XObject: its matrix is concatenated and its bounding box clips.
    void BeginFormXObject(const GLOB_StreamData& data, const GLOB_Object& resources,
                          const CPDF_GraphicsState& state, const GRPH_Matrix& matrix, const GRPH_Rect& bbox,
                          std::shared_ptr<FONT_ResourceContext> fontContext,
                          std::shared_ptr<CPDF_FontCache> fontCache);
    // After Begin*: the resources of the content that draws this one, where
    // names the resources given to Begin* lack are looked up.
    void SetEnclosingResources(const CPDF_ResourcesDict& enclosing);

    // Reads up to and including the next operator and handles it; false at
    // the end of the data. Parser errors leave as GLIB_Exception 1128037.
    bool ParseNextOperator();
    // Reads operators as ParseNextOperator does until one whose code has its
    // bit set in the two words (bit code % 64 of word code / 64) has been
    // handled; false at the end of the data. Codes outside the words never
    // stop it.
    bool ParseToOperatorIn(const uint64_t (&codes)[2]);
    // The same, giving the code of the operator it stopped at; -1 at the
    // end of the data.
    int32_t ParseToOperatorCodeIn(const uint64_t (&codes)[2]);
    // For a parse that no copy shares and that is kept to be begun again:
    // the initial state, the saved states and the text state in force stop
    // sharing their bodies with the content that started it, so that changes
    // there copy nothing. The state read after it is not that of the content.
    void ReleaseSharedState();

    int32_t GetOperatorCode() const;
    const char* GetOperatorName() const;
    const GLOB_OperandStack& GetOperandStack() const;
    CPDF_GraphicsState GetGraphicsState() const;
    // The state in force, without a copy of the handle (valid until the next
    // operator is read).
    const CPDF_GraphicsState& GetGraphicsStateRef() const;
    CPDF_GraphicsState GetInitialGraphicsState() const;
    GRPH_Matrix GetInitialMatrix() const;
    const CPDF_Path& GetCurrentPath() const;
    // The current path, for a reader that takes a painted path's body
    // without sharing it (SwapBody) and gives a body of its own in return.
    // The parser empties the current path before it builds the next one, so
    // what it is given only matters for its storage; until then
    // GetCurrentPath returns what it was given.
    CPDF_Path& GetCurrentPathToSwap();
    const CPDF_TextString& GetTextString() const;
    CPDF_InlineImage GetInlineImage() const;
    const CPDF_ResourcesDict& GetResources() const;
    CPDF_FontCache& GetFontCache() const;
    FONT_ResourceContext& GetFontContext() const;
    GLOB_StreamData GetStreamData() const;
    bool HasError() const;
    bool AtEnd() const;
    int32_t GetOptions() const { return m_Options; }

private:
    int32_t m_Options;
    std::shared_ptr<iCPDF_ContentParserState> m_Parse;
};
