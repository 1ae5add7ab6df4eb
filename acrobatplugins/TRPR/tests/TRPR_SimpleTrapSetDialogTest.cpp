// The simple trap set dialog run modally through the headless dialog manager:
// status texts, the threshold slider over the map, the trap size fields, the
// shared buttons (process plan, load, save, options, OK/Cancel/switch), the
// trap-set files written and read back, placement keys and the threshold map
// read from preferences.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TRPR/dialogs/TRPR_SimpleTrapSetDialog.h"
#include "TRPR/dialogs/TRPR_TrapSetDefs.h"
#include "TRPR_TrapSetTestSupport.h"
#include "testsupport/VX_LogCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
using Dialog = TRPR_SimpleTrapSetDialog;

class TRPR_SimpleTrapSetDialogTest : public ::testing::Test
{
protected:
    TRPR_TrapSetTestHost host;
    TPDF_TrappingInfo page = TRPR_TestInfo();
    Dialog dialog{"TrapSet"};
    std::int32_t x = 0, y = 0;
    std::int32_t status = TRPR_kTrapSetDefault;
    std::string name;

    void SetUp() override
    {
        page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr)));
        TRPR_ModalTrapSetDialog::SetTrapSetFolder(GFIL_FileSpec(host.PathIn("TrapParams")));
    }

    // Runs the dialog with the operator's actions; the result.
    std::int32_t Run(std::function<void(ADMDialogRef)> operatorActions, bool commonBorders = false)
    {
        ADM_GetModel().PushModalScript(std::move(operatorActions));
        return dialog.Run(page, x, y, "Trap Page", "Delete existing traps", commonBorders, status, name);
    }
    TPDF_TrappingParameters Working() const { return dialog.GetTrappingInfo().GetTrapParams(); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : WIN_MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST(TRPR_TrapSetDefsTest, StatusAndPanelTextsComeFromTheStringTable)
{
    TRPR_TrapSetTestHost host;
    VX_LogCapture log;
    EXPECT_EQ(TRPR_TrapSetStatusText(TRPR_kTrapSetDefault, ""), "Default");
    EXPECT_EQ(TRPR_TrapSetStatusText(TRPR_kTrapSetProcessPlan, ""), "From process plan");
    EXPECT_EQ(TRPR_TrapSetStatusText(TRPR_kTrapSetFromPDF, ""), "From PDF file");
    EXPECT_EQ(TRPR_TrapSetStatusText(TRPR_kTrapSetNamed, "tight.par"), "Trap set 'tight.par'");
    EXPECT_EQ(TRPR_TrapSetStatusText(TRPR_kTrapSetModified, ""), "Modified/unsaved");
    const char* panels[] = {"General", "Geometry", "Black", "Small Text", "Images", "Inks", "Thin Lines"};
    for (std::int32_t p = 0; p < TRPR_kPanelCount; ++p)
        EXPECT_EQ(TRPR_AdvTrapSetPanelText(p), panels[p]);
    ASSERT_EQ(log.Size(), 0u);
    EXPECT_EQ(TRPR_TrapSetStatusText(5, ""), "");
    EXPECT_EQ(TRPR_AdvTrapSetPanelText(-1), "");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Unexpected trap set status: 5",
                                                     "Unexpected advanced trap set panel: -1"}));
}

TEST_F(TRPR_SimpleTrapSetDialogTest, DefaultParametersOpenAtThresholdFiveAndTheButtonsEndTheDialog)
{
    std::int32_t result = Run([](ADMDialogRef d) {
        EXPECT_EQ(d->title, u"Trap Page");
        EXPECT_EQ(TRPR_Text(d, Dialog::kOKItem), "Trap Page");
        EXPECT_EQ(TRPR_Text(d, Dialog::kDeleteTrapsItem), "Delete existing traps");
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Default");
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kCommonBordersItem)));
        EXPECT_FALSE(TRPR_Enabled(d, Dialog::kProcessPlanItem));
        EXPECT_EQ(TRPR_Value(d, Dialog::kSliderItem), 5.0f);
        EXPECT_EQ(TRPR_Value(d, Dialog::kPositionItem), 5.0f);
        EXPECT_TRUE(TRPR_Checked(d, Dialog::kThresholdBox));
        EXPECT_FALSE(TRPR_Enabled(d, Dialog::kThresholdBox));
        EXPECT_TRUE(TRPR_Enabled(d, Dialog::kSliderItem));
        EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kWidthItem), 0.25f);
        EXPECT_EQ(d->defaultItemID, Dialog::kOKItem);
        EXPECT_EQ(d->cancelItemID, Dialog::kCancelItem);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(result, Dialog::kResultOK);
    EXPECT_EQ(Run([](ADMDialogRef d) { TRPR_Click(d, Dialog::kCancelItem); }), Dialog::kResultCancel);
    EXPECT_EQ(Run([](ADMDialogRef d) { TRPR_Click(d, Dialog::kSwitchItem); }), Dialog::kResultSwitch);
    EXPECT_EQ(Run([](ADMDialogRef) {}), Dialog::kResultCancel);  // the window closed
}

TEST_F(TRPR_SimpleTrapSetDialogTest, SliderPositionOneSetsDensityAndEveryInksStepLimit)
{
    Run([](ADMDialogRef d) {
        ADM_ItemSetIntValue(TRPR_Item(d, Dialog::kSliderItem), 1);
        ADM_SendNotification(d, TRPR_Item(d, Dialog::kSliderItem), kADMUserChangedNotifier);
        EXPECT_EQ(TRPR_Value(d, Dialog::kPositionItem), 1.0f);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(status, TRPR_kTrapSetModified);
    const TPDF_TrappingParameters set = Working();
    EXPECT_DOUBLE_EQ(set.GetCommonDensityLimit(), 9.0);
    for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_NEAR(set.GetColorantZoneDetails(ink).GetStepLimit(), 0.05, 1e-12) << ink;
    EXPECT_NEAR(set.GetDefaultStepLimit(), 0.05, 1e-12);
    // The page's own set is untouched.
    EXPECT_DOUBLE_EQ(page.GetTrapParams().GetCommonDensityLimit(), 0.5);
}

TEST_F(TRPR_SimpleTrapSetDialogTest, OneInkOffTheMapTurnsThresholdModeOffUntilTheBoxIsTicked)
{
    TPDF_TrappingParameters set = page.GetTrapParams();
    set.SetColorantZoneDetails("Magenta", TPDF_ColorantZoneDetail(0.3, 1.0));
    Run([](ADMDialogRef d) {
        EXPECT_FALSE(TRPR_Checked(d, Dialog::kThresholdBox));
        EXPECT_TRUE(TRPR_Enabled(d, Dialog::kThresholdBox));
        for (std::int32_t item : {1856, 1857, 1858, 1859, 1860})
            EXPECT_FALSE(TRPR_Enabled(d, item)) << item;
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Default");
        // Ticking applies the slider's position (the last one applied, 5).
        TRPR_Click(d, Dialog::kThresholdBox);
        EXPECT_TRUE(TRPR_Checked(d, Dialog::kThresholdBox));
        EXPECT_FALSE(TRPR_Enabled(d, Dialog::kThresholdBox));
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_NEAR(Working().GetColorantZoneDetails("Magenta").GetStepLimit(), 0.25, 1e-12);
}

TEST_F(TRPR_SimpleTrapSetDialogTest, WidthCarriesTheHeightAlongAndTinyChangesDoNotCount)
{
    Run([](ADMDialogRef d) {
        TRPR_Enter(d, Dialog::kWidthItem, 0.250004f);  // within 0.00001 of the stored 0.25
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Default");
        TRPR_Enter(d, Dialog::kHeightItem, 0.8f);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        TRPR_Enter(d, Dialog::kWidthItem, 1.5f);
        EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kHeightItem), 1.5f);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_DOUBLE_EQ(Working().GetTrapWidth(), 1.5);
    EXPECT_DOUBLE_EQ(Working().GetTrapHeight(), 1.5);
}

TEST_F(TRPR_SimpleTrapSetDialogTest, WidthFieldMirrorsTypingAndHandsAnOutOfBoundsValueToTheHeight)
{
    Run([](ADMDialogRef d) {
        ADMItemRef width = TRPR_Item(d, Dialog::kWidthItem);
        ADM_SendNotification(d, width, "ADM Text Selection Change Notification");
        ADM_ItemSetText(width, "0.7");
        ADM_SendNotification(d, width, "ADM Intermediate Changed Notifier");
        EXPECT_EQ(TRPR_Text(d, Dialog::kHeightItem), "0.7");
        ADM_ItemSetFloatValue(width, 15.0f);
        ADM_SendNotification(d, width, "ADM Number Out Of Bounds Notifier");
        EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kHeightItem), 15.0f);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_DOUBLE_EQ(Working().GetTrapHeight(), 15.0);
}

TEST_F(TRPR_SimpleTrapSetDialogTest, OptionsWriteAtOnceAndKeepAwayIsNeverCarriedIntoATrapRun)
{
    page.GetTrapParams().SetKeepAwayEnabled(true);
    page.GetTrapParams().SetRetrapCommonBoundaries(true);
    EXPECT_EQ(Run(
                  [](ADMDialogRef d) {
                      EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kCommonBordersItem)));
                      EXPECT_TRUE(TRPR_Checked(d, Dialog::kDeleteTrapsItem));
                      TRPR_Click(d, Dialog::kDeleteTrapsItem);
                      TRPR_Click(d, Dialog::kCommonBordersItem);
                      TRPR_Click(d, Dialog::kCancelItem);
                  },
                  true),
              Dialog::kResultCancel);
    EXPECT_FALSE(Working().GetRetrapCommonBoundaries());
    EXPECT_NE(Working().GetObjectRetrap(), page.GetTrapParams().GetObjectRetrap());
    EXPECT_FALSE(Working().GetKeepAwayEnabled());
    EXPECT_TRUE(page.GetTrapParams().GetKeepAwayEnabled());
}

TEST_F(TRPR_SimpleTrapSetDialogTest, ProcessPlanButtonTakesTheProcessPlanSet)
{
    TPDF_TrappingParameters plan(static_cast<const GLOB_Doc*>(nullptr));
    plan.SetTrapWidth(0.5);
    page.SetParameterSet(TPDF_Name_JTPParams, plan);
    Run([](ADMDialogRef d) {
        ASSERT_TRUE(TRPR_Enabled(d, Dialog::kProcessPlanItem));
        TRPR_Click(d, Dialog::kProcessPlanItem);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "From process plan");
        EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kWidthItem), 0.5f);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(status, TRPR_kTrapSetProcessPlan);
    EXPECT_DOUBLE_EQ(Working().GetTrapWidth(), 0.5);
}

TEST_F(TRPR_SimpleTrapSetDialogTest, SavedTrapSetIsAFileThatLoadsBackUnderItsName)
{
    page.GetTrapParams().SetTrapWidth(0.4);
    const std::string typed = host.PathIn("TrapParams") + "/tight";
    ADM_GetModel().PushFileDialogAnswer(typed);
    Run([](ADMDialogRef d) {
        TRPR_Click(d, Dialog::kSaveItem);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Trap set 'tight.par'");
        TRPR_Click(d, Dialog::kOKItem);
    });
    ASSERT_EQ(ADM_GetModel().fileDialogs.size(), 1u);
    const ADM_FileDialogRecord& shown = ADM_GetModel().fileDialogs[0];
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.title, "Save Trap Set");
    EXPECT_EQ(shown.filter, "Trap Set Files (*.par)");
    EXPECT_EQ(shown.pattern, "*.par");
    EXPECT_EQ(shown.folder, host.PathIn("TrapParams"));
    EXPECT_TRUE(std::filesystem::is_directory(host.PathIn("TrapParams")));  // made on the way
    std::ifstream in(typed + ".par", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 20), "%VaxoTrapParams-1.0\n");

    // Another page loads it: the width comes from the file, the status names it.
    page = TRPR_TestInfo();
    page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr)));
    status = TRPR_kTrapSetDefault;
    ADM_GetModel().PushFileDialogAnswer(typed + ".par");
    Run([](ADMDialogRef d) {
        TRPR_Click(d, Dialog::kLoadItem);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Trap set 'tight.par'");
        EXPECT_NEAR(TRPR_Value(d, Dialog::kWidthItem), 0.4f, 1e-4);  // 16.16 in the file
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_FALSE(ADM_GetModel().fileDialogs[1].save);
    EXPECT_EQ(ADM_GetModel().fileDialogs[1].title, "Load Trap Set");
    EXPECT_NEAR(Working().GetTrapWidth(), 0.4, 1e-5);
    EXPECT_EQ(status, TRPR_kTrapSetNamed);
    EXPECT_EQ(name, "tight.par");
}

TEST_F(TRPR_SimpleTrapSetDialogTest, TheFileDialogStartsInTheTrapSetFolderOnlyWhenItFitsWhole)
{
    // A folder under a plain file cannot be made: it is logged and the dialog opens anyway.
    std::ofstream(host.PathIn("plain")) << "x";
    // A made folder whose path takes the given bytes, in segments of up to 50.
    auto folderOf = [&](std::size_t bytes) {
        std::string path = host.PathIn("deep");
        while (path.size() + 1 < bytes)
        {
            path += '/';
            path.append(std::min<std::size_t>(50, bytes - path.size()), 'd');
        }
        path.append(bytes - path.size(), 'd');
        std::filesystem::create_directories(path);
        return path;
    };
    struct Case
    {
        std::string folder;
        std::string start;
        bool logged;
    };
    const std::string unmakeable = host.PathIn("plain") + "/TrapParams";
    const Case cases[] = {
        {unmakeable, unmakeable, true},
        {folderOf(299), folderOf(299), false},
        {folderOf(300), "", false},
        {folderOf(400), "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder.size());
        TRPR_ModalTrapSetDialog::SetTrapSetFolder(GFIL_FileSpec(c.folder));
        ADM_GetModel().fileDialogs.clear();
        VX_LogCapture log;
        Run([](ADMDialogRef d) {
            TRPR_Click(d, Dialog::kLoadItem);
            TRPR_Click(d, Dialog::kCancelItem);
        });
        ASSERT_EQ(ADM_GetModel().fileDialogs.size(), 1u);
        EXPECT_EQ(ADM_GetModel().fileDialogs[0].folder, c.start);
        bool error = false;
        for (const VX_LogLine& line : log.Lines())
            error = error || line.level == GLIB_LOG_ERROR;
        EXPECT_EQ(error, c.logged);
    }
}

TEST_F(TRPR_SimpleTrapSetDialogTest, UnreadableOrMissingTrapSetFilesAreRefusedAndChangeNothing)
{
    std::filesystem::create_directories(host.PathIn("TrapParams"));
    const std::string junk = host.PathIn("TrapParams/junk.par");
    std::ofstream(junk) << "%VaxoTrapParams-1.0\n1 0 obj << /Root [ broken\n";
    const std::string pdf = host.PathIn("TrapParams/page.par");
    std::ofstream(pdf) << "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    const std::string missing = host.PathIn("TrapParams/none.par");
    VX_LogCapture log;
    for (const std::string& path : {junk, pdf, missing})
    {
        const std::size_t shown = BoxTexts().size();
        ADM_GetModel().PushFileDialogAnswer(path);
        Run([](ADMDialogRef d) {
            TRPR_Enter(d, Dialog::kHeightItem, 0.8f);
            TRPR_Click(d, Dialog::kLoadItem);
            EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
            EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kHeightItem), 0.8f);
            TRPR_Click(d, Dialog::kOKItem);
        });
        ASSERT_EQ(BoxTexts().size(), shown + 1) << path;
        if (path != missing)
            EXPECT_EQ(BoxTexts().back(), "Failed to load trap set file '" + path + "'");
        else
            EXPECT_EQ(BoxTexts().back(), "The trap set file '" + path + "' does not exist");
        EXPECT_DOUBLE_EQ(Working().GetTrapHeight(), 0.8f) << path;
    }
    // The reader's reason goes to the log for the file it could not open.
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts()[0].rfind("Failed to load trap set file '" + junk + "' (Failed to open COS parameter file", 0),
              0u)
        << log.Texts()[0];
}

TEST(TRPR_TrapSetFileNameTest, ChosenPathsEndInOneParExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/t/tight", "/t/tight.par"},
        {"/t/tight.par", "/t/tight.par"},
        {"/t/tight..par", "/t/tight.par"},
        {"/t/a.party/set", "/t/a.party/set.par"},
        {"/t/x..par/set", "/t/x..par/set.par"},
    };
    for (const auto& [typed, fixed] : cases)
        EXPECT_EQ(TRPR_ModalTrapSetDialog::FixTrapSetExtension(typed), fixed) << typed;
}

TEST_F(TRPR_SimpleTrapSetDialogTest, HandedOverPositionPlacesTheDialogElseItStaysWhereItWasLeft)
{
    x = 120;
    y = 80;
    Run([](ADMDialogRef d) { EXPECT_EQ(d->bounds.left, 120); EXPECT_EQ(d->bounds.top, 80); });
    x = y = 0;
    Run([](ADMDialogRef d) {
        EXPECT_EQ(d->bounds.left, 0);  // fresh bounds: where the dialog manager put it
        ADM_OperatorMoveDialog(d, {300, 200, 300 + d->bounds.Width(), 200 + d->bounds.Height()}, true);
    });
    Run([](ADMDialogRef d) { EXPECT_EQ(d->bounds.left, 300); EXPECT_EQ(d->bounds.top, 200); });
}

TEST_F(TRPR_SimpleTrapSetDialogTest, SettingsKeepTheFolderAndTheMapAndRefuseABadFolder)
{
    GLOB_Object dict = GLOB_MakeDict();
    TRPR_ThresholdMap seven(std::vector<TRPR_ThresholdMap::Entry>(7, {0.5, 0.25}));
    dialog.SetThresholdMap(seven);
    dialog.WritePlacement(dict);
    EXPECT_EQ(dict.GetString("TrapSetDir", ""), host.PathIn("TrapParams"));
    EXPECT_EQ(dict.Get("Thresholds").GetImpl()->ArrayLength(dict.Get("Thresholds")), 7);

    Dialog other("TrapSet");
    TRPR_ModalTrapSetDialog::SetTrapSetFolder(GFIL_FileSpec(host.PathIn("elsewhere")));
    other.ReadPlacement(dict);
    EXPECT_EQ(other.GetThresholdMap().GetCount(), 7);
    EXPECT_EQ(GFIL_FileSpecToPath(TRPR_ModalTrapSetDialog::GetTrapSetFolder()),
              std::filesystem::path(host.PathIn("TrapParams")).wstring());

    VX_LogCapture log;
    dict.PutInteger("TrapSetDir", 5);
    other.ReadPlacement(dict);
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().back(), "Invalid trap set directory preference: ; using default trap set directory: " +
                                      host.PathIn("TrapParams"));
    EXPECT_EQ(GFIL_FileSpecToPath(TRPR_ModalTrapSetDialog::GetTrapSetFolder()),
              std::filesystem::path(host.PathIn("TrapParams")).wstring());
}

TEST_F(TRPR_SimpleTrapSetDialogTest, StoredThresholdMapIsClampedDefaultedAndSizesTheSlider)
{
    GLOB_Doc doc = GLOB_GetDefaultDoc();
    GLOB_Object array = doc.ParseObject("[ << /VAXO_CDL 12 /SL 0.3 >> << /VAXO_CDL 0.2 >> << /VAXO_CDL 1 /SL 0.1 >> "
                                        "<< /VAXO_CDL 1 /SL 0.1 >> << /VAXO_CDL 1 /SL 0.1 >> << /VAXO_CDL 1 /SL 0.1 >> "
                                        "<< /VAXO_CDL 1 /SL 0.1 >> ]",
                                        0);
    VX_LogCapture log;
    TRPR_ThresholdMap map = TRPR_ThresholdMap::FromArray(array);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Threshold map array[0] dict entry /VAXO_CDL=12 is out of range.",
                               "Threshold map array[0] dict entry /VAXO_CDL clamped to range (now=10).",
                               "Threshold map array[1] dict is missing entry /SL; using default=0.25",
                           }));
    EXPECT_EQ(map.GetEntry(1).commonDensityLimit, 10.0);
    EXPECT_DOUBLE_EQ(map.GetEntry(1).stepLimit, 0.3);
    EXPECT_EQ(map.GetEntry(2).stepLimit, 0.25);
    dialog.SetThresholdMap(map);
    Run([](ADMDialogRef d) {
        EXPECT_EQ(TRPR_Item(d, Dialog::kSliderItem)->maxValue, 7.0f);
        EXPECT_FALSE(TRPR_Checked(d, Dialog::kThresholdBox));  // 0.5 is on no position
    });
    // Values of the wrong kind fail the restore; an empty array keeps a usable map.
    EXPECT_THROW(TRPR_ThresholdMap::FromArray(doc.ParseObject("[ << /SL (x) >> ]", 0)), GLIB_Exception);
    EXPECT_EQ(TRPR_ThresholdMap::FromArray(doc.ParseObject("[ ]", 0)).GetCount(), 10);
    // An element that is no dictionary is a position with the defaults.
    log.Clear();
    const TRPR_ThresholdMap odd = TRPR_ThresholdMap::FromArray(doc.ParseObject("[ 7 << /VAXO_CDL 1 /SL 0.1 >> ]", 0));
    ASSERT_EQ(odd.GetCount(), 2);
    EXPECT_EQ(odd.GetEntry(1).commonDensityLimit, 0.5);
    EXPECT_EQ(odd.GetEntry(1).stepLimit, 0.25);
    EXPECT_EQ(log.Size(), 2u);
}
}  // namespace
