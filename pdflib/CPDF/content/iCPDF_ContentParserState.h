#pragma once
// iCPDF_ContentParserState: one parse of a content stream: the tokenizer, the
// operand stack, the graphics state and its stack, the paths, the text-show
// record, the inline image and the four parser states. The parser states
// read and change these fields directly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/content/iCPDF_CPStateBase.h"
#include "FONT/FONT_ResourceContext.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

class iCPDF_ContentParserState : public GLOB_StreamLexer {
public:
    using Action = void (iCPDF_ContentParserState::*)();

    iCPDF_ContentParserState(int32_t options, const GLOB_StreamData& data, const GLOB_Object& resources,
                             const CPDF_GraphicsState& initial, std::shared_ptr<FONT_ResourceContext> fontContext,
                             std::shared_ptr<CPDF_FontCache> fontCache);
    ~iCPDF_ContentParserState();

    // Starts a new parse in place, as a new state over these arguments would,
    // keeping the storage already grown (stacks, the states of the parser).
    void Restart(const GLOB_StreamData& data, const GLOB_Object& resources, const CPDF_GraphicsState& initial,
                 std::shared_ptr<FONT_ResourceContext> fontContext, std::shared_ptr<CPDF_FontCache> fontCache);
    // Lets go of the initial state and of the text state in force, which
    // share their bodies with the content that started the parse; the
    // graphics state keeps its own body for the next restart.
    void ReleaseSharedState();

    // Reads and handles the next operator; false at the end of the data.
    bool ParseNext();

    [[noreturn]] void RaiseError(std::string_view text);
    // Drops the operator being handled with a warning: ParseNext goes on to
    // the next operator instead of returning this one.
    void SkipOperator(std::string_view reason);
    void SetPendingAction(Action action) { m_PendingAction = action; }
    void ReadInlineImage();
    void LeaveMarkedContentLevel();
    // BT within a path object: renderers keep the path under construction
    // through the text object, so it is taken up again at ET.
    void BeginTextInPath();
    // The context after ET: the path object a BT interrupted, else the page.
    void LeaveTextObject();

    // Pending actions.
    void PushMark() { m_Operands.PushMark(); }
    void DropInlineImage() { m_InlineImage = CPDF_InlineImage(); }
    void ApplyPendingClip();
    // The same for the glyph outlines a text object gathered: the state's
    // clip list, now its own, is marked as holding text outlines.
    void ApplyPendingTextClip();
    void AdvanceText();

    // A colour space named by cs or CS with its initial colour, resolved once
    // per parse (the resources do not change while it runs); null when the
    // name resolves to nothing.
    struct NamedColorSpace {
        std::string name;
        CPDF_ColorSpace space;
        CPDF_Color initial;
    };
    const NamedColorSpace* ResolveColorSpace(const std::string& name);
    // Stores the scratch colour as the fill or stroke colour. The scratch then
    // takes over the colour it replaced, so that the two bodies alternate and
    // a colour operator allocates nothing while nothing else keeps a colour.
    void StoreScratchColor(bool fill);

    int32_t m_Options;
    int32_t m_OperatorCode = -1;
    std::string m_OperatorName;
    CPDF_GraphicsState m_InitialState;
    GLOB_OperandStack m_Operands;
    uint8_t m_Error = 0;
    bool m_AtEnd = false;
    bool m_SkipOperator = false;
    Action m_PendingAction = nullptr;
    CPDF_GraphicsState m_GraphicsState;
    std::vector<CPDF_GraphicsState> m_StateStack;
    CPDF_ResourcesDict m_Resources;
    CPDF_Path m_CurrentPath;
    CPDF_Path m_PendingClip;
    // W (1) or W* (2) met outside a path object: like renderers, the path
    // painted next clips with that rule. Negative once a painting operator
    // without a path has clipped to the empty path with it.
    int32_t m_ClipAhead = 0;
    // A text object opened while a path was being built, and the clip of
    // that path's W, set aside while the text object gathers its own.
    bool m_TextInPath = false;
    CPDF_Path m_PathClip;
    uint32_t m_CompatibilityDepth = 0;
    std::vector<int32_t> m_MarkedContentDepths;
    std::shared_ptr<CPDF_FontCache> m_FontCache;
    std::shared_ptr<FONT_ResourceContext> m_FontContext;
    CPDF_InlineImage m_InlineImage;
    CPDF_TextString m_TextString;
    // Default values made once: a restart shares them (they detach before
    // they change) instead of making new ones for every form or cell read.
    CPDF_Path m_BlankPath;
    CPDF_InlineImage m_BlankInlineImage;
    CPDF_TextString m_BlankTextString;
    // The state a parse kept for reuse shares instead of the states of the
    // content it was read in (ReleaseSharedState); made at its first use.
    std::optional<CPDF_GraphicsState> m_BlankState;
    // The clipping box of the last form begun in place, built again in its
    // storage for the next one once the state that clipped with it is gone.
    CPDF_Path m_FormBox;
    CPDF_Color m_ScratchColor;
    static constexpr size_t kColorSpaceCacheSize = 16;
    std::vector<NamedColorSpace> m_ColorSpaces;
    NamedColorSpace m_UncachedColorSpace;
    // The device spaces, made once so that g, rg and k allocate nothing.
    CPDF_ColorSpace m_DeviceGray;
    CPDF_ColorSpace m_DeviceRGB;
    CPDF_ColorSpace m_DeviceCMYK;
    GLOB_StreamData m_StreamData;
    std::unique_ptr<iCPDF_CPStateBase> m_PageState;
    std::unique_ptr<iCPDF_CPStateBase> m_PathState;
    std::unique_ptr<iCPDF_CPStateBase> m_TextState;
    std::unique_ptr<iCPDF_CPStateBase> m_ImageState;
    iCPDF_CPStateBase* m_CurrentState = nullptr;
};
