// The screening properties editor with the plug-in's own handlers on a real
// page: the screening mode makes, subscribes and feeds the editor, which is
// then driven through the headless dialog manager. What it applies is read
// back from the page saved through the host (qpdf checks the file) and from
// the page reopened in a new screening mode (the plug-in reads the screens
// from their marks).

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Callback.h"
#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"
#include "TINF/TINF_ResultKeys.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GLIB/GLIB_New.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelect.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "adm/ADM_ListEntries.h"
#include "testsupport/VX_Tools.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <map>

namespace
{
using Dialog = TTSL_PropertiesDialog;

// Two screen systems of the file's table order: "Alpha 150" (0) on the
// curve "Press" (1), "Beta 200" (1) on "Linear" (0); both of the family
// "Round", whose template lists the process colorants.
const char* const kScreenFile =
    "<?xml version='1.0'?><ScreenSystems>"
    "<Calibrations><Calibration name='Linear'/><Calibration name='Press'/></Calibrations>"
    "<ScreenTemplates><ScreenTemplate name='Round'><Pattern name='Cyan' angle='15'/>"
    "<Pattern name='Magenta' angle='75'/><Pattern name='Yellow' angle='0'/><Pattern name='Black' angle='45'/>"
    "</ScreenTemplate></ScreenTemplates>"
    "<ScreenSystem displayName='Alpha 150' description='a' name='Round' screenType='0' screenName='A150' "
    "frequency='150' resolutionX='2400' resolutionY='2400' calibration='Press' overwriteCalibration='1' "
    "reassignAngles='1'><Colorant name='Cyan' mappedName='Cyan' angle='15'/>"
    "<Colorant name='Magenta' mappedName='Magenta' angle='75'/><Colorant name='Yellow' mappedName='Yellow' angle='0'/>"
    "<Colorant name='Black' mappedName='Black' angle='45'/><Colorant name='Default' mappedName='Black' angle='45'/>"
    "<MinDotSize shadow='1' highlight='2' silkpoint='3'/><DotShape name='Round' ostravelName='Round'/>"
    "</ScreenSystem>"
    "<ScreenSystem displayName='Beta 200' description='b' name='Round' screenType='0' screenName='B200' "
    "frequency='200' resolutionX='2400' resolutionY='2400' calibration='Linear' overwriteCalibration='1' "
    "reassignAngles='1'><Colorant name='Cyan' mappedName='Cyan' angle='15'/>"
    "<Colorant name='Magenta' mappedName='Magenta' angle='75'/><Colorant name='Yellow' mappedName='Yellow' angle='0'/>"
    "<Colorant name='Black' mappedName='Black' angle='45'/><Colorant name='Default' mappedName='Black' angle='45'/>"
    "<MinDotSize shadow='1' highlight='2' silkpoint='3'/><DotShape name='Round' ostravelName='Round'/>"
    "</ScreenSystem></ScreenSystems>";
constexpr std::int32_t kAlpha = 0, kBeta = 1;
constexpr std::int32_t kLinear = 0, kPress = 1;
constexpr std::int32_t kWillSave = 56;

// The template position each colorant takes on the "Round" systems: the
// process colorants their own, the spot the Default entry's (Black).
const std::map<std::string, std::int32_t> kRoundPositions{
    {"Cyan", 0}, {"Magenta", 1}, {"Yellow", 2}, {"Black", 3}, {"Gold", 3}};

// Two cyan squares, a magenta one, one in the spot colour "Gold", a CMYK
// image and a black text.
const char* const kContent = "1 0 0 0 k 10 10 80 80 re f 1 0 0 0 k 110 10 80 80 re f "
                             "0 1 0 0 k 210 10 80 80 re f /CS0 cs 1 scn 310 10 80 80 re f "
                             "q 80 0 0 80 10 200 cm /Im0 Do Q "
                             "BT /F0 24 Tf 0 0 0 1 k 10 400 Td (Screens) Tj ET";

// Records the editor's messages behind the mode's own subscriptions.
class Recorder : public GLIB_MessageTarget
{
public:
    template <class Msg>
    void On(const Msg&)
    {
        received.push_back(typeid(Msg).name());
    }
    std::vector<std::string> received;
};

// What one object of the page carries.
struct Object
{
    std::int32_t id;
    std::int32_t kind;
    TPDF_TintList tints;
    TPDF_PageScreenInfo screens;
};

class TTSL_ScreeningEditorPageTest : public ::testing::Test
{
protected:
    void Start(std::uint16_t major = 5)
    {
        LoadPlugin(major);
        if (HasFatalFailure())
            return;
        Open(WritePage());
        StartMode();
        MakeEditor();
    }
    // The plug-in started with the screen file beside it.
    void LoadPlugin(std::uint16_t major = 5)
    {
        TRPR_ResetFileChangeCheck();
        host = std::make_unique<TRPR_TestHost>(major);
        std::ofstream(host->PathIn("Tessela.sif")) << kScreenFile;
        host->WritePrefs("TrapperPrefs", "<< >>");
        ASSERT_TRUE(host->Load());
        host->loader.StartupFinished();
        plugin = host->plugin.get();
    }
    void TearDown() override
    {
        forwarder.reset();
        editor = nullptr;
        host.reset();
        TRPR_ResetFileChangeCheck();
    }

    std::string WritePage()
    {
        std::vector<std::string> bodies{
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
            VX_PdfStream("", kContent),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << "
            "/ColorSpace << /CS0 5 0 R >> /XObject << /Im0 6 0 R >> /Font << /F0 7 0 R >> >> >>",
            "[/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.9 0.1] "
            "/N 1 >>]",
            VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceCMYK "
                         "/BitsPerComponent 8",
                         std::string("\xff\x00\x00\x00\x00\xff\x00\x00", 8)),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
        const std::string path = host->PathIn("page.pdf");
        std::ofstream(path, std::ios::binary) << VX_MakePdf(bodies);
        return path;
    }
    void Open(const std::string& path)
    {
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        host->document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        host->Viewer().SetFrontDocument(host->document);
    }
    void StartMode()
    {
        host->Viewer().SetActiveTool(plugin->TesselaTool().GetRecord(), true);
        ASSERT_TRUE(plugin->IsScreeningMode());
        ASSERT_TRUE(plugin->IsToolModeRunning());
    }
    // The editor the screening mode made, with the plug-in's handlers on its
    // messages and the page it is bound to.
    void MakeEditor()
    {
        editor = plugin->GetScreeningDialog();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->GetDialogRef(), nullptr);
        EXPECT_EQ(ADM_FindDialog(Dialog::kResourceID), editor->GetDialogRef());
        forwarder = std::make_unique<Recorder>();
        Subscribe<TTSL_ApplyPropertiesMsg>();
        Subscribe<TTSL_RevertPropertiesMsg>();
        Subscribe<TTSL_ApplyPageScreenMsg>();
        Subscribe<TTSL_PropertiesEditorCloseMsg>();
        Subscribe<TSHR_PropertiesEditorHighlightGrpMsg>();
    }
    template <class Msg>
    void Subscribe()
    {
        editor->AddCallback(GLIB_NEW GLIB_Callback<Recorder, Msg>(forwarder.get(), &Recorder::On<Msg>));
    }

    ADMDialogRef Ref() const { return editor->GetDialogRef(); }
    void Choose(std::int32_t item, std::int32_t entry)
    {
        ADMW_SelectListEntry(Ref(), item, entry);
        ADM_SendNotification(Ref(), ADM_DialogGetItem(Ref(), item), kADMUserChangedNotifier);
    }
    void Press(std::int32_t item) { ADM_SendNotification(Ref(), ADM_DialogGetItem(Ref(), item), kADMUserChangedNotifier); }
    void Select(std::int32_t query, const TSIF_ObjectSpec& spec)
    {
        plugin->ForwardWindowMessage(TTSL_ContextMenuSelectMsg(query, 0, spec));
    }
    void SelectKind(std::int32_t kind)
    {
        TSIF_ObjectSpec spec;
        spec.SetKind(kind);
        Select(1, spec);
    }

    std::size_t ColorantIndex(const std::string& name) const
    {
        const auto& names = plugin->GetColorantNames();
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    bool IsCyan(const TPDF_TintList& tints) const
    {
        const std::size_t cyan = ColorantIndex("Cyan");
        return cyan < tints.size() && tints[cyan].m_Tint == 1.0;
    }
    // The assignment of the "Round" systems in the page's colorant order.
    std::vector<std::int32_t> RoundAssignment() const
    {
        std::vector<std::int32_t> assignment;
        for (const std::string& name : plugin->GetColorantNames())
            assignment.push_back(kRoundPositions.at(name));
        return assignment;
    }
    // The editor's group of the cyan squares.
    std::uint32_t CyanGroup() const
    {
        const TPDF_SelectionList list = editor->GetSelection();
        for (std::uint32_t g = 0; g < list.GetNumGroups(); ++g)
        {
            const TSIF_ObjectSpec spec = list.GetGroupObjectSpec(g);
            if (spec.GetKind() == 0 && IsCyan(spec.GetColorants()))
                return g;
        }
        ADD_FAILURE() << "no group of the cyan squares";
        return 0;
    }

    // Every object of the page the plug-in is bound to, by kind.
    std::vector<Object> Objects() const
    {
        // The plug-in analyses the page on the first selection: "Deselect all".
        if (!plugin->GetDisplayList().HasEngine())
            plugin->ForwardWindowMessage(TTSL_ContextMenuSelectMsg(5, 0, TSIF_ObjectSpec()));
        EXPECT_TRUE(plugin->GetDisplayList().HasEngine());
        std::vector<Object> objects;
        // The page's search knows the kinds up to gradients.
        for (std::int32_t kind = 0; kind < 4; ++kind)
        {
            TSIF_ObjectSpec query;
            query.SetKind(kind);
            TENG_DisplayList::IDList ids;
            plugin->GetDisplayList().FindByProperties(query, ids);
            for (std::int32_t id : ids)
            {
                TSIF_ObjectSpec spec;
                plugin->GetDisplayList().GetObjectProperties(id, spec);
                objects.push_back({id, spec.GetKind(), spec.GetColorants(), spec.GetScreens()});
            }
        }
        return objects;
    }
    std::vector<std::int32_t> CyanSquares() const
    {
        std::vector<std::int32_t> ids;
        for (const Object& object : Objects())
            if (object.kind == 0 && IsCyan(object.tints))
                ids.push_back(object.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The front document saved through the host; qpdf's check of it must pass.
    std::string Save()
    {
        const std::string file = host->PathIn("saved-" + std::to_string(++saves) + ".pdf");
        // The host's notice that the document is about to be saved (PDDocWillSaveEx).
        EXPECT_EQ(HOST_SendNotification(kWillSave, reinterpret_cast<HOST_Word>(host->document), HOST_Word(0)), 0);
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0);
        PDFL_PDCall297(host->document, &record);
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        std::string out;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + file + "' 2>&1", &out), 0) << out;
        return file;
    }
    // The page's content stream as qpdf writes it uncompressed.
    static std::string PageContent(const std::string& file)
    {
        std::string out;
        if (VX_RunTool("qpdf --qdf --object-streams=disable '" + file + "' - 2>&1", &out) != 0)
            return "qpdf failed: " + out;
        const std::size_t contents = out.find("%% Contents for page 1");
        const std::size_t begin = out.find("stream\n", contents);
        const std::size_t end = out.find("endstream", begin);
        if (contents == std::string::npos || begin == std::string::npos || end == std::string::npos)
            return "no content stream in: " + out;
        return out.substr(begin, end - begin);
    }
    // The saved file opened in a new screening mode, which reads its screens.
    void Reopen(const std::string& file)
    {
        plugin->EndToolMode(false);
        editor = nullptr;
        host->CloseDocument();
        Open(file);
        StartMode();
        MakeEditor();
    }

    std::unique_ptr<TRPR_TestHost> host;
    TRPR_Plugin* plugin = nullptr;
    Dialog* editor = nullptr;
    std::unique_ptr<Recorder> forwarder;
    int saves = 0;
};

TEST_F(TTSL_ScreeningEditorPageTest, ApplyingAScreenToThePathGroupChangesOnlyItsObjects)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Start();
    // The plug-in fed the editor the page: its colorants and its screening.
    EXPECT_EQ(editor->GetAppliedPageScreen().GetScreenID(), -2);
    const std::vector<Object> before = Objects();
    ASSERT_EQ(before.size(), 6u);

    SelectKind(0);
    // The analysed page, its objects tagged: what undo has to give back.
    const std::string original = PageContent(Save());
    const TPDF_SelectionList selected = editor->GetSelection();
    EXPECT_EQ(selected.GetNumObjects(), 4);
    EXPECT_EQ(selected.GetNumGroups(), 3u);  // cyan, magenta, gold
    const std::uint32_t cyan = CyanGroup();
    editor->SetSelection(selected, false, static_cast<std::int32_t>(cyan));
    Choose(Dialog::kScreenItem, kAlpha + 1);
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(Ref(), Dialog::kGroupListItem));
    ASSERT_TRUE(ADM_EntryIsMarked(ADM_ListIndexEntry(list, static_cast<std::int32_t>(cyan))));

    Press(Dialog::kApplyItem);
    // The plug-in's fresh selection arrived before the send returned: the
    // list was rebuilt (no mark) and holds the applied screening.
    EXPECT_FALSE(ADM_EntryIsMarked(ADM_ListIndexEntry(list, static_cast<std::int32_t>(CyanGroup()))));
    EXPECT_FALSE(editor->HasChanges());
    EXPECT_EQ(editor->GetSelection().GetGroupObjectSpec(CyanGroup()).GetScreens(),
              TPDF_PageScreenInfo(kAlpha, kPress, RoundAssignment()));

    // The context menu over one cyan square: its "same screen" item finds
    // exactly the two cyan squares.
    TSIF_ObjectSpec square;
    plugin->GetDisplayList().GetObjectProperties(CyanSquares().front(), square);
    ASSERT_EQ(square.GetScreenID(), kAlpha);
    TTSL_ContextMenuSelect menu(3400, std::bitset<8>("00000111"), TPDF_PageScreenInfo(), {-2, kAlpha}, {-2, kPress},
                                {square}, {}, 0);
    // The square's submenu: select object, same kind, same colour, same screen.
    WIN_ScriptPopupMenu({0, 3});
    const auto item = menu.Track(WIN_CreateWindow(nullptr), 5, 5, 0);
    const auto* sameScreen = dynamic_cast<const TTSL_ContextMenuSelectMsg*>(item.get());
    ASSERT_NE(sameScreen, nullptr);
    EXPECT_EQ(sameScreen->Describe(), "TTSL_ContextMenuSelectMsg type 0 action 3");
    plugin->ForwardWindowMessage(*sameScreen);
    const TPDF_ObjectIDList chosen = plugin->GetSelection().GetObjectIDs(true);
    EXPECT_EQ(*chosen, CyanSquares());
    EXPECT_EQ(chosen->size(), 2u);

    // Undo gives the page its content back, byte for byte.
    const std::string file = Save();
    EXPECT_NE(PageContent(file), original);
    plugin->ForwardWindowMessage(TRPR_UndoRedoOperationMsg(true));
    EXPECT_EQ(PageContent(Save()), original);
    plugin->ForwardWindowMessage(TRPR_UndoRedoOperationMsg(false));

    // Reopened, the cyan squares carry the chosen screen, curve and
    // assignment; everything else keeps what it had.
    Reopen(Save());
    const std::vector<Object> after = Objects();
    ASSERT_EQ(after.size(), before.size());
    int screened = 0;
    for (const Object& object : after)
    {
        if (object.kind == 0 && IsCyan(object.tints))
        {
            ++screened;
            EXPECT_EQ(object.screens, TPDF_PageScreenInfo(kAlpha, kPress, RoundAssignment())) << object.id;
            continue;
        }
        const auto old = std::find_if(before.begin(), before.end(), [&](const Object& b) {
            return b.kind == object.kind && b.tints == object.tints;
        });
        ASSERT_NE(old, before.end()) << object.id;
        EXPECT_EQ(object.screens, old->screens) << object.id;
    }
    EXPECT_EQ(screened, 2);
    EXPECT_TRUE(host->AlertTexts().empty());
}

TEST_F(TTSL_ScreeningEditorPageTest, AnAppliedScreenReachesThePageWhenTheModeEndsOrIsLeftForAnother)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    struct Case
    {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"the mode's end", [this] { plugin->EndToolMode(false); }},
        {"a switch to the trap editor",
         [this] { host->Viewer().SetActiveTool(plugin->TrapEditorTool().GetRecord(), true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        SelectKind(0);
        editor->SetSelection(editor->GetSelection(), false, static_cast<std::int32_t>(CyanGroup()));
        Choose(Dialog::kScreenItem, kAlpha + 1);
        Press(Dialog::kApplyItem);
        forwarder.reset();
        editor = nullptr;
        c.leave();
        EXPECT_FALSE(plugin->IsScreeningMode());
        // Saved outside the screening mode, which commits nothing itself.
        Reopen(Save());
        int screened = 0;
        for (const Object& object : Objects())
            if (object.kind == 0 && IsCyan(object.tints))
            {
                ++screened;
                EXPECT_EQ(object.screens, TPDF_PageScreenInfo(kAlpha, kPress, RoundAssignment())) << object.id;
            }
        EXPECT_EQ(screened, 2);
        EXPECT_TRUE(host->AlertTexts().empty());
        TearDown();
    }
}

TEST_F(TTSL_ScreeningEditorPageTest, RevertRestoresTheGroupWithoutTouchingThePage)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Start();
    SelectKind(0);
    const std::string original = PageContent(Save());
    const std::uint32_t cyan = CyanGroup();
    editor->SetSelection(editor->GetSelection(), false, static_cast<std::int32_t>(cyan));
    const TPDF_PageScreenInfo shown = editor->GetSelection().GetGroupObjectSpec(cyan).GetScreens();
    Choose(Dialog::kScreenItem, kBeta + 1);
    ASSERT_TRUE(editor->HasChanges());
    Press(Dialog::kRevertItem);
    EXPECT_FALSE(editor->HasChanges());
    EXPECT_EQ(editor->GetSelection().GetSelectedGroup(), cyan);
    EXPECT_EQ(editor->GetSelection().GetGroupObjectSpec(cyan).GetScreens(), shown);
    EXPECT_EQ(PageContent(Save()), original);
}

TEST_F(TTSL_ScreeningEditorPageTest, ApplyToAllScreensEveryGroupOfThePage)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Start();
    // A box over the whole page selects everything; the plug-in hands the selection to the editor.
    TRPR_SelectByPositionMsg box;
    box.pointSelection = false;
    box.region = GRPH_Rect(0, 0, 612, 792);
    box.selectionDistance = 3;
    plugin->ForwardWindowMessage(box);
    const TPDF_SelectionList selected = editor->GetSelection();
    ASSERT_EQ(selected.GetNumObjects(), 6);
    ASSERT_EQ(selected.GetNumGroups(), 5u);  // two cyan squares share one

    editor->SetSelection(selected, false, static_cast<std::int32_t>(CyanGroup()));
    Choose(Dialog::kScreenItem, kBeta + 1);
    Press(Dialog::kApplyToAllItem);
    Reopen(Save());
    const std::vector<Object> objects = Objects();
    EXPECT_EQ(objects.size(), 6u);
    for (const Object& object : objects)
        EXPECT_EQ(object.screens, TPDF_PageScreenInfo(kBeta, kLinear, RoundAssignment()))
            << object.id << " kind " << object.kind;
}

TEST_F(TTSL_ScreeningEditorPageTest, ThePageScreenAppliedWithoutGroupsLandsInThePagesScreenRecord)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Start();
    ASSERT_EQ(editor->GetSelection().GetNumGroups(), 0u);
    Choose(Dialog::kScreenItem, kBeta + 1);
    EXPECT_EQ(editor->GetEditedPageScreen(), TPDF_PageScreenInfo(kBeta, kLinear, RoundAssignment()));
    Press(Dialog::kApplyItem);
    EXPECT_EQ(plugin->GetDisplayList().GetPageScreenInfo(), TPDF_PageScreenInfo(kBeta, kLinear, RoundAssignment()));
    Reopen(Save());
    EXPECT_EQ(plugin->GetDisplayList().GetPageScreenInfo(), TPDF_PageScreenInfo(kBeta, kLinear, RoundAssignment()));
    EXPECT_EQ(editor->GetAppliedPageScreen(), TPDF_PageScreenInfo(kBeta, kLinear, RoundAssignment()));
}

TEST_F(TTSL_ScreeningEditorPageTest, HoldingAGroupHighlightsItOnThePageUntilReleased)
{
    Start();
    SelectKind(0);
    ASSERT_EQ(editor->GetSelection().GetNumGroups(), 3u);
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(Ref(), Dialog::kGroupListItem));
    forwarder->received.clear();
    ADM_TrackListEntry(list, 2, kADMButtonDownAction);
    ADM_ElapseTimers(500);
    // The plug-in shows the held group alone: it is the selection's current group.
    EXPECT_EQ(plugin->GetSelection().GetSelectedGroup(), 2u);
    ADM_TrackListEntry(list, 2, kADMButtonUpAction);
    const std::string highlight = typeid(TSHR_PropertiesEditorHighlightGrpMsg).name();
    EXPECT_EQ(forwarder->received, (std::vector<std::string>{highlight, highlight}));
    EXPECT_TRUE(host->AlertTexts().empty());
}

TEST_F(TTSL_ScreeningEditorPageTest, ClosingTheEditorEndsTheModeAndItsWindowGoesOrHidesByHostVersion)
{
    for (std::uint16_t major : {5, 7})
    {
        SCOPED_TRACE(major);
        Start(major);
        SelectKind(0);
        ADM_OperatorMoveDialog(Ref(), ADM_Rect{40, 30, 440, 530}, true);
        ADM_SendNotification(Ref(), nullptr, "ADM Close Hit Notifier");
        EXPECT_FALSE(plugin->IsToolModeRunning());
        EXPECT_FALSE(plugin->IsScreeningMode());
        // Its placement went into the screening store.
        const GLOB_Object props = plugin->TesselaPrefs().Get("Props");
        ASSERT_FALSE(props.IsEmpty());
        EXPECT_EQ(props.GetInteger("PosX", -1), 40);
        EXPECT_EQ(props.GetInteger("PosY", -1), 30);
        EXPECT_TRUE(plugin->TrapperPrefs().Get("Props").IsEmpty());
        if (major == 5)
        {
            EXPECT_EQ(plugin->GetScreeningDialog(), nullptr);
            EXPECT_EQ(ADM_FindDialog(Dialog::kResourceID), nullptr);
            EXPECT_EQ(TSHR_PropertiesDialog::GetCurrent(), nullptr);
        }
        else
        {
            ASSERT_EQ(plugin->GetScreeningDialog(), editor);
            EXPECT_FALSE(ADM_DialogIsVisible(Ref()));
        }
        forwarder.reset();
        editor = nullptr;
        TearDown();
    }
}

TEST_F(TTSL_ScreeningEditorPageTest, TheNextScreeningModeReopensTheEditorWhereItWasLeft)
{
    Start();
    ADM_DialogShow(Ref(), true);
    ADM_OperatorMoveDialog(Ref(), ADM_Rect{60, 70, 460, 570}, true);
    plugin->EndToolMode(false);
    ASSERT_EQ(plugin->GetScreeningDialog(), nullptr);
    // A trapper mode has its own editor, not the screening one.
    host->Viewer().SetActiveTool(plugin->TrapEditorTool().GetRecord(), true);
    EXPECT_EQ(plugin->GetScreeningDialog(), nullptr);
    EXPECT_NE(plugin->GetPropertiesDialog(), nullptr);
    plugin->EndToolMode(false);
    StartMode();
    MakeEditor();
    EXPECT_EQ(editor->GetBoundsRect().left, 60);
    EXPECT_EQ(editor->GetBoundsRect().top, 70);
}
}  // namespace

TEST_F(TTSL_ScreeningEditorPageTest, SkippedBitmapsAreNotToldWhileScreening)
{
    Start();
    const std::size_t boxes = WIN_MessageBoxes().size();
    TINF_OperationList operations{
        GNRC_Operation(new TRPR_CountingOp(L"Scanning", TINF_KeyNumSkippedBitmaps, 3, true))};
    EXPECT_EQ(plugin->RecordOperationResults(operations, false), -1);
    EXPECT_EQ(WIN_MessageBoxes().size(), boxes);
}

namespace
{
std::uint32_t gScanClock = 0;
// Each reading of the clock is a second later: the progress dialog shows.
std::uint32_t ScanClock() { return gScanClock += 1000; }
}  // namespace

TEST_F(TTSL_ScreeningEditorPageTest, ACancelledScanIsToldAndEndsTheMode)
{
    LoadPlugin();
    ASSERT_FALSE(HasFatalFailure());
    Open(WritePage());
    // The operator presses the progress dialog's Cancel at the first chance the scan gives.
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&ScanClock);
    WIN_ScriptPump([this] {
        WIN_ScriptPump(nullptr);
        ADM_ClickItem(ADM_DialogGetItem(plugin->GetProgressDialog().GetDialogRef(),
                                        TRPR_ProgressMonitorDialog::kCancelItem));
    });
    const std::size_t boxes = WIN_MessageBoxes().size();
    host->Viewer().SetActiveTool(plugin->TesselaTool().GetRecord(), true);
    GLOB_SetProcessClock(previous);
    WIN_ScriptPump(nullptr);
    std::vector<std::string> shown;
    for (std::size_t i = boxes; i < WIN_MessageBoxes().size(); ++i)
        shown.push_back(WIN_MessageBoxes()[i].text);
    EXPECT_EQ(shown, std::vector<std::string>{"Scanning the page for screens was cancelled."});
    EXPECT_FALSE(plugin->IsToolModeRunning());
}
