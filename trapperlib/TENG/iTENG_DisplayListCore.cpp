#include "TENG/iTENG_DisplayListCore.h"

#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/TENG_Exception.h"
#include "TENG/TENG_KeepAwaySettings.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_Geograph.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TENG/core/TENG_PublicInterface.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GRPH/GRPH_Path.h"

namespace {

TPDF_ColorantDetails DeepCopy(const TPDF_ColorantDetails& details)
{
    return TPDF_ColorantDetails(details.GetObject().CopyToDefaultDoc());
}

template <class Entry>
Entry Required(Entry entry)
{
    if (!entry)
        throw TENG_Exception(TENG_ErrUnsupportedInput, "Trap generation is not available", "iTENG_DisplayListCore",
                             __LINE__);
    return entry;
}

} // namespace

iTENG_DisplayListCore::iTENG_DisplayListCore(const double pageBox[4], const TPDF_ColorantDetails& parameters,
                                             int32_t bitmapMode, double complexBitmapTimeout)
    : m_Parameters(DeepCopy(parameters)), m_BitmapMode(bitmapMode), m_ComplexBitmapTimeout(complexBitmapTimeout)
{
    for (int i = 0; i < 4; ++i)
        m_PageBox[i] = pageBox[i];
}

iTENG_DisplayListCore::~iTENG_DisplayListCore()
{
    try {
        DestroyEngine();
    } catch (const GLIB_Exception& e) {
        const std::string text = std::string("Exception destorying display list: ") + e.GetNarrowMessage();
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "iTENG_DisplayListCore", __LINE__);
    }
}

void iTENG_DisplayListCore::DestroyEngine()
{
    TENG_EngineContext* engine = m_Engine;
    m_Engine = nullptr;
    TENG_DestroyDisplayList(engine);
}

void iTENG_DisplayListCore::Init(const double pageBox[4], const TPDF_ColorantDetails& parameters,
                                 int32_t bitmapMode, double complexBitmapTimeout)
{
    DestroyEngine();
    for (int i = 0; i < 4; ++i)
        m_PageBox[i] = pageBox[i];
    m_Parameters = DeepCopy(parameters);
    m_BitmapMode = bitmapMode;
    m_ComplexBitmapTimeout = complexBitmapTimeout;
}

void iTENG_DisplayListCore::GetPageBox(double box[4]) const
{
    for (int i = 0; i < 4; ++i)
        box[i] = m_PageBox[i];
}

void iTENG_DisplayListCore::MakeEngineParameters(TENG_EngineParameters& out) const
{
    TPDF_MakeEngineParameters(m_Parameters, m_BitmapMode, m_ComplexBitmapTimeout, out);
}

void iTENG_DisplayListCore::SetTrappingParameters(const TPDF_ColorantDetails& parameters)
{
    m_Parameters = DeepCopy(parameters);
    if (!m_Engine)
        return;
    TENG_EngineParameters engineParameters;
    MakeEngineParameters(engineParameters);
    TENG_SetParameters(*m_Engine, engineParameters);
}

void iTENG_DisplayListCore::Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback)
{
    TENG_EngineParameters engineParameters;
    MakeEngineParameters(engineParameters);
    TENG_EngineContext* engine = TENG_CreateDisplayList(m_PageBox, engineParameters, source, callback);
    m_Engine = engine;
}

void iTENG_DisplayListCore::GetScreenableObjects(std::vector<int32_t>& ids) const
{
    TENG_GetScreenableObjects(*m_Engine, ids);
}

void iTENG_DisplayListCore::GetObjectScreens(std::vector<int32_t>& screenIds, std::vector<int32_t>& curves,
                                             std::vector<int32_t>* indices, TENG_PropertyTable* table) const
{
    TENG_GetObjectScreens(*m_Engine, screenIds, curves, indices, table);
}

int32_t iTENG_DisplayListCore::ResetObjectScreens()
{
    return TENG_ResetObjectScreens(*m_Engine);
}

void iTENG_DisplayListCore::SetObjectScreen(int32_t objectId, int32_t screenId, int32_t curve,
                                            const std::vector<int32_t>& data)
{
    TENG_SetObjectScreen(*m_Engine, objectId, screenId, curve, data);
}

void iTENG_DisplayListCore::SetAllObjectsScreen(int32_t screenId, int32_t curve, const std::vector<int32_t>& data)
{
    TENG_SetAllObjectsScreen(*m_Engine, screenId, curve, data);
}

void iTENG_DisplayListCore::RestoreObjectScreens(const std::vector<int32_t>& indices,
                                                 const std::vector<int32_t>& curves,
                                                 const std::vector<int32_t>& positions,
                                                 const TENG_PropertyTable& table)
{
    TENG_RestoreObjectScreens(*m_Engine, indices, curves, positions, table);
}

void iTENG_DisplayListCore::DebugInternal(const char* argument, CPDE_Element& out)
{
    GRPH_Path path;
    std::vector<double> colour;
    int32_t paint = CPDE_PathElement::kStroke;
    TENG_DebugCommands(*m_Engine, argument, &path, &colour, &paint);
    if (path.IsEmpty()) {
        out = CPDE_Element();
        return;
    }
    if (colour.size() != 3)
        colour = {1.0, 1.0, 0.0};
    CPDF_GraphicsState state;
    state.SetLineWidth(0.0);
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    state.SetFillColor(CPDF_Color(colour));
    state.SetStrokeColor(CPDF_Color(colour));
    out = CPDE_Element::MakePath(paint, CPDE_PathElement::kNoClip, CPDF_Path(path), state, CPDF_MarkList(),
                                 CPDF_ResourcesDict());
}

int32_t iTENG_DisplayListCore::TrapPage(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                                        GNRC_CancelCallback* callback)
{
    auto entry = Required(TENG_EngineServices::Instance().TENG_TrapPage);
    TENG_TrapSettings settings;
    TPDF_MakeTrapSettings(m_Parameters, parameters, settings);
    return entry(*m_Engine, settings, sink, callback);
}

int32_t iTENG_DisplayListCore::TrapSelection(const TPDF_TrappingParameters& parameters,
                                             const std::vector<TPDF_BoundaryID>& selected,
                                             CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback)
{
    auto entry = Required(TENG_EngineServices::Instance().TENG_TrapBoundaries);
    TENG_TrapSettings settings;
    TPDF_MakeTrapSettings(m_Parameters, parameters, settings);
    return entry(*m_Engine, settings, selected, sink, callback);
}

int32_t iTENG_DisplayListCore::KeepAway(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                                        GNRC_CancelCallback* callback)
{
    auto entry = Required(TENG_EngineServices::Instance().TENG_KeepAway);
    TENG_KeepAwaySettings settings;
    TPDF_MakeKeepAwaySettings(m_Parameters, parameters, settings);
    return entry(*m_Engine, settings, sink, callback);
}

void iTENG_DisplayListCore::WriteTrapRecords(const std::vector<TPDF_TrapMark>& records, CPDE_ContentRewriter& sink,
                                             GNRC_CancelCallback* callback)
{
    Required(TENG_EngineServices::Instance().TENG_WriteTrapRecords)(*m_Engine, records, sink, callback);
}

int32_t iTENG_DisplayListCore::ApplyTrapEdits(const std::vector<TPDF_TrapMark>& newRecords,
                                              const std::vector<TPDF_TrapMark>& editedRecords,
                                              const std::vector<std::vector<CPDE_Element>>& trapElements,
                                              CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback)
{
    return Required(TENG_EngineServices::Instance().TENG_ApplyTrapEdits)(*m_Engine, newRecords, editedRecords,
                                                                          trapElements, sink, callback);
}

bool iTENG_DisplayListCore::EditTrapShape(bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                                          const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& sink,
                                          GNRC_CancelCallback* callback)
{
    return Required(TENG_EngineServices::Instance().TENG_EditTrapShape)(*m_Engine, add, path, matrix, trapElements,
                                                                         sink, callback);
}
