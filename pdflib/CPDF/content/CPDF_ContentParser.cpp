#include "CPDF/content/CPDF_ContentParser.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

namespace {

// The form's matrix appended to the state, its box intersected with the clip.
// The box is built in the given path, emptied first: a path that nothing
// else holds any more is made again in its own storage.
void EnterFormState(CPDF_GraphicsState& state, const GRPH_Matrix& matrix, const GRPH_Rect& bbox, CPDF_Path& box)
{
    state.OpenConcatRun();
    state.ConcatMatrix(matrix);
    if (box.GetShareCount() != 1)
        box = CPDF_Path();
    else if (box.GetOperatorCount() > 0 || box.GetFillRule() != GRPH_Path::kNoFill)
        box.Clear();
    const GRPH_Point corners[3] = {{bbox.x0, bbox.y0}, {bbox.x1, bbox.y0}, {bbox.x0, bbox.y1}};
    box.AddOperatorPoints(6, corners, 3);
    box.Transform(state.GetCTM());
    box.SetFillRule(1);
    state.IntersectClipPath(box);
}

}  // namespace

CPDF_ContentParser::CPDF_ContentParser(int32_t options) : m_Options(options) {}

CPDF_ContentParser::~CPDF_ContentParser() = default;

void CPDF_ContentParser::Begin(const GLOB_StreamData& data, const GLOB_Object& resources,
                               std::shared_ptr<FONT_ResourceContext> fontContext,
                               std::shared_ptr<CPDF_FontCache> fontCache)
{
    Begin(data, resources, CPDF_GraphicsState(), std::move(fontContext), std::move(fontCache));
}

void CPDF_ContentParser::Begin(const GLOB_StreamData& data, const GLOB_Object& resources,
                               const CPDF_GraphicsState& state, std::shared_ptr<FONT_ResourceContext> fontContext,
                               std::shared_ptr<CPDF_FontCache> fontCache)
{
    // A parse that no copy of this parser shares is started again in place.
    if (m_Parse && m_Parse.use_count() == 1 && m_Parse->m_Options == m_Options)
        m_Parse->Restart(data, resources, state, std::move(fontContext), std::move(fontCache));
    else
        m_Parse = std::make_shared<iCPDF_ContentParserState>(m_Options, data, resources, state,
                                                             std::move(fontContext), std::move(fontCache));
}

void CPDF_ContentParser::BeginGlyphProcedure(const GLOB_StreamData& data, const GLOB_Object& resources,
                                             const CPDF_GraphicsState& state, const GRPH_Matrix& matrix,
                                             std::shared_ptr<FONT_ResourceContext> fontContext,
                                             std::shared_ptr<CPDF_FontCache> fontCache)
{
    CPDF_GraphicsState copy(state);
    copy.OpenConcatRun();
    copy.ConcatMatrix(matrix);
    Begin(data, resources, copy, std::move(fontContext), std::move(fontCache));
}

void CPDF_ContentParser::BeginFormXObject(const GLOB_StreamData& data, const GLOB_Object& resources,
                                          const CPDF_GraphicsState& state, const GRPH_Matrix& matrix,
                                          const GRPH_Rect& bbox, std::shared_ptr<FONT_ResourceContext> fontContext,
                                          std::shared_ptr<CPDF_FontCache> fontCache)
{
    // A parse that no copy shares builds the form's state in the body its
    // last content left (a form painted again and again makes no new body).
    if (m_Parse && m_Parse.use_count() == 1 && m_Parse->m_Options == m_Options) {
        iCPDF_ContentParserState& parse = *m_Parse;
        // The initial state and the saved states let go of that body first.
        parse.m_InitialState = state;
        parse.m_StateStack.clear();
        CPDF_GraphicsState& target = parse.m_GraphicsState;
        target.AssignInPlace(state);
        EnterFormState(target, matrix, bbox, parse.m_FormBox);
        parse.Restart(data, resources, target, std::move(fontContext), std::move(fontCache));
        return;
    }
    CPDF_GraphicsState copy(state);
    CPDF_Path box;
    EnterFormState(copy, matrix, bbox, box);
    Begin(data, resources, copy, std::move(fontContext), std::move(fontCache));
}

void CPDF_ContentParser::SetEnclosingResources(const CPDF_ResourcesDict& enclosing)
{
    if (m_Parse)
        m_Parse->m_Resources.SetEnclosing(enclosing);
}

bool CPDF_ContentParser::ParseNextOperator() { return m_Parse && m_Parse->ParseNext(); }

void CPDF_ContentParser::ReleaseSharedState()
{
    if (m_Parse && m_Parse.use_count() == 1)
        m_Parse->ReleaseSharedState();
}

bool CPDF_ContentParser::ParseToOperatorIn(const uint64_t (&codes)[2]) { return ParseToOperatorCodeIn(codes) >= 0; }

int32_t CPDF_ContentParser::ParseToOperatorCodeIn(const uint64_t (&codes)[2])
{
    if (!m_Parse)
        return -1;
    iCPDF_ContentParserState& parse = *m_Parse;
    while (parse.ParseNext()) {
        const auto code = static_cast<uint32_t>(parse.m_OperatorCode);
        if (code < 128 && ((codes[code >> 6] >> (code & 63)) & 1) != 0)
            return static_cast<int32_t>(code);
    }
    return -1;
}

int32_t CPDF_ContentParser::GetOperatorCode() const { return m_Parse->m_OperatorCode; }
const char* CPDF_ContentParser::GetOperatorName() const { return m_Parse->m_OperatorName.c_str(); }
const GLOB_OperandStack& CPDF_ContentParser::GetOperandStack() const { return m_Parse->m_Operands; }
CPDF_GraphicsState CPDF_ContentParser::GetGraphicsState() const { return m_Parse->m_GraphicsState; }
const CPDF_GraphicsState& CPDF_ContentParser::GetGraphicsStateRef() const { return m_Parse->m_GraphicsState; }
CPDF_GraphicsState CPDF_ContentParser::GetInitialGraphicsState() const { return m_Parse->m_InitialState; }
GRPH_Matrix CPDF_ContentParser::GetInitialMatrix() const { return m_Parse->m_InitialState.GetCTM(); }
const CPDF_Path& CPDF_ContentParser::GetCurrentPath() const { return m_Parse->m_CurrentPath; }
CPDF_Path& CPDF_ContentParser::GetCurrentPathToSwap() { return m_Parse->m_CurrentPath; }
const CPDF_TextString& CPDF_ContentParser::GetTextString() const { return m_Parse->m_TextString; }
CPDF_InlineImage CPDF_ContentParser::GetInlineImage() const { return m_Parse->m_InlineImage; }
const CPDF_ResourcesDict& CPDF_ContentParser::GetResources() const { return m_Parse->m_Resources; }
CPDF_FontCache& CPDF_ContentParser::GetFontCache() const { return *m_Parse->m_FontCache; }
FONT_ResourceContext& CPDF_ContentParser::GetFontContext() const { return *m_Parse->m_FontContext; }
GLOB_StreamData CPDF_ContentParser::GetStreamData() const { return m_Parse->m_StreamData; }
bool CPDF_ContentParser::HasError() const { return m_Parse->m_Error != 0 || m_Parse->IsInError(); }
bool CPDF_ContentParser::AtEnd() const { return m_Parse->m_AtEnd; }
