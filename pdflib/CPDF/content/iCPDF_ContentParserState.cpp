#include "CPDF/content/iCPDF_ContentParserState.h"

#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/iCPDF_CPImageState.h"
#include "CPDF/content/iCPDF_CPNullPathState.h"
#include "CPDF/content/iCPDF_CPNullTextState.h"
#include "CPDF/content/iCPDF_CPPageState.h"
#include "CPDF/content/iCPDF_CPPathState.h"
#include "CPDF/content/iCPDF_CPTextState.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_Types.h"

#include <cstring>

namespace {

// Operator codes of the names of one or two characters, which are nearly all
// operators, looked up directly instead of by a search through the sorted
// names; -2 for names of other lengths or outside the table.
struct ShortOperatorTable {
    int8_t codes[128][129];
    ShortOperatorTable()
    {
        for (auto& row : codes)
            for (int8_t& code : row)
                code = -1;
        for (int32_t code = 0; code < 127; ++code) {
            const char* name = CPDF_GetContentOperatorName(code);
            const size_t length = std::strlen(name);
            if (length == 1)
                codes[static_cast<unsigned char>(name[0])][128] = static_cast<int8_t>(code);
            else if (length == 2)
                codes[static_cast<unsigned char>(name[0])][static_cast<unsigned char>(name[1])] =
                    static_cast<int8_t>(code);
        }
    }
};

int32_t OperatorCode(std::string_view token, const std::string& name)
{
    static const ShortOperatorTable table;
    const auto c0 = static_cast<unsigned char>(token.empty() ? 0 : token[0]);
    if (token.size() == 1 && c0 < 128)
        return table.codes[c0][128];
    if (token.size() == 2 && c0 < 128 && static_cast<unsigned char>(token[1]) < 128)
        return table.codes[c0][static_cast<unsigned char>(token[1])];
    return CPDF_GetContentOperatorCode(name.c_str());
}

}  // namespace

iCPDF_ContentParserState::iCPDF_ContentParserState(int32_t options, const GLOB_StreamData& data,
                                                   const GLOB_Object& resources, const CPDF_GraphicsState& initial,
                                                   std::shared_ptr<FONT_ResourceContext> fontContext,
                                                   std::shared_ptr<CPDF_FontCache> fontCache)
    : GLOB_StreamLexer(data),
      m_Options(options),
      m_InitialState(initial),
      m_GraphicsState(initial),
      m_Resources(resources, 0),
      m_FontCache(fontCache ? std::move(fontCache) : std::make_shared<CPDF_FontCache>()),
      m_FontContext(fontContext ? std::move(fontContext) : std::make_shared<FONT_ResourceContext>()),
      m_ScratchColor(8),
      m_DeviceGray(CPDF_ColorSpace::MakeDeviceGray()),
      m_DeviceRGB(CPDF_ColorSpace::MakeDeviceRGB()),
      m_DeviceCMYK(CPDF_ColorSpace::MakeDeviceCMYK()),
      m_StreamData(data)
{
    m_OperatorName.reserve(16);
    m_StateStack.reserve(32);
    m_MarkedContentDepths.reserve(32);
    m_MarkedContentDepths.push_back(0);
    m_ColorSpaces.reserve(kColorSpaceCacheSize);
    m_PageState = std::make_unique<iCPDF_CPPageState>(this);
    if ((options & 1) != 0)
        m_PathState = std::make_unique<iCPDF_CPPathState>(this);
    else
        m_PathState = std::make_unique<iCPDF_CPNullPathState>(this);
    if ((options & 2) != 0)
        m_TextState = std::make_unique<iCPDF_CPTextState>(this);
    else
        m_TextState = std::make_unique<iCPDF_CPNullTextState>(this);
    m_ImageState = std::make_unique<iCPDF_CPImageState>(this);
    m_CurrentState = m_PageState.get();
}

iCPDF_ContentParserState::~iCPDF_ContentParserState() = default;

void iCPDF_ContentParserState::Restart(const GLOB_StreamData& data, const GLOB_Object& resources,
                                       const CPDF_GraphicsState& initial,
                                       std::shared_ptr<FONT_ResourceContext> fontContext,
                                       std::shared_ptr<CPDF_FontCache> fontCache)
{
    // The same stream data again (a form painted once more) is read again
    // through the input already made for it.
    const bool sameData = !data.IsEmpty() && m_StreamData.GetCore().get() == data.GetCore().get();
    if (sameData)
        RewindStream();
    else
        SetStream(data);
    m_OperatorCode = -1;
    m_OperatorName.clear();
    m_InitialState = initial;
    m_Operands.Clear();
    m_Error = 0;
    m_AtEnd = false;
    m_SkipOperator = false;
    m_PendingAction = nullptr;
    m_GraphicsState = initial;
    m_StateStack.clear();
    m_Resources = CPDF_ResourcesDict(resources, 0);
    m_CurrentPath = m_BlankPath;
    m_PendingClip = m_BlankPath;
    m_ClipAhead = 0;
    m_TextInPath = false;
    m_PathClip = m_BlankPath;
    m_CompatibilityDepth = 0;
    m_MarkedContentDepths.clear();
    m_MarkedContentDepths.push_back(0);
    m_FontCache = fontCache ? std::move(fontCache) : std::make_shared<CPDF_FontCache>();
    m_FontContext = fontContext ? std::move(fontContext) : std::make_shared<FONT_ResourceContext>();
    m_InlineImage = m_BlankInlineImage;
    m_TextString = m_BlankTextString;
    // Names resolve against the new resources.
    m_ColorSpaces.clear();
    // Set only past the cache's size: a blank entry is left as it is.
    if (!m_UncachedColorSpace.name.empty() || !m_UncachedColorSpace.space.IsNull())
        m_UncachedColorSpace = NamedColorSpace();
    if (!sameData)
        m_StreamData = data;
    m_CurrentState = m_PageState.get();
}

void iCPDF_ContentParserState::ReleaseSharedState()
{
    if (!m_BlankState)
        m_BlankState.emplace();
    m_InitialState = *m_BlankState;
    m_GraphicsState.GetTextState() = m_BlankState->GetTextState();
    m_StateStack.clear();
}

const iCPDF_ContentParserState::NamedColorSpace* iCPDF_ContentParserState::ResolveColorSpace(
    const std::string& name)
{
    for (const NamedColorSpace& entry : m_ColorSpaces)
        if (entry.name == name)
            return entry.space.IsNull() ? nullptr : &entry;
    CPDF_ColorSpace space;
    switch (CPDF_ColorSpace::FamilyFromName(name)) {
    case CPDF_CST_DeviceGray: space = m_DeviceGray; break;
    case CPDF_CST_DeviceRGB: space = m_DeviceRGB; break;
    case CPDF_CST_DeviceCMYK: space = m_DeviceCMYK; break;
    default: space = CPDF_ResolveColorSpaceName(name, m_Resources); break;
    }
    if (m_ColorSpaces.size() >= kColorSpaceCacheSize) {
        // Beyond the cache the space is resolved at every use.
        m_UncachedColorSpace = NamedColorSpace{name, space, space.IsNull() ? CPDF_Color() : space.GetInitialColor()};
        return space.IsNull() ? nullptr : &m_UncachedColorSpace;
    }
    m_ColorSpaces.push_back(NamedColorSpace{name, space, space.IsNull() ? CPDF_Color() : space.GetInitialColor()});
    return space.IsNull() ? nullptr : &m_ColorSpaces.back();
}

void iCPDF_ContentParserState::StoreScratchColor(bool fill)
{
    CPDF_Color replaced = fill ? m_GraphicsState.GetFillColor() : m_GraphicsState.GetStrokeColor();
    if (fill)
        m_GraphicsState.SetFillColor(m_ScratchColor);
    else
        m_GraphicsState.SetStrokeColor(m_ScratchColor);
    m_ScratchColor = replaced;
}

bool iCPDF_ContentParserState::ParseNext()
{
    m_Operands.Clear();
    if (m_PendingAction != nullptr) {
        const Action action = m_PendingAction;
        m_PendingAction = nullptr;
        (this->*action)();
    }
    for (;;) {
        switch (NextToken()) {
        case GLOB_LexEndOfData: m_AtEnd = true; return false;
        case GLOB_LexNull: m_Operands.PushNull(); break;
        case GLOB_LexBoolean: m_Operands.PushBoolean(GetBooleanValue()); break;
        case GLOB_LexInteger: m_Operands.PushInteger(GetIntegerValue()); break;
        case GLOB_LexFixed: m_Operands.PushReal(GetRealValue()); break;
        case GLOB_LexName: m_Operands.PushName(GetNameView()); break;
        case GLOB_LexString: m_Operands.PushString(GetStringView()); break;
        case GLOB_LexArrayBegin:
        case GLOB_LexDictBegin: m_Operands.PushMark(); break;
        case GLOB_LexArrayEnd: m_Operands.CloseArray(false); break;
        case GLOB_LexDictEnd: m_Operands.CloseDict(false); break;
        case GLOB_LexSymbol: {
            const std::string_view token = GetTokenView();
            m_OperatorName.assign(token);
            int32_t code = OperatorCode(token, m_OperatorName);
            if (code == 23)
                code = 22;
            m_OperatorCode = code;
            m_CurrentState->Dispatch(code);
            if (m_SkipOperator) {
                m_SkipOperator = false;
                m_Operands.Clear();
                break;
            }
            return true;
        }
        default: break;
        }
    }
}

void iCPDF_ContentParserState::RaiseError(std::string_view text)
{
    m_Error = 1;
    const std::string stateName = m_CurrentState != nullptr ? m_CurrentState->GetStateName() : "No State";
    const int64_t offset = GetOffset();
    GLIB_StringArray parameters;
    parameters.push_back(stateName);
    parameters.emplace_back(text);
    parameters.push_back(m_OperatorName);
    parameters.push_back(std::to_string(offset));
    std::string message = "Error parsing page contents in state " + stateName + ": ";
    message.append(text);
    message += ", operator " + m_OperatorName;
    if (offset < 0)
        message += " at end of stream";
    else
        message += " at offset " + std::to_string(offset);
    throw GLIB_Exception(1128037, parameters, message.c_str(), nullptr, 0);
}

void iCPDF_ContentParserState::SkipOperator(std::string_view reason)
{
    std::string message = m_OperatorName + " operator ignored: ";
    message.append(reason);
    const int64_t offset = GetOffset();
    if (offset < 0)
        message += " at end of stream";
    else
        message += " at offset " + std::to_string(offset);
    GLIB_LogMessage(GLIB_LOG_WARNING, message.c_str(), __FILE__, __LINE__);
    m_SkipOperator = true;
}

void iCPDF_ContentParserState::ApplyPendingClip()
{
    m_GraphicsState.IntersectClipPath(m_PendingClip);
    m_PendingClip = CPDF_Path();
    if (!m_PathClip.IsEmpty() && m_CurrentState == m_PathState.get()) {
        m_PendingClip = m_PathClip;
        m_PathClip = CPDF_Path();
    }
}

void iCPDF_ContentParserState::ApplyPendingTextClip()
{
    ApplyPendingClip();
    m_GraphicsState.MarkClipHoldsText();
}

void iCPDF_ContentParserState::AdvanceText() { m_TextString.AdvanceTextState(m_GraphicsState.GetTextState()); }

void iCPDF_ContentParserState::LeaveMarkedContentLevel()
{
    if (m_MarkedContentDepths.back() != 0)
        GLIB_LogMessage(GLIB_LOG_WARNING, "Incorrectly nested BDC/BMC - EMC mark operators detected", __FILE__,
                        __LINE__);
    // The page level is never left: an ET without its BT is refused earlier.
    if (m_MarkedContentDepths.size() > 1)
        m_MarkedContentDepths.pop_back();
    else
        m_MarkedContentDepths.back() = 0;
}

void iCPDF_ContentParserState::BeginTextInPath()
{
    m_PageState->OnBeginText();
    m_TextInPath = true;
    if (!m_PendingClip.IsEmpty()) {
        m_PathClip = m_PendingClip;
        m_PendingClip = CPDF_Path();
    }
}

void iCPDF_ContentParserState::LeaveTextObject()
{
    if (!m_TextInPath) {
        m_CurrentState = m_PageState.get();
        return;
    }
    m_CurrentState = m_PathState.get();
    m_TextInPath = false;
    // The path's clip waits for its painting operator again; behind the
    // text's own clip, when there is one, which is applied first.
    if (!m_PathClip.IsEmpty() && m_PendingAction != &iCPDF_ContentParserState::ApplyPendingTextClip) {
        m_PendingClip = m_PathClip;
        m_PathClip = CPDF_Path();
    }
}

void iCPDF_ContentParserState::ReadInlineImage()
{
    try {
        m_Operands.CloseDict(false);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() == 1151001)
            RaiseError("Inline image dict logic failed.  Beginning dict marker missing.");
        if (e.GetCode() == 1151002)
            RaiseError("Inline Image arguments don't form a dictionary");
        throw;
    }
    const GLOB_Object dict = m_Operands.Get(m_Operands.GetCount() - 1).GetObject();
    CommitPosition();
    FILT_FilterBuffer* chunk = GetChunk();
    while (chunk != nullptr && chunk->IsExhausted()) {
        ReadChunk();
        chunk = GetChunk();
    }
    if (chunk == nullptr)
        RaiseError("Missing inline image data");
    chunk->Consume(1);
    CommitPosition();
    m_InlineImage = CPDF_InlineImage(dict, m_Resources, *this);
    CommitPosition();
}
