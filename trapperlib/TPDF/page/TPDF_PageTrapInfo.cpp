#include "TPDF/page/TPDF_PageTrapInfo.h"

#include <ostream>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/annot/CPDF_NoteStamp.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GNRC/GNRC_DateTime.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"

const std::string TPDF_TrappedPageStampName = "VaxoTrap";
const std::string TPDF_TrappedPageStampTitle = "vaxo";

// A white box, then the icon: a rounded square with a grey shadow edge, its
// lower half light cyan, a cyan bar across the middle, two small triangles
// and a black outline.
const std::string TPDF_TrappedPageStamp =
    "0 0 0 0 k\n"
    "0 0 20.5 20 re\n"
    "f\n"
    "1 0 0 1 -26.6596 -26.5938 cm\n"
    "0 i 1 w 4 M 0 j 0 J []0 d\n"
    "0 0 0 0.25 K\n"
    "46.2596 42.5938 m\n"
    "46.2596 30.5938 l\n"
    "46.2596 28.9369 44.9165 27.5938 43.2596 27.5938 c\n"
    "31.0596 27.5938 l\n"
    "S\n"
    "0.4 0 0 0 k\n"
    "27.5596 36.8438 m\n"
    "27.5596 31.0938 l\n"
    "27.5596 29.4369 28.9027 28.0938 30.5596 28.0938 c\n"
    "42.7596 28.0938 l\n"
    "44.4165 28.0938 45.7596 29.4369 45.7596 31.0938 c\n"
    "45.7596 36.8438 l\n"
    "h\n"
    "f\n"
    "1 0 0 0 k\n"
    "27.5596 35.8938 18.2000 1.9000 re\n"
    "f\n"
    "0.4 0 0 1 k\n"
    "34.1596 43.0938 m\n"
    "39.1596 43.0938 l\n"
    "36.6596 39.1938 l\n"
    "h\n"
    "f\n"
    "34.1596 30.5938 m\n"
    "39.1596 30.5938 l\n"
    "36.6596 34.4938 l\n"
    "h\n"
    "f\n"
    "0 0 0 1 K\n"
    "30.5596 45.5938 m\n"
    "42.7596 45.5938 l\n"
    "44.4165 45.5938 45.7596 44.2507 45.7596 42.5938 c\n"
    "45.7596 31.0938 l\n"
    "45.7596 29.4369 44.4165 28.0938 42.7596 28.0938 c\n"
    "30.5596 28.0938 l\n"
    "28.9027 28.0938 27.5596 29.4369 27.5596 31.0938 c\n"
    "27.5596 42.5938 l\n"
    "27.5596 44.2507 28.9027 45.5938 30.5596 45.5938 c\n"
    "h\n"
    "S";

namespace {

const std::string kToolsKey = "VAXO_Tools";
const std::string kTrapInfo = "TrapInfo";
const std::string kHasTraps = "HasTraps";
const std::string kHasComplexBitmaps = "HasComplexBitmaps";
const std::string kTesselaInfo = "TesselaInfo";
const std::string kHasObjectScreens = "HasObjectScreens";
const std::string kHasCustomScreens = "HasCustomScreens";
const std::string kScreensHaveChange = "ScreensHaveChange";
const std::string kHalftone = "HT";
const std::string kScreenName = "VAXO_TesselaScreenName";
const std::string kTrapParams = "TRAPPARAMS";
const std::string kJobTrapParams = "JTPPARAMS";
const std::string kPdfxVersion = "GTS_PDFXVersion";

constexpr int32_t kStampFlags = 8;  // no zoom
constexpr double kPopupScale = 0.3;
constexpr int kDateFlags = GNRC_DateTime::kLocal;

TPDF_PageTrapInfoChangeHook g_ChangeHook = nullptr;

// The entry when the dictionary holds it with that kind; else the empty object.
GLOB_Object Entry(const GLOB_Object& dict, const std::string& key, GLOB_ObjectType kind)
{
    GLOB_Object value;
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict || !dict.GetImpl()->DictGetIfKnown(dict, key, value) ||
        value.GetType() != kind)
        return GLOB_Object();
    return value;
}

bool Known(const GLOB_Object& dict, const std::string& key)
{
    return !dict.IsEmpty() && dict.GetType() == GLOB_TypeDict && dict.GetImpl()->DictKnown(dict, key);
}

void RemoveIfKnown(const GLOB_Object& dict, const std::string& key)
{
    if (Known(dict, key))
        dict.GetImpl()->DictRemove(dict, key);
}

bool BooleanEntry(const GLOB_Object& dict, const std::string& key, bool& out)
{
    const GLOB_Object value = Entry(dict, key, GLOB_TypeBoolean);
    if (value.IsEmpty())
        return false;
    out = value.GetImpl()->BooleanValue(value);
    return true;
}

// Whether a stored trapping info has the structure its handle walks: the
// details under "T"/"D", the parameter sets "TP" and the set references "TR"
// (dictionaries). The handle dereferences these without checking, so a
// malformed stored value is read as no trapping info where it is read here.
bool IsReadableTrappingInfo(const GLOB_Object& info)
{
    const GLOB_Object references = Entry(info, "TR", GLOB_TypeArray);
    if (Entry(Entry(info, "T", GLOB_TypeDict), "D", GLOB_TypeDict).IsEmpty() ||
        Entry(info, "TP", GLOB_TypeDict).IsEmpty() || references.IsEmpty())
        return false;
    const int32_t count = references.GetImpl()->ArrayLength(references);
    for (int32_t i = 0; i < count; ++i)
        if (references.GetAt(i).GetType() != GLOB_TypeDict)
            return false;
    return true;
}

// Gets the dictionary under key, or makes a new indirect one there.
GLOB_Object GetOrCreateDict(const GLOB_Object& parent, const std::string& key)
{
    GLOB_Object dict = Entry(parent, key, GLOB_TypeDict);
    if (dict.IsEmpty()) {
        dict = parent.GetDoc().NewDict(1, true);
        parent.PutCopied(key, dict);
    }
    return dict;
}

} // namespace

GLOB_Object TPDF_PageTrapInfo::GetTrapInfoDict() const
{
    return Entry(m_Page.GetDict(), kToolsKey, GLOB_TypeDict);
}

GLOB_Object TPDF_PageTrapInfo::GetOrCreateTrapInfoDict() const
{
    return GetOrCreateDict(m_Page.GetDict(), kToolsKey);
}

GLOB_Object TPDF_PageTrapInfo::GetOrCreateScreenInfoDict() const
{
    return GetOrCreateDict(GetOrCreateTrapInfoDict(), kTesselaInfo);
}

bool TPDF_PageTrapInfo::HasTrappingInfo() const
{
    return !Entry(GetTrapInfoDict(), kTrapInfo, GLOB_TypeDict).IsEmpty();
}

TPDF_TrappingInfo TPDF_PageTrapInfo::GetTrappingInfo() const
{
    const GLOB_Object stored = Entry(GetTrapInfoDict(), kTrapInfo, GLOB_TypeDict);
    if (!stored.IsEmpty())
        return TPDF_TrappingInfo(stored);
    return TPDF_TrappingInfo(m_Page, nullptr);
}

void TPDF_PageTrapInfo::SetTrappingInfo(const TPDF_TrappingInfo& info) const
{
    GetOrCreateTrapInfoDict().PutCopied(kTrapInfo, info.GetObject());
}

void TPDF_PageTrapInfo::RemoveTrappingInfo() const
{
    RemoveIfKnown(GetTrapInfoDict(), kTrapInfo);
}

bool TPDF_PageTrapInfo::HasTraps() const
{
    bool value = false;
    return BooleanEntry(GetTrapInfoDict(), kHasTraps, value) && value;
}

bool TPDF_PageTrapInfo::IsStampAllowed() const
{
    if (!HasTrappingInfo() || !IsReadableTrappingInfo(GetTrappingInfo().GetObject()))
        return true;
    const TPDF_TrappingInfo info = GetTrappingInfo();
    if (info.HasParameterSet(kTrapParams))
        return info.GetParameterSet(kTrapParams).GetTrapAnnotAllowed();
    if (info.HasParameterSet(kJobTrapParams))
        return info.GetParameterSet(kJobTrapParams).GetTrapAnnotAllowed();
    return true;
}

void TPDF_PageTrapInfo::SetHasTraps(bool value) const
{
    const GLOB_Object tools = GetOrCreateTrapInfoDict();
    tools.PutCopied(kHasTraps, tools.GetDoc().NewBoolean(value));
    TPDF_HdagTools(m_Page).RemoveTrapInfo();

    const GLOB_Doc doc = m_Page.GetDict().GetDoc();
    if (value && IsStampAllowed() && !Known(doc.GetInfoDict(), kPdfxVersion)) {
        GLOB_Object existing;
        if (!m_Page.FindAnnotationByName(TPDF_TrappedPageStampName, existing)) {
            const double color[3] = {0, 1, 1};
            const GRPH_Rect box(0, 0, 20.5, 20);
            CPDF_AddNoteStamp(m_Page, "", false, TPDF_TrappedPageStampName, TPDF_TrappedPageStampTitle,
                              TPDF_TrappedPageStamp, kStampFlags, color, box, box, kPopupScale);
        }
        CPDF_SetNoteStampDate(TPDF_TrappedPageStampName, m_Page, GNRC_DateTime().Format(kDateFlags));
    } else {
        CPDF_RemoveNoteStamps(TPDF_TrappedPageStampName, m_Page);
    }
    NotifyChanged();
}

bool TPDF_PageTrapInfo::HasComplexBitmaps() const
{
    bool value = false;
    return BooleanEntry(GetTrapInfoDict(), kHasComplexBitmaps, value) && value;
}

void TPDF_PageTrapInfo::SetHasComplexBitmaps(bool value) const
{
    const GLOB_Object tools = GetOrCreateTrapInfoDict();
    tools.PutCopied(kHasComplexBitmaps, tools.GetDoc().NewBoolean(value));
}

bool TPDF_PageTrapInfo::HasScreenInfo() const
{
    bool value = false;
    return BooleanEntry(Entry(GetTrapInfoDict(), kTesselaInfo, GLOB_TypeDict), kHasObjectScreens, value);
}

bool TPDF_PageTrapInfo::HasObjectScreens() const
{
    bool value = false;
    return BooleanEntry(Entry(GetTrapInfoDict(), kTesselaInfo, GLOB_TypeDict), kHasObjectScreens, value) && value;
}

void TPDF_PageTrapInfo::SetScreenInfo(const TPDF_Halftone& pageScreen, bool objectScreens) const
{
    const GLOB_Object screens = GetOrCreateScreenInfoDict();
    const GLOB_Doc doc = screens.GetDoc();
    const bool hasPageScreen = !pageScreen.IsNull();
    if (hasPageScreen) {
        screens.PutCopied(kHalftone, pageScreen.GetObject().CopyToDefaultDoc());
        screens.PutCopied(kScreenName, doc.NewString(pageScreen.GetScreenName()));
    } else {
        screens.GetImpl()->DictRemove(screens, kHalftone);
        RemoveIfKnown(screens, kScreenName);
    }
    screens.PutCopied(kHasObjectScreens, doc.NewBoolean(objectScreens));
    RemoveIfKnown(screens, kScreensHaveChange);
    screens.PutCopied(kHasCustomScreens, doc.NewBoolean(hasPageScreen || objectScreens));
}

void TPDF_PageTrapInfo::SetScreensHaveChange() const
{
    const GLOB_Object screens = GetOrCreateScreenInfoDict();
    screens.PutCopied(kScreensHaveChange, screens.GetDoc().NewBoolean(true));
}

TPDF_Halftone TPDF_PageTrapInfo::GetPageScreen() const
{
    const GLOB_Object screens = Entry(GetTrapInfoDict(), kTesselaInfo, GLOB_TypeDict);
    const GLOB_Object halftone = Entry(screens, kHalftone, GLOB_TypeDict);
    if (halftone.IsEmpty())
        return TPDF_Halftone();
    const GLOB_Object name = Entry(screens, kScreenName, GLOB_TypeString);
    try {
        return TPDF_Halftone(CPDF_Halftone(halftone), name.IsEmpty() ? std::string() : name.GetText());
    } catch (const CPDF_Exception&) {
        return TPDF_Halftone();
    }
}

void TPDF_PageTrapInfo::ClearTrapInfo() const
{
    const GLOB_Object tools = GetTrapInfoDict();
    for (const std::string* key : {&kTrapInfo, &kHasTraps, &kHasComplexBitmaps, &kTesselaInfo})
        RemoveIfKnown(tools, *key);
    TPDF_HdagTools(m_Page).RemoveTrapInfo();
    CPDF_RemoveNoteStamps(TPDF_TrappedPageStampName, m_Page);
    NotifyChanged();
}

void TPDF_PageTrapInfo::SetTrapInfoDict(const GLOB_Object& dict) const
{
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict) {
        ClearTrapInfo();
        return;
    }
    m_Page.GetDict().PutCopied(kToolsKey, dict);
    TPDF_HdagTools(m_Page).RemoveTrapInfo();
    SetHasTraps(HasTraps());
}

std::ostream& TPDF_PageTrapInfo::Dump(std::ostream& out) const
{
    const TPDF_TrappingInfo info = GetTrappingInfo();
    const bool traps = HasTraps();
    const bool complex = HasComplexBitmaps();
    const bool objectScreens = HasObjectScreens();
    const bool pageScreen = !GetPageScreen().IsNull();
    const auto text = [](bool value) { return value ? "true" : "false"; };
    out << "Trapping Info       : \n";
    if (IsReadableTrappingInfo(info.GetObject()))
        out << info;
    else
        info.GetObject().Print(out) << "\n";
    out << "Has Traps           : " << text(traps) << "\n";
    out << "Has Complex Bitmaps : " << text(complex) << "\n";
    out << "Has Object Screens  : " << text(objectScreens) << "\n";
    out << "Has Page Screen     : " << text(pageScreen) << "\n";
    return out;
}

bool TPDF_PageTrapInfo::HasReadableTrappingInfo() const
{
    return HasTrappingInfo() && IsReadableTrappingInfo(GetTrappingInfo().GetObject());
}

bool TPDF_PageTrapInfo::IsValidTrapInfoDict(const GLOB_Object& dict)
{
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict)
        return true;
    GLOB_Object value;
    if (dict.GetImpl()->DictGetIfKnown(dict, kTrapInfo, value) && !TPDF_TrappingInfo::Validate(value, nullptr))
        return false;
    if (dict.GetImpl()->DictGetIfKnown(dict, kHasTraps, value) && value.GetType() != GLOB_TypeBoolean)
        return false;
    return true;
}

void TPDF_PageTrapInfo::UpdateDocumentTrapped(const CPDF_Doc& doc)
{
    TPDF_UpdateDocumentTrapped(doc, true);
}

void TPDF_PageTrapInfo::SetChangeHook(TPDF_PageTrapInfoChangeHook hook)
{
    g_ChangeHook = hook;
}

void TPDF_PageTrapInfo::NotifyChanged() const
{
    if (g_ChangeHook)
        g_ChangeHook(*this);
}

std::ostream& operator<<(std::ostream& out, const TPDF_PageTrapInfo& info)
{
    return info.Dump(out);
}
