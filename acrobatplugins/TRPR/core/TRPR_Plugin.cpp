#include "TRPR/core/TRPR_Plugin.h"

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "FONT/FONT_ResourceContext.h"
#include "GLIB/GLIB_New.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR/core/TRPR_ObjectKey.h"
#include "TRPR/screening/TTSL_ObjectKey.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"
#include "win/WIN_Api.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_PrefsDialog.h"
#include "TRPR/screening/TTSL_PrefsDialog.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"

#include <memory>
#include <new>
#include <utility>

#include <sys/stat.h>

namespace
{
// The view-acceleration table of the viewer plug-in, null when that plug-in is not loaded.
HOST_Table gViewAccelerationTable = nullptr;

// Log lines and exceptions of the plug-in object name its class.
constexpr const char* kSourceName = "TRPR_Plugin";

constexpr unsigned kCannotEditString = 1001;
constexpr unsigned kNoRoomForTrapButtons = 10000;
constexpr unsigned kNoRoomForSeparationButton = 10001;
constexpr unsigned kNoRoomForScreeningButton = 12000;
constexpr unsigned kPreferencesLoadFailed = 10052;

bool IsRegularFile(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A heap object in memory from the library's allocation, whose failure throws
// GLIB_BadAllocException; the memory comes from ::operator new, so delete frees it.
template <class T, class... Args>
T* NewObject(Args&&... args)
{
    void* memory = GLIB_New(sizeof(T), __LINE__, __FILE__);
    try
    {
        return new (memory) T(std::forward<Args>(args)...);
    }
    catch (...)
    {
        GLIB_Delete(memory, __LINE__, __FILE__);
        throw;
    }
}

// Deletes a heap menu object and clears the pointer.
template <class T>
void DeleteItem(T*& item)
{
    delete item;
    item = nullptr;
}

// The trap-information writer changed a page behind the host's back.
void TouchChangedPage(const TPDF_PageTrapInfo& info) { TRPR_TouchPage(info.GetPage().GetDict()); }

void ReleaseItem(XCHG_AVMenuItemObj* item)
{
    if (item)
        item->Release();
}
}  // namespace

TRPR_Plugin::TRPR_Plugin()
    : m_OperationFactory(GLOB_Object(), GLOB_Object(), GLOB_Object(), std::make_shared<FONT_ResourceContext>()),
      m_TrapObjectKey(new TRPR_ObjectKey), m_ScreenObjectKey(new TTSL_ObjectKey)
{
    ChooseLocaleLibrary();
    RegisterSelectionHandlers();
    ADMT_RegisterGridClass();
}

TRPR_Plugin::~TRPR_Plugin()
{
    AttachTools(nullptr);
    DeleteItem(m_PreferencesItem);
    DeleteItem(m_TesselaPreferencesItem);
    DeleteItem(m_TrapEditorItem);
    DeleteItem(m_AdvTrapEditorItem);
    DeleteItem(m_TrapViewerItem);
    DeleteItem(m_ToolsSubMenuItem);
    DeleteItem(m_ToolsSubMenu);
    DeleteItem(m_SepsViewItem);
    DeleteItem(m_TesselaItem);
    DeleteItem(m_TileItem);
    DeleteItem(m_SeparatorItem);
    DeleteItem(m_HelpSubMenu);
    DeleteItem(m_HelpSubMenuItem);
    try
    {
        ADMT_UnregisterGridClass();
    }
    catch (...)
    {
        // the window system may be gone at process exit
    }
}

// The library named after the plug-in with the host's language code as its
// extension, beside the plug-in. The framework loads it on the first resource
// lookup; here it is only looked for and tried, so that a missing or broken
// translation is logged once, at start.
void TRPR_Plugin::ChooseLocaleLibrary()
{
    std::string code = XCHG_GetLanguageCode();
    if (code == "ENU")
        return;
    std::string path = XCHG_GetPluginDirectory() + XCHG_GetPluginBaseName() + "." + code;
    if (!IsRegularFile(path))
    {
        std::string text = "No alternate Trapper plugin resources for language '" + code + "'; using English";
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), kSourceName, __LINE__);
        return;
    }
    if (HMODULE library = LoadLibraryA(path.c_str()))
    {
        FreeLibrary(library);
        return;
    }
    std::string text = "Failed to load alternate Trapper plugin resources for language '" + code +
                       "'; error = " + std::to_string(GetLastError());
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), kSourceName, __LINE__);
}

bool TRPR_Plugin::ImportReplaceAndRegister()
{
    gViewAccelerationTable = PDFL_CorCall10(PDFL_CorCall5("EXVE_HFT"), 1);
    return true;
}

bool TRPR_Plugin::IsViewAccelerationOn() const
{
    if (!gViewAccelerationTable || !gViewAccelerationTable[1])
        return false;
    return reinterpret_cast<HOST_Bool (*)()>(gViewAccelerationTable[1])() != 0;
}

bool TRPR_Plugin::Initialize()
{
    ADMW_ResetResourceContext();
    if (!PDFL_CorCall11(PDFL_CorCall5("CanEdit")))
    {
        ADMW_AlertErrorID(kCannotEditString);
        return false;
    }
    if (!TRPR_IsPlatformCompatible())
    {
        GLIB_LogMessage(GLIB_LOG_WARNING, "Trapwright plugin cannot be loaded because of incompatible CarbonLib extension",
                        kSourceName, __LINE__);
        m_Usable = false;
        return true;
    }
    GLIB_LogMessage(GLIB_LOG_INFO, "CarbonLib extension is compatible with Trapwright plugin", kSourceName, __LINE__);
    AttachTools(this);
    LoadStores();
    CreateHelpAndAboutItems();
    CreatePreferenceItems();
    m_ToolsSubMenu = NewObject<XCHG_AVMenuObj>();
    m_ToolsSubMenu->Create(10020, "ToolsSubMenu");
    m_ToolsSubMenuItem = NewObject<XCHG_AVMenuItemObj>();
    m_ToolsSubMenuItem->CreateWithSubmenu(10020, "ToolsSubMenuItem", m_ToolsSubMenu->GetMenu());
    RegisterTools();
    CreateTrapButtons();
    if (XCHG_IsHostVersionAbove5())
        PlaceSingleButton(m_SepsViewButton, "VAXO:TRPR_SeparationViewerToolButton", 1016, 10018, m_SepsViewTool,
                          kNoRoomForSeparationButton);
    PlaceSingleButton(m_TesselaButton, "VAXO:TTSL_TesselaToolButton", 3300, 12005, m_TesselaTool,
                      kNoRoomForScreeningButton);
    CreateToolMenuItems();
    RegisterNotifications();
    std::string directory = XCHG_GetPluginDirectory();
    if (!directory.empty())
        TRPR_ModalTrapSetDialog::InitTrapSetFolder(GFIL_FileSpec(directory));
    SetProgressTexts();
    TPDF_SetTrappingInfoVersion(XCHG_GetPluginVersion());
    TPDF_PageTrapInfo::SetChangeHook(&TouchChangedPage);
    return true;
}

void TRPR_Plugin::SetProgressTexts()
{
    // Title and button string of each operation kind, by kind.
    static constexpr unsigned kTexts[TINF_OperationFactory::kOperationTypeCount][2] = {
        {14011, 14012}, {14013, 14014}, {14015, 14016}, {14017, 14018}, {14019, 14020}, {10036, 10037},
        {10038, 10039}, {10040, 10041}, {10042, 10043}, {14021, 14022}, {10046, 10047}, {10048, 10049},
        {14023, 14024}, {10050, 10051}, {12014, 12015}, {12016, 12017}, {12018, 12019}, {12020, 12021},
        {12022, 12023}, {14025, 14026}, {12024, 12025}};
    auto text = [](unsigned id) {
        char buffer[256];
        XCHG_LoadResourceString(id, buffer, sizeof buffer);
        return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
    };
    for (std::int32_t kind = 0; kind < TINF_OperationFactory::kOperationTypeCount; ++kind)
        m_OperationFactory.SetOperationText(kind, text(kTexts[kind][0]), text(kTexts[kind][1]));
}

void TRPR_Plugin::LoadStores()
{
    for (auto [store, name] : {std::pair{&m_TrapperPrefs, "TrapperPrefs"}, std::pair{&m_TesselaPrefs, "TesselaPrefs"},
                               std::pair{&m_SeparationsPrefs, "SeparationsPrefs"}})
    {
        try
        {
            store->Load(nullptr, name);
        }
        catch (const GLIB_Exception& e)
        {
            ADMW_AlertErrorIDWithText(kPreferencesLoadFailed, e.GetNarrowMessage().c_str());
        }
    }
}

void TRPR_Plugin::CreateHelpAndAboutItems()
{
    m_HelpSubMenu = NewObject<XCHG_AVMenuObj>();
    m_HelpSubMenu->Create(10025, "HelpSubMenu");
    m_HelpSubMenuItem = NewObject<XCHG_AVMenuItemObj>();
    m_HelpSubMenuItem->CreateWithSubmenu(10025, "HelpSubMenuItem", m_HelpSubMenu->GetMenu());
    m_TrapperHelp.Create(10026, "Trapper.pdf");
    CreateMenuItemIn(m_TrapperHelp, "TrapperHelp", 10026, m_HelpSubMenu->GetMenu());
    m_QuickStartHelp.Create(10028, "TrapperQuickStart.pdf");
    CreateMenuItemIn(m_QuickStartHelp, "TrapperQuickStart", 10028, m_HelpSubMenu->GetMenu());
    AddAboutItem(m_HelpSubMenuItem, m_TrapperAboutBox, m_TrapperAbout, 10029, 20015);
    if (XCHG_IsHostVersionAbove5())
    {
        m_SepsViewHelp.Create(10027, "ColorSeparator.pdf");
        AddAboutItem(&m_SepsViewHelp, m_SepsViewAboutBox, m_SepsViewAbout, 10030, 20016);
    }
    m_TesselaHelp.Create(12009, "TesselaV2.pdf");
    AddAboutItem(&m_TesselaHelp, m_TesselaAboutBox, m_TesselaAbout, 12010, 20017);
}

void TRPR_Plugin::CreatePreferenceItems()
{
    m_TesselaPreferencesItem = NewObject<MenuItem>(this, &TRPR_Plugin::OnTesselaPreferencesItem, nullptr, nullptr);
    AddMenuItemToHostMenu(*m_TesselaPreferencesItem, "TesselaPreferences", 12011, "Prefs");
    m_PreferencesItem = NewObject<MenuItem>(this, &TRPR_Plugin::OnPreferencesItem, nullptr, nullptr);
    AddMenuItemToHostMenu(*m_PreferencesItem, "Preferences", 10019, "Prefs");
}

void TRPR_Plugin::AttachTools(TRPR_Plugin* plugin)
{
    for (TRPR_ViewTool* tool : {static_cast<TRPR_ViewTool*>(&m_TrapViewerTool),
                                static_cast<TRPR_ViewTool*>(&m_TrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_AdvTrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_SepsViewTool),
                                static_cast<TRPR_ViewTool*>(&m_TesselaTool)})
        tool->SetPlugin(plugin);
}

void TRPR_Plugin::RegisterTools()
{
    m_TrapViewerTool.Register();
    m_TrapEditorTool.Register();
    m_AdvTrapEditorTool.Register();
    m_SepsViewTool.Register();
    m_TesselaTool.Register();
}

void TRPR_Plugin::CreateTrapButtons()
{
    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (!bar.IsRoomFor(1, 1))
    {
        ADMW_AlertErrorID(kNoRoomForTrapButtons);
        return;
    }
    m_AdvTrapEditorButton.Create(&m_AdvTrapEditorTool, "VAXO:TRPR_AdvTrapEditorToolButton", 1010, 10015);
    m_TrapEditorButton.Create(&m_TrapEditorTool, "VAXO:TRPR_TrapEditorToolButton", 1012, 10016);
    m_TrapViewerButton.Create(&m_TrapViewerTool, "VAXO:TRPR_TrapViewerToolButton", 1014, 10017);

    GLOB_Object user = UserDictOf(m_TrapperPrefs);
    std::int32_t order = IntegerEntry(user, "DefaultTool", 0);
    if (order == static_cast<std::int32_t>(TRPR_kTrapViewerMode))
        m_ButtonOrder = {&m_TrapViewerButton, &m_TrapEditorButton, &m_AdvTrapEditorButton};
    else if (order == static_cast<std::int32_t>(TRPR_kAdvTrapEditorMode))
        m_ButtonOrder = {&m_AdvTrapEditorButton, &m_TrapEditorButton, &m_TrapViewerButton};
    else
        m_ButtonOrder = {&m_TrapEditorButton, &m_AdvTrapEditorButton, &m_TrapViewerButton};

    m_Flyout.Create();
    m_Flyout.AttachToButton(*m_ButtonOrder[0]);
    m_Flyout.AppendButton(*m_ButtonOrder[1]);
    m_Flyout.AppendButton(*m_ButtonOrder[2]);
    m_Flyout.UpdateButtonStates();
    bar.InsertButtonBefore(*m_ButtonOrder[0], "endToolsGroup");
}

void TRPR_Plugin::PlaceSingleButton(XCHG_ToolButtonTool& button, const char* name, unsigned iconId, unsigned tipId,
                                    XCHG_AVToolObj& tool, unsigned noRoomId)
{
    button.Create(&tool, name, iconId, tipId);
    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (!bar.IsRoomFor(1, 1))
    {
        ADMW_AlertErrorID(noRoomId);
        return;
    }
    bar.InsertButtonBefore(button, "endToolsGroup");
    XCHG_AVCall168(bar.GetHostToolBar());
}

void TRPR_Plugin::CreateToolMenuItems()
{
    const bool above5 = XCHG_IsHostVersionAbove5();
    m_TesselaItem = NewObject<MenuItem>(this, &TRPR_Plugin::ToggleTesselaTool, &TRPR_Plugin::HasFrontDocument,
                                       &TRPR_Plugin::IsTesselaToolActive);
    if (!above5)
    {
        HOST_Word tools = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
        if (tools)
        {
            XCHG_AVCall89(tools, m_ToolsSubMenuItem->GetMenuItem(), 9999);
            XCHG_AVCall80(tools);
        }
        AddMenuItemToHostMenu(*m_TesselaItem, "VAXO:TTSL_TesselaToolMenu", 12008, "Tools");
    }

    m_TrapViewerItem = NewObject<MenuItem>(this, &TRPR_Plugin::ToggleTrapViewer, &TRPR_Plugin::HasFrontDocument,
                                          &TRPR_Plugin::IsTrapViewerActive);
    m_TrapEditorItem = NewObject<MenuItem>(this, &TRPR_Plugin::ToggleTrapEditor, &TRPR_Plugin::HasFrontDocument,
                                          &TRPR_Plugin::IsTrapEditorActive);
    m_AdvTrapEditorItem = NewObject<MenuItem>(this, &TRPR_Plugin::ToggleAdvTrapEditor,
                                             &TRPR_Plugin::HasFrontDocument, &TRPR_Plugin::IsAdvTrapEditorActive);
    m_SeparatorItem = NewObject<MenuItem>();
    m_SepsViewItem = NewObject<MenuItem>(this, &TRPR_Plugin::ToggleSeparationViewer,
                                        &TRPR_Plugin::CanShowSeparations, &TRPR_Plugin::AreSeparationsShown);
    if (!above5)
    {
        HOST_Word submenu = m_ToolsSubMenu->GetMenu();
        CreateMenuItemIn(*m_TrapViewerItem, "VAXO:TRPR_TrapViewerToolMenu", 10021, submenu);
        CreateMenuItemIn(*m_TrapEditorItem, "VAXO:TRPR_TrapEditorToolMenu", 10022, submenu);
        CreateMenuItemIn(*m_AdvTrapEditorItem, "VAXO:TRPR_AdvTrapEditorToolMenu", 10023, submenu);
        CreateMenuItemIn(*m_SeparatorItem, "VAXO:TRPR_SeparatorToolMenu", 10031, submenu);
        CreateMenuItemIn(*m_SepsViewItem, "VAXO:TRPR_SeparationViewerToolMenu", 10024, submenu);
    }

    m_TileItem = NewObject<MenuItem>(this, &TRPR_Plugin::OnArrangeWindowsItem, &TRPR_Plugin::UpdateArrangeItem,
                                    nullptr);
    m_TileItem->Create(10032, "VAXO:TRPR_TileWindowToolMenu", 0, 0, 0);
    if (HOST_Word tile = XCHG_AVCall74(XCHG_AVCall16(), "Tile"))
    {
        HOST_Word submenu = XCHG_AVCall102(tile);
        XCHG_AVCall92(tile);
        if (submenu)
        {
            XCHG_AVCall89(submenu, m_TileItem->GetMenuItem(), 9999);
            XCHG_AVCall80(submenu);
        }
    }
}

void TRPR_Plugin::RegisterNotifications()
{
    const HOST_Proc wrappers[9] = {
        reinterpret_cast<HOST_Proc>(&Notification_AVPageViewDidChange),
        reinterpret_cast<HOST_Proc>(&Notification_AVAppFrontDocDidChange),
        reinterpret_cast<HOST_Proc>(&Notification_PDPageContentsDidChange),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocDidOpen),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocWillClose),
        reinterpret_cast<HOST_Proc>(&Notification_PDDocWillSaveEx),
        reinterpret_cast<HOST_Proc>(&Notification_PDDocDidSave),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocDidDeactivate),
        reinterpret_cast<HOST_Proc>(&Notification_AVAppOldPrefDidChange),
    };
    for (std::size_t i = 0; i < kNotifications.size(); ++i)
    {
        m_NotificationCallbacks[i] = PDFL_CorCall8(gXCHG_Kit.extension, wrappers[i]);
        XCHG_AVCall41(kNotifications[i], gXCHG_Kit.extension, m_NotificationCallbacks[i], this);
    }
}

void TRPR_Plugin::UnregisterNotifications()
{
    for (std::size_t i = 0; i < kNotifications.size(); ++i)
    {
        if (!m_NotificationCallbacks[i])
            continue;
        XCHG_AVCall42(kNotifications[i], gXCHG_Kit.extension, m_NotificationCallbacks[i], this);
        PDFL_CorCall9(m_NotificationCallbacks[i]);
        m_NotificationCallbacks[i] = nullptr;
    }
}

// Preference files are outside data: an entry of another kind than expected
// counts as absent.
std::int32_t TRPR_Plugin::IntegerEntry(const GLOB_Object& dict, const char* key, std::int32_t fallback)
{
    GLOB_Object value = dict.Get(key);
    return !value.IsEmpty() && value.GetType() == GLOB_TypeInteger ? dict.GetInteger(key, fallback) : fallback;
}

std::string TRPR_Plugin::NameEntry(const GLOB_Object& dict, const char* key)
{
    GLOB_Object value = dict.Get(key);
    return !value.IsEmpty() && value.GetType() == GLOB_TypeName ? dict.GetName(key, "") : std::string();
}

GLOB_Object TRPR_Plugin::UserDictOf(XCHG_PluginPreferences& store) const
{
    GLOB_Object user = store.Get("User");
    if (user.IsEmpty() || user.GetType() != GLOB_TypeDict)
        user = store.GetDoc().NewDict();
    return user;
}

void TRPR_Plugin::InitializeFinished()
{
    if (!m_Usable)
        return;
    GLOB_Object user = UserDictOf(m_TrapperPrefs);
    if (user.Get("DisabledWarnings").IsEmpty())
    {
        user.PutCopied("DisabledWarnings", m_TrapperPrefs.GetDoc().NewDict());
        m_TrapperPrefs.SetObject("User", user);
    }
    if (NameEntry(user, "Units") == "cm")
    {
        GLIB_LogMessage(GLIB_LOG_WARNING,
                        "Restoring 'cm' units preference as 'mm' because the plugin no longer supports 'cm' units",
                        kSourceName, __LINE__);
        user.PutCopied("Units", m_TrapperPrefs.GetDoc().NewName("mm"));
    }
    // The warnings switched off in earlier sessions stay off in this one; the
    // preferences command and the end of a mode write them back from here.
    GLOB_Object warnings = user.Get("DisabledWarnings");
    if (warnings.IsEmpty() || warnings.GetType() != GLOB_TypeDict)
        warnings = m_TrapperPrefs.GetDoc().NewDict();
    TRPR_SetWarningPrefs(warnings);
    if (XCHG_IsHostVersionAbove5())
    {
        AddToolMenuItem(*m_AdvTrapEditorItem, "VAXO:TRPR_AdvTrapEditorToolMenu", 10015, 1010);
        AddToolMenuItem(*m_TrapEditorItem, "VAXO:TRPR_TrapEditorToolMenu", 10016, 1012);
        AddToolMenuItem(*m_TrapViewerItem, "VAXO:TRPR_TrapViewerToolMenu", 10017, 1014);
        AddToolMenuItem(*m_SepsViewItem, "VAXO:TRPR_SeparationViewerToolMenu", 10018, 1016);
        AddToolMenuItem(*m_TesselaItem, "VAXO:TTSL_TesselaToolMenu", 12005, 3300);
    }
}

void TRPR_Plugin::AppWillQuit()
{
    if (!m_Usable)
        return;
    if (m_CurrentMode != TRPR_kNoToolMode)
        m_PreviousMode = m_CurrentMode;
    if (m_Running)
        SaveToolModeSettings();
    m_TrapperPrefs.Close();
    m_TesselaPrefs.Close();
    m_SeparationsPrefs.Close();
    TRPR_ReleaseRenderCache();
}

bool TRPR_Plugin::Unload()
{
    UnregisterNotifications();
    ReleaseToolModeWindows();
    for (int i = 2; i >= 0; --i)
        if (m_ButtonOrder[static_cast<std::size_t>(i)])
            m_ButtonOrder[static_cast<std::size_t>(i)]->Release();
    if (XCHG_IsHostVersionAbove5())
        m_SepsViewButton.Release();
    m_TesselaButton.Release();

    ReleaseItem(m_HelpSubMenuItem);
    if (m_HelpSubMenu)
        m_HelpSubMenu->Release();
    m_TrapperHelp.Release();
    m_QuickStartHelp.Release();
    m_TrapperAbout.Release();
    if (XCHG_IsHostVersionAbove5())
    {
        m_SepsViewHelp.Release();
        m_SepsViewAbout.Release();
    }
    m_TesselaHelp.Release();
    m_TesselaAbout.Release();
    ReleaseItem(m_TrapEditorItem);
    ReleaseItem(m_AdvTrapEditorItem);
    ReleaseItem(m_TrapViewerItem);
    ReleaseItem(m_ToolsSubMenuItem);
    if (m_ToolsSubMenu)
        m_ToolsSubMenu->Release();
    ReleaseItem(m_SepsViewItem);
    ReleaseItem(m_TesselaItem);
    ReleaseItem(m_SeparatorItem);

    m_TrapViewerTool.Unregister();
    m_TrapEditorTool.Unregister();
    m_AdvTrapEditorTool.Unregister();
    m_SepsViewTool.Unregister();
    m_TesselaTool.Unregister();
    return true;
}

// --- menu helpers ---

void TRPR_Plugin::AddMenuItemToHostMenu(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId,
                                        const char* hostMenu)
{
    HOST_Word menu = XCHG_AVCall71(XCHG_AVCall16(), hostMenu);
    item.Create(titleId, name, 0, 0, 0);
    if (!menu)
        return;  // a host without that menu: the item exists but stands in no menu
    XCHG_AVCall89(menu, item.GetMenuItem(), 9999);
    XCHG_AVCall80(menu);
}

void TRPR_Plugin::CreateMenuItemIn(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId, HOST_Word menu)
{
    item.Create(titleId, name, 0, 0, 0);
    if (menu)
        XCHG_AVCall89(menu, item.GetMenuItem(), 9999);
}

void TRPR_Plugin::AddToolMenuItem(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId, unsigned iconId)
{
    if (!XCHG_IsHostVersionAbove5())
        return;
    item.Create(titleId, name, 0, 0, iconId);
    XCHG_GetMainToolBar().AddMenuItem(item);
}

void TRPR_Plugin::AddAboutItem(XCHG_AVMenuItemObj* item, XCHG_FreebieAboutDialog& about,
                               XCHG_AboutMenuItem& aboutItem, unsigned titleId, std::uint16_t pictureId)
{
    if (item)
    {
        HOST_Word menu = XCHG_AVCall71(XCHG_AVCall16(), "UsingExtensions");
        if (menu)
        {
            XCHG_AVCall89(menu, item->GetMenuItem(), 9999);
            XCHG_AVCall80(menu);
        }
    }
    about.SetBitmapID(pictureId);
    aboutItem.CreateWithDialog(titleId, &about);
}

// The preferences command: the user dictionary of the chosen store runs
// through the preferences dialog on a copy, and only an OK brings the result
// back into the store and into the running plug-in.
void TRPR_Plugin::RunPreferences(bool trapper)
{
    XCHG_PluginPreferences& store = trapper ? m_TrapperPrefs : m_TesselaPrefs;

    // The store's dictionary carries the warnings switched off in this session.
    GLOB_Object user = TRPR_GetUserPrefDict(store);
    user.PutCopied(TRPR_kDisabledWarningsKey, TRPR_CopyPrefDict(TRPR_GetWarningPrefs()));
    TRPR_PutUserPrefDict(store, user);

    // The dialog edits a copy; only OK brings its result back.
    const GLOB_Object given = TRPR_CopyPrefDict(TRPR_GetUserPrefDict(store));
    GLOB_Object result;
    if (trapper)
    {
        // Browse opens the trap set dialogs' own file dialog, over the trap-set folder.
        TRPR_PrefsDialog::SetTrapSetFileChooser(&TRPR_ModalTrapSetDialog::ChooseTrapSetPathToOpen);
        TRPR_PrefsDialog dialog;
        if (!dialog.Run(given))
            return;
        result = dialog.GetResult();
    }
    else
    {
        TTSL_PrefsDialog dialog;
        if (!dialog.Run(given))
            return;
        result = dialog.GetResult();
    }
    TRPR_PutUserPrefDict(store, result);

    if (trapper)
    {
        ADMW_SetUnits(TRPR_GetUnitsPref(result));
        // A new default trap set takes effect at once in the running trapper mode.
        if (m_PropertiesDialog)
        {
            const std::string path = TRPR_GetDefaultTrapSetPref(result);
            if (path != TRPR_GetDefaultTrapSetPref(given))
            {
                if (path.empty())
                {
                    m_DefaultTrapping = TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr));
                    m_PropertiesDialog->SetDefaultTrapping(m_DefaultTrapping);
                }
                else if (LoadDefaultTrapSet(path, true))
                    m_PropertiesDialog->SetDefaultTrapping(m_DefaultTrapping);
                else
                    TRPR_ShowErrorText(TRPR_FormatWithText(10055, path));
            }
            m_PropertiesDialog->ClearDisabledSizeFields();
        }
    }

    // An absent "DisabledWarnings" switches every warning back on.
    TRPR_SetWarningPrefs(result.KnownPath(TRPR_kDisabledWarningsKey)
                             ? TRPR_CopyPrefDict(result.GetPath(TRPR_kDisabledWarningsKey))
                             : TRPR_MakeEmptyPrefDict());

    // The open windows take the new settings (the trap editor its selection colours).
    if (m_TrapEditor)
        m_TrapEditor->ApplySettings(result);
    if (m_PropertiesDialog)
        m_PropertiesDialog->ApplySettings(result);
    if (trapper && m_TrapSetDialogs)
        m_TrapSetDialogs->ApplySettings(result);
    if (m_ProgressMonitor)
        m_ProgressMonitor->ApplySettings(result);
    if (m_SeparationsDialog)
        m_SeparationsDialog->ApplySettings(result);
    store.Save();
}
