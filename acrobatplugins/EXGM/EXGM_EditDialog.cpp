#include "EXGM/EXGM_EditDialog.h"

#include "EXGM/EXGM_DrawingSuspension.h"
#include "EXGM/EXGM_EditDialogTool.h"
#include "EXGM/EXGM_HostProgress.h"
#include "EXGM/EXGM_PageBoxes.h"
#include "EXGM/EXGM_ParseNumber.h"
#include "EXGM/EXGM_RectTool.h"
#include "EXGM/EXGM_Units.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "win/WIN_Api.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr std::int32_t kNotifyFrontDocDidChange = 2;
constexpr std::int32_t kNotifyPageViewDidChange = 14;
constexpr HOST_Word kShownPageChanged = 2;
constexpr int kFields[4] = {EXGM_EditDialog::kFieldA, EXGM_EditDialog::kFieldB, EXGM_EditDialog::kFieldC,
                            EXGM_EditDialog::kFieldD};

// The palettes alive now: closing one hands the tool to the other if it is shown.
std::vector<EXGM_EditDialog*>& LiveDialogs()
{
    static std::vector<EXGM_EditDialog*> dialogs;
    return dialogs;
}

HOST_Fixed Clamp(std::int64_t v)
{
    return static_cast<HOST_Fixed>(
        std::clamp<std::int64_t>(v, std::numeric_limits<HOST_Fixed>::min(), std::numeric_limits<HOST_Fixed>::max()));
}

// The four shown values (A, B, C, D) of a rectangle in points.
void DisplayValues(const HOST_FixedRect& r, int mode, HOST_Fixed out[4])
{
    if (mode == 1)
    {
        out[0] = r.right;
        out[1] = r.top;
        out[2] = r.left;
        out[3] = r.bottom;
        return;
    }
    out[0] = Clamp(std::int64_t(r.right) - r.left);
    out[1] = Clamp(std::int64_t(r.top) - r.bottom);
    out[2] = Clamp(-std::int64_t(r.left));
    out[3] = Clamp(-std::int64_t(r.bottom));
}

// The rectangle of four shown values.
HOST_FixedRect FromDisplayValues(const HOST_Fixed v[4], int mode)
{
    if (mode == 1)
        return {v[2], v[1], v[0], v[3]};
    const std::int64_t left = -std::int64_t(v[2]);
    const std::int64_t bottom = -std::int64_t(v[3]);
    return {Clamp(left), Clamp(std::int64_t(v[1]) + bottom), Clamp(std::int64_t(v[0]) + left), Clamp(bottom)};
}

bool SameRect(const HOST_FixedRect& a, const HOST_FixedRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string LoadString(unsigned id)
{
    char buffer[256];
    XCHG_LoadResourceString(id, buffer, sizeof buffer);
    return buffer;
}
HOST_Bool CollectViewerDocument(HOST_Word document, void* clientData)
{
    static_cast<std::vector<HOST_Word>*>(clientData)->push_back(document);
    return 1;
}

// The page views of every open document.
std::vector<HOST_Word> OpenPageViews()
{
    std::vector<HOST_Word> documents;
    XCHG_AVCall14(reinterpret_cast<HOST_Word>(&CollectViewerDocument), reinterpret_cast<HOST_Word>(&documents));
    std::vector<HOST_Word> views;
    for (HOST_Word document : documents)
        if (const HOST_Word view = XCHG_AVCall49(document))
            views.push_back(view);
    return views;
}
}  // namespace

HOST_PDPage EXGM_PageOfView(HOST_Word pageView)
{
    return pageView ? reinterpret_cast<HOST_PDPage>(XCHG_AVCall109(pageView)) : nullptr;
}

EXGM_EditDialog::EXGM_EditDialog() { LiveDialogs().push_back(this); }

EXGM_EditDialog::~EXGM_EditDialog()
{
    auto& live = LiveDialogs();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool EXGM_EditDialog::IsShown() const { return IsOpen() && XCHG_AVCall189(GetHostWindow()); }

// --- window events ---
void EXGM_EditDialog::FillCombo(int item, unsigned firstString, int count, int selected)
{
    ResetCombo(item);
    for (int i = 0; i < count; ++i)
        AddComboString(item, LoadString(firstString + static_cast<unsigned>(i)).c_str());
    SetComboSelection(item, selected);
}

void EXGM_EditDialog::OnCreated()
{
    FillCombo(kUnits, 1018, 4, m_Units);
    FillCombo(kScope, 1022, 4, m_Scope);
    XCHG_AVCall41(kNotifyFrontDocDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVAppFrontDocDidChange), this);
    XCHG_AVCall41(kNotifyPageViewDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVPageViewDidChange), this);
    m_Registered = true;
}

void EXGM_EditDialog::OnDestroying()
{
    if (!m_Registered)
        return;
    XCHG_AVCall42(kNotifyFrontDocDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVAppFrontDocDidChange), this);
    XCHG_AVCall42(kNotifyPageViewDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVPageViewDidChange), this);
    m_Registered = false;
}

void EXGM_EditDialog::OnShowing()
{
    RefreshFromFrontDoc();
    if (m_OwnerTool)
        for (HOST_Word view : OpenPageViews())
            m_OwnerTool->DrawAllBoxes(view);
    SetEditSelection(kFieldC, 0, -1);
}

void EXGM_EditDialog::OnHide()
{
    if (!XCHG_AVCall12())
        return;
    // The other palette's tool when it is shown, else the host's default tool.
    EXGM_EditDialog* trim = nullptr;
    EXGM_EditDialog* geom = nullptr;
    for (EXGM_EditDialog* dialog : LiveDialogs())
        (dialog->IsTrimDialog() ? trim : geom) = dialog;
    if (trim && trim->IsShown() && trim->GetOwnerTool())
        XCHG_AVCall21(trim->GetOwnerTool()->GetRecord(), 1);
    else if (geom && geom->IsShown() && geom->GetOwnerTool())
        XCHG_AVCall21(geom->GetOwnerTool()->GetRecord(), 1);
    else
        XCHG_AVCall21(XCHG_AVCall20(), 1);
    // The boxes go from every page view (what another shown palette draws comes back with the redraw).
    if (m_OwnerTool)
        for (HOST_Word view : OpenPageViews())
            m_OwnerTool->EraseAllBoxes(view);
}

bool EXGM_EditDialog::OnWillClose(bool quitting)
{
    if (quitting)
        return true;
    XCHG_AVCall188(GetHostWindow());
    OnHide();
    return false;
}

void EXGM_EditDialog::OnDidBecomeKey()
{
    if (IsShown() && XCHG_AVCall12() && m_OwnerTool && XCHG_AVCall18() != m_OwnerTool->GetRecord())
        XCHG_AVCall21(m_OwnerTool->GetRecord(), 1);
}

void EXGM_EditDialog::OnFrontDocChanged(HOST_Word viewerDocument)
{
    if (!IsShown())
        return;
    const HOST_Word pageView = viewerDocument ? XCHG_AVCall49(viewerDocument) : 0;
    if (!pageView)
        RefreshFromPage(nullptr);
    else if (EXGM_IsSinglePageView(pageView))
        RefreshFromPage(EXGM_PageOfView(pageView));
    else
    {
        XCHG_AVCall188(GetHostWindow());
        OnHide();
    }
}

void EXGM_EditDialog::OnPageViewChanged(HOST_Word pageView, HOST_Word flags)
{
    if (!IsShown() || !pageView)
        return;
    if (EXGM_IsSinglePageView(pageView))
    {
        if (flags & kShownPageChanged)
            RefreshFromPage(EXGM_PageOfView(pageView));
    }
    else
    {
        XCHG_AVCall188(GetHostWindow());
        OnHide();
    }
}

void EXGM_EditDialog::OnCommand(int item, int)
{
    switch (item)
    {
    case kApply:
    {
        if (!ReadFields())
            return;
        HOST_FixedRect r = m_Rect;
        GetFieldRect(&r);
        if (r.right < r.left)
            std::swap(r.left, r.right);
        if (r.top < r.bottom)
            std::swap(r.top, r.bottom);
        m_Rect = r;
        ApplyToPages(r, m_BoxType, m_Scope);
        break;
    }
    case kScope: m_Scope = GetComboSelection(kScope); break;
    case kUnits: SetUnits(GetComboSelection(kUnits)); break;
    default: break;
    }
}

// --- the fields ---
void EXGM_EditDialog::ShowRect(const HOST_FixedRect& rect)
{
    if (!IsOpen())
        return;
    if (!m_Enabled)
    {
        for (int i = 0; i < 4; ++i)
        {
            SetItemText(kFields[i], "");
            m_ShownText[i].clear();
        }
        return;
    }
    HOST_Fixed values[4];
    DisplayValues(rect, m_DisplayMode, values);
    const EXGM_UnitInfo& unit = EXGM_GetUnitInfo(m_Units);
    // Written in the order C, A, D, B.
    for (int i : {2, 0, 3, 1})
    {
        char text[32];
        const HOST_Fixed inUnit = EXGM_FloatToFixed(EXGM_FixedToFloat(values[i]) * unit.pointsToUnit);
        PDFL_ASCall14(inUnit, text, sizeof text, static_cast<std::int16_t>(unit.decimals));
        SetItemText(kFields[i], text);
        m_ShownText[i] = text;
    }
}

void EXGM_EditDialog::GetFieldRect(HOST_FixedRect* rect)
{
    HOST_Fixed values[4];
    DisplayValues(m_Rect, m_DisplayMode, values);
    const EXGM_UnitInfo& unit = EXGM_GetUnitInfo(m_Units);
    for (HOST_Fixed& v : values)
        v = EXGM_FloatToFixed(EXGM_FixedToFloat(v) * unit.pointsToUnit);
    for (int i : {2, 0, 3, 1})
    {
        char text[32] = {0};
        GetItemText(kFields[i], text, sizeof text);
        // A field left as shown keeps the exact value, not its rounded text,
        // so that switching units or modes back and forth never moves a box.
        if (!m_ShownText[i].empty() && m_ShownText[i] == text)
            continue;
        HOST_Fixed parsed;
        if (EXGM_ParseNumber(text, &parsed))
            values[i] = parsed;
    }
    *rect = EXGM_ConvertRectFromUnits(FromDisplayValues(values, m_DisplayMode), m_Units, m_Rect);
}

bool EXGM_EditDialog::ReadFields()
{
    bool valid[4];
    bool all = true;
    for (int i = 0; i < 4; ++i)
    {
        char text[32] = {0};
        GetItemText(kFields[i], text, sizeof text);
        HOST_Fixed value;
        valid[i] = EXGM_ParseNumber(text, &value);
        all = all && valid[i];
    }
    if (all)
        return true;
    ReportInvalidFields(valid);
    for (int i = 0; i < 4; ++i)
        if (!valid[i])
            SetEditSelection(kFields[i], 0, -1);
    return false;
}

void EXGM_EditDialog::ReportInvalidFields(const bool valid[4])
{
    const int failed = static_cast<int>(std::count(valid, valid + 4, false));
    if (failed == 0)
        return;
    std::string text = LoadString(failed == 1 ? 1045 : 1044);
    text += "\n\n";
    for (int i = 0; i < 4; ++i)
        if (!valid[i])
            text += GetFieldLabel(kFields[i]) + "\n";
    if (text.size() > 255)
        text.resize(255);
    XCHG_AVCall4(1, text.c_str(), "OK", nullptr, nullptr, 1);
}

std::string EXGM_EditDialog::GetFieldLabel(int id)
{
    const bool coordinates = m_DisplayMode == 1;
    switch (id)
    {
    case kFieldA: return LoadString(coordinates ? 1036 : 1031);
    case kFieldB: return LoadString(coordinates ? 1037 : 1033);
    case kFieldC: return LoadString(coordinates ? 1030 : 1034);
    case kFieldD: return LoadString(coordinates ? 1032 : 1035);
    default: return LoadString(static_cast<unsigned>(id));
    }
}

void EXGM_EditDialog::SetEnabled(bool enabled)
{
    if (enabled != m_Enabled && IsOpen())
    {
        for (int id = 1001; id <= 1019; ++id)
            if (GetItem(id))
                enabled ? EnableItem(id) : DisableItem(id);
        if (HWND window = GetWindow())
            EnableWindow(window, enabled);
    }
    m_Enabled = enabled;
}

void EXGM_EditDialog::UpdateRect(const HOST_FixedRect& rect)
{
    if (!IsOpen() || SameRect(rect, m_Rect))
        return;
    m_Rect = rect;
    ShowRect(rect);
}

void EXGM_EditDialog::OnGeometryChanged(const HOST_FixedRect& rect, int boxType)
{
    if (boxType == m_BoxType)
        UpdateRect(rect);
}

void EXGM_EditDialog::SetUnits(int units)
{
    if (units == m_Units)
        return;
    HOST_FixedRect r = m_Rect;
    GetFieldRect(&r);
    m_Units = units;
    m_Rect = r;
    ShowRect(r);
    SetComboSelection(kUnits, units);
}

void EXGM_EditDialog::SetDisplayMode(int mode)
{
    if (mode == m_DisplayMode)
        return;
    HOST_FixedRect r = m_Rect;
    GetFieldRect(&r);
    m_DisplayMode = mode;
    m_Rect = r;
    SetItemText(1012, GetFieldLabel(kFieldC).c_str());
    SetItemText(1013, GetFieldLabel(kFieldD).c_str());
    SetItemText(1014, GetFieldLabel(kFieldA).c_str());
    SetItemText(1015, GetFieldLabel(kFieldB).c_str());
    ShowRect(r);
    SetComboSelection(kDisplayMode, mode);
}

// --- the page ---
void EXGM_EditDialog::RefreshFromFrontDoc()
{
    const HOST_Word front = XCHG_AVCall12();
    const HOST_Word pageView = front ? XCHG_AVCall49(front) : 0;
    RefreshFromPage(EXGM_PageOfView(pageView));
}

void EXGM_EditDialog::RefreshFromPage(HOST_PDPage page)
{
    if (!IsOpen())
        return;
    if (page)
    {
        SetEnabled(true);
        EXGM_GetBox(m_BoxType, page, &m_Rect);
    }
    else
        SetEnabled(false);
    ShowRect(m_Rect);
}

void EXGM_EditDialog::ApplyToPages(const HOST_FixedRect& rect, int boxType, int scope)
{
    const HOST_Word front = XCHG_AVCall12();
    if (!front)
        return;
    const HOST_PDDoc doc = XCHG_AVCall48(front);
    const HOST_Word pageView = XCHG_AVCall49(front);
    const HOST_PDPage shown = EXGM_PageOfView(pageView);
    const std::int32_t current = shown ? PDFL_PDCall137(shown) : -1;
    const std::int32_t count = PDFL_PDCall83(doc);

    std::int32_t start = 0, end = 0, step = 1;
    switch (scope)
    {
    case 0: start = current, end = current >= 0 ? current + 1 : current, step = 1; break;
    case 1: start = 0, end = count, step = 1; break;
    case 2: start = 1, end = count, step = 2; break;  // even page numbers
    case 3: start = 0, end = count, step = 2; break;  // odd page numbers
    default: return;
    }
    // The progress ends and the drawing resumes on every way out; after a
    // page that cannot be acquired the palette stays disabled until its next
    // refresh enables it.
    {
        EXGM_HostProgress progress(static_cast<HOST_Word>(end - start));
        EXGM_DrawingSuspension suspension(pageView);
        SetEnabled(false);
        for (std::int32_t i = start; i < end; i += step)
        {
            if (i == current)
            {
                if (EXGM_RectTool* tool = EXGM_GetBoxTool(boxType))
                    tool->SetBoxInView(rect, pageView);
            }
            else
            {
                HOST_PDPage page = PDFL_PDCall84(doc, i);
                try
                {
                    switch (boxType)
                    {
                    case EXGM_kMediaBox: PDFL_PDCall145(page, rect); break;
                    case EXGM_kCropBox: PDFL_PDCall147(page, rect); break;
                    case EXGM_kTrimBox: EXGM_SetTrimBox(page, rect); break;
                    case EXGM_kArtBox: EXGM_SetArtBox(page, rect); break;
                    case EXGM_kBleedBox: EXGM_SetBleedBox(page, rect); break;
                    default: break;
                    }
                }
                catch (...)
                {
                    PDFL_PDCall138(page);
                    throw;
                }
                PDFL_PDCall138(page);
            }
            progress.SetValue(static_cast<HOST_Word>(i - start + 1));
        }
        SetEnabled(true);
    }  // drawing resumed, then the progress ended
    if (shown)
        PDFL_PDCall262(shown, 0);
}

// --- notifications ---
void EXGM_EditDialog::Notification_AVAppFrontDocDidChange(HOST_Word viewerDocument, void* clientData)
{
    XCHG_HostCallbackGuard("EXGM_EditDialog", "Notification_AVAppFrontDocDidChange", [&] {
        static_cast<EXGM_EditDialog*>(clientData)->OnFrontDocChanged(viewerDocument);
    });
}

void EXGM_EditDialog::Notification_AVPageViewDidChange(HOST_Word pageView, HOST_Word flags, void* clientData)
{
    XCHG_HostCallbackGuard("EXGM_EditDialog", "Notification_AVPageViewDidChange", [&] {
        static_cast<EXGM_EditDialog*>(clientData)->OnPageViewChanged(pageView, flags);
    });
}
