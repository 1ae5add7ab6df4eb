#include "EXVE/EXVE_Plugin.h"

#include "EXVE/EXVE_HFT.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_PIImportHFT.h"
#include "XCHG/XCHG_PluginKit.h"

namespace
{
EXVE_Plugin* gExvePlugin = nullptr;

constexpr unsigned kNotEditableString = 2000;
constexpr unsigned kAboutTitleString = 2001;
constexpr unsigned kAboutTextString = 2002;
constexpr unsigned kHelpTitleString = 2004;
constexpr unsigned kToolTipString = 2005;
constexpr unsigned kIcon = 2000;
// The entry of "PDModel" that selects an image's alternate.
constexpr HOST_Size kSelectImageAlternateSel = 345;
constexpr const char* kDefaults = "<< /UseViewAlternates false >>";
constexpr const char* kUseViewAlternatesKey = "UseViewAlternates";
constexpr const char* kMenuItemName = "VAXO:EXVE_ViewAccToolButton";
}  // namespace

EXVE_Plugin::EXVE_Plugin() { gExvePlugin = this; }

EXVE_Plugin::~EXVE_Plugin()
{
    if (gExvePlugin == this)
        gExvePlugin = nullptr;
}

EXVE_Plugin* EXVE_Plugin::Get() { return gExvePlugin; }

bool EXVE_Plugin::ExportOwnHFTs()
{
    // Core call 8 makes the provider callback; support call 6 the server.
    HOST_Callback provider = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&EXVE_ProvideHFT));
    m_Server = PDFL_ASCall6(PDFL_CorCall5(EXVE_kHFTName), reinterpret_cast<HOST_TableProvider>(provider), nullptr,
                            nullptr);
    return m_Server != nullptr;
}

bool EXVE_Plugin::ImportReplaceAndRegister()
{
    HOST_Table pdModel = nullptr;
    std::uint32_t version = 0;
    if (!PIImportHFT(3, "PDModel", &pdModel, &version))
        return false;
    HOST_Callback replacement =
        PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&EXVE_Plugin::PrivateSelectImageAlternate));
    // Support call 10 replaces the entry; the answer does not matter to the start-up.
    PDFL_ASCall10(pdModel, kSelectImageAlternateSel, replacement, 0);
    return true;
}

bool EXVE_Plugin::Initialize()
{
    // Core call 11: the host's configuration answer for "CanEdit".
    if (PDFL_CorCall11(PDFL_CorCall5("CanEdit")) == 0)
    {
        char text[256];
        XCHG_LoadResourceString(kNotEditableString, text, sizeof text);
        XCHG_AVCall5(text);
        return true;
    }
    (void)kAboutTextString;  // the framework's about box shows the version text of its own
    m_AboutItem.CreateWithDialog(kAboutTitleString, &m_AboutBox);

    bool upTo5 = !XCHG_IsHostVersionAbove5();
    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (upTo5)
        m_Separator.CreateSeparator("VAXO:EXVE_SeparatorButton");
    if (bar.IsRoomFor(1, 1))
    {
        m_Button.Create("VAXO:EXVE_AccelButton", kIcon, kToolTipString);
        bar.InsertButtonBefore(m_Button, "endToolsGroup");
        if (upTo5)
            bar.InsertButtonAfterButton(m_Separator, m_Button);
    }
    else if (upTo5)
    {
        HOST_Word view = XCHG_AVCall71(XCHG_AVCall16(), "View");
        if (!view)
            return false;
        m_MenuItem.Create(kToolTipString, kMenuItemName, 0, 0, kIcon);
        XCHG_AVCall89(view, m_MenuItem.GetMenuItem(), 9999);
        XCHG_AVCall80(view);
    }
    m_HelpItem.Create(kHelpTitleString, "Swiftpane.pdf");
    return m_Server != nullptr;
}

void EXVE_Plugin::InitializeFinished()
{
    m_Preferences.Load(kDefaults, nullptr);
    // A value of another kind in the file counts as the default.
    try
    {
        m_UseViewAlternates = m_Preferences.GetSection().GetBoolean(kUseViewAlternatesKey, false);
    }
    catch (const GLIB_Exception&)
    {
        m_UseViewAlternates = false;
    }
    if (XCHG_IsHostVersionAbove5())
    {
        m_MenuItem.Create(kToolTipString, kMenuItemName, 0, 0, kIcon);
        XCHG_GetMainToolBar().AddMenuItem(m_MenuItem);
    }
}

void EXVE_Plugin::AppWillQuit()
{
    if (!IsInitializationFinished())
        return;
    m_Preferences.SetBoolean(kUseViewAlternatesKey, m_UseViewAlternates);
    m_Preferences.Save();
}

bool EXVE_Plugin::Unload()
{
    m_HelpItem.Release();
    m_AboutItem.Release();
    m_Button.Release();
    if (XCHG_IsHostVersionAbove5())
        m_MenuItem.Release();
    else
        m_Separator.Release();
    EXVE_ResetHFT();
    return true;
}

HOST_CosObj EXVE_Plugin::PrivateSelectImageAlternate(HOST_Word objA, HOST_Word objB, HOST_Word flag, HOST_Word,
                                                     HOST_Word status, HOST_Word)
{
    return XCHG_HostCallbackGuard("EXVE_Plugin", "PrivateSelectImageAlternate", [&]() -> HOST_CosObj {
        HOST_CosObj image{static_cast<std::uint32_t>(objA), static_cast<std::uint32_t>(objB)};
        auto* statusWord = reinterpret_cast<std::uint16_t*>(status);
        if (!gExvePlugin)
        {
            if (statusWord)
                *statusWord = 0;
            return image;
        }
        return gExvePlugin->SelectImageAlternate(image, static_cast<std::uint16_t>(flag), statusWord);
    });
}

namespace
{
// Cos calls 2 (the kind), 24 and 21 (the key /Subtype of a stream) and 19 (a name's atom).
bool IsImageXObject(HOST_CosObj object)
{
    if (PDFL_CosCall2(object) != HOST_kCosStream)
        return false;
    HOST_Atom subtype = PDFL_CorCall5("Subtype");
    if (!PDFL_CosCall24(object, subtype))
        return false;
    HOST_CosObj value = PDFL_CosCall21(object, subtype);
    return PDFL_CosCall2(value) == HOST_kCosName && PDFL_CosCall19(value) == PDFL_CorCall5("Image");
}
}  // namespace

HOST_CosObj EXVE_Plugin::SelectImageAlternate(HOST_CosObj image, std::uint16_t flag, std::uint16_t* status)
{
    if (status)
        *status = 0;
    if (flag != 0 || !m_UseViewAlternates)
        return image;
    // Cos call 24 asks whether the dictionary knows the key; Cos call 21 reads it.
    HOST_Atom key = PDFL_CorCall5("VAXO_CompositeOnlyViewAlternate");
    if (!PDFL_CosCall24(image, key))
    {
        key = PDFL_CorCall5("VAXO_ViewAlternate");
        if (!PDFL_CosCall24(image, key))
            return image;
    }
    // Only an image XObject stands in for the image; a number, a name, a
    // dictionary or another kind of stream under the key draws the image itself.
    HOST_CosObj alternate = PDFL_CosCall21(image, key);
    return IsImageXObject(alternate) ? alternate : image;
}

void EXVE_Plugin::ToggleUseViewAlternates()
{
    m_UseViewAlternates = !m_UseViewAlternates;
    HOST_Word document = XCHG_AVCall12();
    if (!document)
        return;
    HOST_Word pageView = XCHG_AVCall49(document);
    if (!pageView)
        return;
    // Viewer call 109 gives the page shown; document call 136 has it redrawn.
    if (auto page = reinterpret_cast<HOST_PDPage>(XCHG_AVCall109(pageView)))
        PDFL_PDCall136(page);
}
