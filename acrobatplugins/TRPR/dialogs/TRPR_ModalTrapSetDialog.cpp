#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"

#include "ADMW/ADMW_Utils.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TRPR/dialogs/TRPR_TrapSetDefs.h"
#include "TRPR/resources/TRPR_TrapSetResources.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cstdio>

namespace
{
constexpr const char* kTrapSetExtension = ".par";
constexpr const char* kTrapSetDirKey = "TrapSetDir";
constexpr std::int64_t kLoadTitleString = 10176;
constexpr std::int64_t kSaveTitleString = 10177;
constexpr std::int64_t kNoProcessPlanString = 10199;
constexpr std::int64_t kFileMissingString = 10200;
constexpr std::int64_t kLoadFailedString = 10201;
constexpr std::int64_t kSaveFailedString = 10202;

void LogModalTrapSet(unsigned level, const std::string& text)
{
    GLIB_LogMessage(level, text.c_str(), "TRPR_ModalTrapSetDialog", __LINE__);
}

std::string WideToUtf8(const std::wstring& wide)
{
    std::string out;
    for (wchar_t wc : wide)
    {
        auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string PathOf(const GFIL_FileSpec& file)
{
    return file && file->HasPath() ? WideToUtf8(file->GetPath()) : std::string();
}

GFIL_FileSpec& TrapSetFolder()
{
    static GFIL_FileSpec folder;
    return folder;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// An error box with a resource string whose one "%s" takes the path.
void ShowPathError(std::int64_t id, const std::string& path) { ADMW_AlertErrorIDWithText(id, path.c_str()); }
}  // namespace

TRPR_ModalTrapSetDialog::TRPR_ModalTrapSetDialog(const std::string& settingsName)
    : m_Info(static_cast<const GLOB_Doc*>(nullptr)), m_SettingsName(settingsName)
{
}

TRPR_ModalTrapSetDialog::~TRPR_ModalTrapSetDialog() = default;

std::int32_t TRPR_ModalTrapSetDialog::Run(const TPDF_TrappingInfo& info, std::int32_t& x, std::int32_t& y,
                                          const std::string& okText, const std::string& deleteText,
                                          bool commonBorders, std::int32_t& status, std::string& name)
{
    ADMW_ResetResourceContext();
    TRPR_RegisterTrapSetDialogs();
    m_Info = TPDF_TrappingInfo(info.GetObject().CopyToDefaultDoc());
    m_X = x;
    m_Y = y;
    m_OKText = okText;
    m_DeleteText = deleteText;
    m_CommonBorders = commonBorders;
    m_Status = status;
    m_Name = name;
    // A trap run never keeps away: keep-away is an operation of its own.
    if (m_Info.HasTrapParams())
    {
        TPDF_TrappingParameters parameters = m_Info.GetTrapParams();
        if (parameters.GetKeepAwayEnabled())
            parameters.SetKeepAwayEnabled(false);
    }
    const std::string dialogName = GetDialogName();
    const std::int32_t ended = Modal(XCHG_GetPluginModule(), dialogName.c_str(), GetResourceID(), GetStyle());
    status = m_Status;
    name = m_Name;
    if (ended == kOKItem)
        return kResultOK;
    if (ended == kSwitchItem)
        return kResultSwitch;
    return kResultCancel;
}

std::int32_t TRPR_ModalTrapSetDialog::Init()
{
    SetDefaultItemID(kOKItem);
    SetCancelItemID(kCancelItem);
    InitItems();
    ADM_DialogSetText(fDialog, m_OKText.c_str());
    ADMW_SetItemText(fDialog, kOKItem, m_OKText.c_str());
    ADMW_SetItemText(fDialog, kDeleteTrapsItem, m_DeleteText.c_str());
    ADMW_ShowItem(fDialog, kCommonBordersItem, m_CommonBorders);
    UpdateCommonItems();
    SetStatus(m_Status, m_Name);
    ADMW_EnableItem(fDialog, kProcessPlanItem, m_Info.HasParameterSet("JTPPARAMS"), false);
    if (m_X > 0 && m_Y > 0)
        Move(m_X, m_Y);
    else
    {
        const ADM_Rect& last = GetLastBounds();
        if (!(last.left == last.right && last.top == last.bottom))
            Move(last.left, last.top);
    }
    return 0;
}

void TRPR_ModalTrapSetDialog::Destroy() { OnClose(); }

std::int32_t TRPR_ModalTrapSetDialog::GetStyle() const { return kADMModalDialogStyle; }

std::string TRPR_ModalTrapSetDialog::GetSettingsName() { return m_SettingsName; }

void TRPR_ModalTrapSetDialog::OnClose() {}
void TRPR_ModalTrapSetDialog::WriteOwnSettings(const GLOB_Object&) {}
void TRPR_ModalTrapSetDialog::ReadOwnSettings(const GLOB_Object&) {}

void TRPR_ModalTrapSetDialog::SetStatus(std::int32_t status, const std::string& name)
{
    const std::string shown = TRPR_TrapSetStatusText(status, status == TRPR_kTrapSetNamed ? name : std::string());
    if (fDialog)
        ADMW_SetItemText(fDialog, kStatusItem, shown.c_str());
    m_Status = status;
    m_Name = name;
}

void TRPR_ModalTrapSetDialog::MarkModified()
{
    if (m_Status != TRPR_kTrapSetModified)
        SetStatus(TRPR_kTrapSetModified, std::string());
}

void TRPR_ModalTrapSetDialog::UpdateCommonItems()
{
    TPDF_TrappingParameters parameters = GetWorkingParameters();
    ADMW_SetItemBooleanValue(fDialog, kDeleteTrapsItem, parameters.GetRetrapCommonBoundaries());
    if (m_CommonBorders)
        ADMW_SetItemBooleanValue(fDialog, kCommonBordersItem, parameters.GetObjectRetrap());
    UpdateItems();
}

void TRPR_ModalTrapSetDialog::UseProcessPlanTrapSet()
{
    if (!m_Info.HasParameterSet("JTPPARAMS"))
    {
        ADMW_AlertErrorID(kNoProcessPlanString);
        return;
    }
    m_Info.SetTrapParams(m_Info.GetParameterSet("JTPPARAMS"));
    UpdateCommonItems();
    SetStatus(TRPR_kTrapSetProcessPlan, std::string());
}

void TRPR_ModalTrapSetDialog::Notify(ADMNotifierRef notifier)
{
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    const std::int32_t id = item ? ADM_ItemGetID(item) : 0;
    if (id == kEditDefaultItem || id == kEditCancelItem)
        return;
    const bool userChange = item && id != 0 && ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier);
    // The closing buttons end the dialog only when the derived dialog agrees
    // (a pending invalid table cell holds them), so the dialog manager's own
    // handling, which ends it at once, is left out for them.
    if (!(userChange && (id == kOKItem || id == kCancelItem || id == kSwitchItem)))
        ADMW_ADMDialog::Notify(notifier);
    if (!userChange)
        return;
    switch (id)
    {
    case kProcessPlanItem:
    case kLoadItem:
    case kSaveItem:
        if (OnItemChanged(id))
        {
            if (id == kProcessPlanItem)
                UseProcessPlanTrapSet();
            else if (id == kLoadItem)
                LoadFromChosenFile();
            else
                SaveToChosenFile();
        }
        SetDefaultItemID(kOKItem);
        SetCancelItemID(kCancelItem);
        break;
    case kDeleteTrapsItem:
        GetWorkingParameters().SetRetrapCommonBoundaries(ADMW_GetItemBooleanValue(fDialog, kDeleteTrapsItem));
        break;
    case kCommonBordersItem:
        GetWorkingParameters().SetObjectRetrap(ADMW_GetItemBooleanValue(fDialog, kCommonBordersItem));
        break;
    case kSwitchItem:
    case kOKItem:
    case kCancelItem:
        if (OnItemChanged(id))
            EndModal(id, id == kCancelItem);
        break;
    default:
        OnItemChanged(id);
        break;
    }
}

void TRPR_ModalTrapSetDialog::LoadFromChosenFile()
{
    GFIL_FileSpec file = ChooseTrapSetFile(true);
    if (!file)
        return;
    TPDF_TrappingParameters loaded(static_cast<const GLOB_Doc*>(nullptr));
    if (!LoadTrapSet(file, loaded, true))
        return;
    m_Info.SetTrapParams(loaded);
    UpdateCommonItems();
    SetStatus(TRPR_kTrapSetNamed, WideToUtf8(file->GetName()));
}

void TRPR_ModalTrapSetDialog::SaveToChosenFile()
{
    GFIL_FileSpec file = ChooseTrapSetFile(false);
    if (!file)
        return;
    if (SaveTrapSet(file, GetWorkingParameters()))
        SetStatus(TRPR_kTrapSetNamed, WideToUtf8(file->GetName()));
}

// --- trap-set files and folder ---
void TRPR_ModalTrapSetDialog::InitTrapSetFolder(const GFIL_FileSpec& folder)
{
    TrapSetFolder() = folder->GetChild(L"TrapParams");
}

GFIL_FileSpec TRPR_ModalTrapSetDialog::GetTrapSetFolder() { return TrapSetFolder(); }
void TRPR_ModalTrapSetDialog::SetTrapSetFolder(const GFIL_FileSpec& folder) { TrapSetFolder() = folder; }

bool TRPR_ModalTrapSetDialog::LoadTrapSet(const GFIL_FileSpec& file, TPDF_TrappingParameters& parameters,
                                          bool showErrors)
{
    const std::string path = PathOf(file);
    if (!GFIL_FileExists(file))
    {
        if (showErrors)
            ShowPathError(kFileMissingString, path);
        return false;
    }
    try
    {
        std::string reason;
        if (!TPDF_ReadTrapSetFile(file, parameters, &reason))
        {
            LogModalTrapSet(GLIB_LOG_ERROR, "Failed to load trap set file '" + path + "' (" + reason + ")");
            if (showErrors)
                ShowPathError(kLoadFailedString, path);
            return false;
        }
    }
    catch (const GLIB_Exception& e)
    {
        LogModalTrapSet(GLIB_LOG_ERROR, e.GetNarrowMessage());
        if (showErrors)
            ADMW_ReportException(e);
        return false;
    }
    return true;
}

bool TRPR_ModalTrapSetDialog::SaveTrapSet(const GFIL_FileSpec& file, const TPDF_TrappingParameters& parameters)
{
    const std::string path = PathOf(file);
    try
    {
        std::string reason;
        if (TPDF_WriteTrapSetFile(file, parameters, &reason))
            return true;
        LogModalTrapSet(GLIB_LOG_ERROR, "Failed to save to trap set file '" + path + "' (" + reason + ")");
        ShowPathError(kSaveFailedString, path);
    }
    catch (const GLIB_Exception& e)
    {
        ADMW_ReportException(e);
    }
    return false;
}

std::string TRPR_ModalTrapSetDialog::FixTrapSetExtension(const std::string& path)
{
    // Only the end of the path counts: a folder named "x..par" or "a.party"
    // on the way must not change the file name.
    std::string fixed = path;
    if (EndsWith(fixed, std::string(".") + kTrapSetExtension))
        fixed.erase(fixed.size() - 5);
    if (!EndsWith(fixed, kTrapSetExtension))
        fixed += kTrapSetExtension;
    return fixed;
}

GFIL_FileSpec TRPR_ModalTrapSetDialog::ChooseTrapSetFile(bool open)
{
    GFIL_FileSpec& folder = TrapSetFolder();
    if (!folder || !folder->Exists())
    {
        try
        {
            if (folder)
                GFIL_CreateDirectory(folder);
        }
        catch (const GLIB_Exception& e)
        {
            LogModalTrapSet(GLIB_LOG_ERROR, e.GetNarrowMessage());
        }
    }
    char filter[256];
    std::snprintf(filter, sizeof filter, "Trap Set Files (*%s)", kTrapSetExtension);
    char pattern[256];
    std::snprintf(pattern, sizeof pattern, "*%s", kTrapSetExtension);
    // The file dialog takes a start folder of fewer than 300 bytes; a longer
    // one opens it without a start folder rather than at a cut path.
    constexpr std::size_t kStartFolderSize = 300;
    std::string start = PathOf(folder);
    if (start.size() >= kStartFolderSize)
        start.clear();
    // Room for any path the system takes: a chosen path is never cut.
    char chosen[4096] = {0};
    const std::string title = ADMW_GetResourceString(XCHG_GetPluginModule(), open ? kLoadTitleString : kSaveTitleString);
    const bool confirmed =
        open ? ADM_BasicStandardGetFileDialog(title.c_str(), filter, pattern, start.c_str(), chosen, sizeof chosen)
             : ADM_BasicStandardPutFileDialog(title.c_str(), filter, pattern, start.c_str(), chosen, sizeof chosen);
    if (!confirmed || chosen[0] == 0)
        return GFIL_FileSpec();
    GFIL_FileSpec file(FixTrapSetExtension(chosen));
    if (file && file->HasPath())
        folder = file->GetParent();
    return file;
}

std::string TRPR_ModalTrapSetDialog::ChooseTrapSetPathToOpen() { return PathOf(ChooseTrapSetFile(true)); }

// --- settings ---
void TRPR_ModalTrapSetDialog::WritePlacement(const GLOB_Object& dict)
{
    ADMW_ADMDialog::WritePlacement(dict);
    dict.PutText(kTrapSetDirKey, GLOB_PathToFileSpecString(PathOf(TrapSetFolder())));
    WriteOwnSettings(dict);
}

void TRPR_ModalTrapSetDialog::ReadPlacement(const GLOB_Object& dict)
{
    ADMW_ADMDialog::ReadPlacement(dict);
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict)
        return;
    GLOB_Object stored = dict.Get(kTrapSetDirKey);
    if (!stored.IsEmpty())
    {
        std::string path;
        GFIL_FileSpec folder;
        try
        {
            path = GLOB_FileSpecToPath(stored);
            if (!path.empty())
                folder = GFIL_FileSpec(path);
        }
        catch (const GLIB_Exception&)
        {
            folder = GFIL_FileSpec();
        }
        if (folder && folder->HasPath())
            TrapSetFolder() = folder;
        else
            LogModalTrapSet(GLIB_LOG_ERROR, "Invalid trap set directory preference: " + path +
                                                "; using default trap set directory: " + PathOf(TrapSetFolder()));
    }
    ReadOwnSettings(dict);
}
