// The scripted operator: the script's answers in order, what ends a run
// (an unanswered dialog, box or file dialog, a refused value, a button the
// box does not offer, an error box while the commands run), the defaults, and
// Cancel at the N-th progress report. A fake dialog records what was done to it.

#include <gtest/gtest.h>

#include "host/HOST_DialogScript.h"
#include "host/HOST_OperatorText.h"
#include "host/HOST_ScriptedOperator.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gActions;
HOST_OperatorResult gSetResult = HOST_kOperatorDone;

HOST_OperatorResult SetItem(void*, std::int32_t item, const char* value)
{
    gActions.push_back("set " + std::to_string(item) + "=" + value);
    return gSetResult;
}
HOST_OperatorResult SetCell(void*, std::int32_t item, std::int32_t row, std::int32_t column, const char* value)
{
    gActions.push_back("cell " + std::to_string(item) + ":" + std::to_string(row) + ":" + std::to_string(column) + "=" +
                       value);
    return HOST_kOperatorDone;
}
HOST_OperatorResult Press(void*, std::int32_t item, std::uint32_t modifiers)
{
    gActions.push_back("press " + std::to_string(item) + (modifiers & HOST_kOperatorAlt ? "+alt" : ""));
    return HOST_kOperatorDone;
}

HOST_OperatorDialog Dialog(const char* name)
{
    HOST_OperatorDialog dialog;
    dialog.name = name;
    dialog.defaultItem = 1;
    dialog.cancelItem = 2;
    dialog.setItem = &SetItem;
    dialog.setCell = &SetCell;
    dialog.press = &Press;
    return dialog;
}

class HOST_ScriptedOperatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gActions.clear();
        gSetResult = HOST_kOperatorDone;
    }
};
}  // namespace

TEST_F(HOST_ScriptedOperatorTest, ScriptAnswersInOrder)
{
    HOST_ScriptedOperator person(HOST_DialogScript::Parse("# the first dialog\n"
                                                          "dialog A\n"
                                                          "  set 5=hello world\n"
                                                          "  cell 7:0:1=\n"
                                                          "  set 6=#2  # an entry by its number\n"
                                                          "  set 8=a#b\t# a hash inside a value\n"
                                                          "  press 1+alt\n"
                                                          "box no\n"
                                                          "file /tmp/x.par\n"
                                                          "color 65535 0 257\n"
                                                          "menu 2,0\n"
                                                          "cancel 2\n"));
    const HOST_OperatorDialog dialog = Dialog("A");
    EXPECT_TRUE(person.ModalDialog(dialog));
    EXPECT_EQ(gActions, (std::vector<std::string>{"set 5=hello world", "cell 7:0:1=", "set 6=#2", "set 8=a#b",
                                                  "press 1+alt"}));
    EXPECT_EQ(person.MessageBox(HOST_kOperatorBoxQuestion, "Go?", HOST_kOperatorBoxYesNo, 0), 7);
    char path[64] = "";
    EXPECT_TRUE(person.FileDialog(false, "Open", path, sizeof path));
    EXPECT_STREQ(path, "/tmp/x.par");
    std::uint16_t rgb[3] = {1, 1, 1};
    EXPECT_TRUE(person.ChooseColor(rgb));
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{65535, 0, 257}));
    std::int32_t picks[4] = {};
    ASSERT_EQ(person.PopupMenu(picks, 4), 2);
    EXPECT_EQ(std::vector<int>(picks, picks + 2), (std::vector<int>{2, 0}));
    // Cancel at the second report, whenever it comes: the run ends there.
    EXPECT_FALSE(person.Ended());
    EXPECT_FALSE(person.Progress("Trapping Page", 10));
    EXPECT_TRUE(person.Progress("Trapping Page", 20));
    EXPECT_TRUE(person.Ended());
    EXPECT_EQ(person.EndReason(), "cancelled");
    EXPECT_EQ(person.Unused(), 0u);
}

TEST_F(HOST_ScriptedOperatorTest, ProgressIsShownOnceAValueAndCancelledByCountOrInterrupt)
{
    struct Case
    {
        const char* name;
        const char* script;
        bool interruptAtThird;
        std::vector<std::string> shown;
        std::vector<int> answeredTrue;  // the reports answered true (from 1)
        bool ends;
    };
    const Case cases[] = {
        // A repeat of the last value is neither shown nor counted.
        {"no cancel", "", false, {"A 0", "A 50", "B 0", "B 100"}, {}, false},
        {"cancel 3", "cancel 3\n", false, {"A 0", "A 50", "B 0"}, {3}, true},
        // Stop is pressed at its report; the reports go on and the run does not end.
        {"stop 2", "stop 2\n", false, {"A 0", "A 50", "B 0", "B 100"}, {2}, false},
        {"interrupt", "", true, {"A 0", "A 50"}, {3}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HOST_ScriptedOperator person(HOST_DialogScript::Parse(c.script));
        std::vector<std::string> shown;
        person.SetProgressSink([&](const std::string& group, std::int32_t percent) {
            shown.push_back(group + " " + std::to_string(percent));
        });
        const std::pair<const char*, std::int32_t> reports[] = {{"A", 0}, {"A", 0}, {"A", 50}, {"A", 50},
                                                                {"B", 0}, {"B", 100}};
        std::vector<int> answeredTrue;
        int distinct = 0;
        for (std::size_t i = 0; i < std::size(reports) && !person.Ended(); ++i)
        {
            const bool repeat = i > 0 && reports[i] == reports[i - 1];
            distinct += repeat ? 0 : 1;
            if (c.interruptAtThird && distinct == 3)
                HOST_ScriptedOperator::Interrupt();
            if (person.Progress(reports[i].first, reports[i].second) && !repeat)
                answeredTrue.push_back(distinct);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(answeredTrue, c.answeredTrue);
        EXPECT_EQ(person.Ended(), c.ends);
        EXPECT_EQ(person.EndReason(), c.ends ? "cancelled" : "");
        // The interrupt was taken: a later operator does not see it.
        EXPECT_FALSE(HOST_ScriptedOperator(HOST_DialogScript()).TakeInterrupt());
    }
    // An interrupt between runs ends the next check all the same.
    HOST_ScriptedOperator person;
    HOST_ScriptedOperator::Interrupt();
    EXPECT_TRUE(person.TakeInterrupt());
    EXPECT_EQ(person.EndReason(), "cancelled");
}

TEST_F(HOST_ScriptedOperatorTest, WhatNothingAnswersEndsTheRunUnlessDefaultsConfirmIt)
{
    struct Case
    {
        const char* name;
        bool defaults;
        std::function<void(HOST_ScriptedOperator&)> ask;
        std::string reason;  // empty: the run goes on
    };
    const Case cases[] = {
        {"dialog", false, [](HOST_ScriptedOperator& p) { EXPECT_FALSE(p.ModalDialog(Dialog("B"))); },
         "B: dialog not answered (--dialog-script or --dialog-defaults)"},
        {"dialog with defaults", true,
         [](HOST_ScriptedOperator& p) {
             EXPECT_TRUE(p.ModalDialog(Dialog("B")));
             EXPECT_EQ(gActions, std::vector<std::string>{"press 1"});
         },
         ""},
        {"box with a choice", false,
         [](HOST_ScriptedOperator& p) { EXPECT_EQ(p.MessageBox(HOST_kOperatorBoxWarning, "Sure?", HOST_kOperatorBoxYesNo, 0), 7); },
         "message box \"Sure?\" not answered (--dialog-script or --dialog-defaults)"},
        {"box with a choice and defaults", true,
         [](HOST_ScriptedOperator& p) { EXPECT_EQ(p.MessageBox(HOST_kOperatorBoxWarning, "Sure?", HOST_kOperatorBoxYesNo, 1), 7); },
         ""},
        {"box with OK only", false,
         [](HOST_ScriptedOperator& p) { EXPECT_EQ(p.MessageBox(HOST_kOperatorBoxNote, "Done", HOST_kOperatorBoxOK, 0), 1); },
         ""},
        {"file dialog", false,
         [](HOST_ScriptedOperator& p) {
             char path[8];
             EXPECT_FALSE(p.FileDialog(true, "Save Trap Set", path, sizeof path));
         },
         "save file dialog \"Save Trap Set\" not answered (--dialog-script or --dialog-defaults)"},
        {"file dialog with defaults", true,
         [](HOST_ScriptedOperator& p) {
             char path[8];
             EXPECT_FALSE(p.FileDialog(true, "Save Trap Set", path, sizeof path));
         },
         ""},
        {"colour and menu: cancelled", false,
         [](HOST_ScriptedOperator& p) {
             std::uint16_t rgb[3] = {};
             std::int32_t picks[2];
             EXPECT_FALSE(p.ChooseColor(rgb));
             EXPECT_EQ(p.PopupMenu(picks, 2), 0);
         },
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gActions.clear();
        HOST_ScriptedOperator person({}, c.defaults);
        c.ask(person);
        EXPECT_EQ(person.Ended(), !c.reason.empty());
        EXPECT_EQ(person.EndReason(), c.reason);
    }
}

TEST_F(HOST_ScriptedOperatorTest, RefusalsAndErrorBoxesEndTheRun)
{
    {
        // The item refuses the value: the dialog is left (cancelled), the reason names dialog and item.
        gSetResult = HOST_kOperatorRefused;
        HOST_ScriptedOperator person(HOST_DialogScript::Parse("dialog A\nset 1851=40\npress 1809\n"));
        EXPECT_FALSE(person.ModalDialog(Dialog("A")));
        EXPECT_EQ(person.EndReason(), "A: item 1851 refuses the value \"40\"");
        EXPECT_EQ(gActions, std::vector<std::string>{"set 1851=40"});
        // After the end every dialog is cancelled, every box retreats.
        EXPECT_FALSE(person.ModalDialog(Dialog("A")));
        EXPECT_EQ(person.MessageBox(HOST_kOperatorBoxQuestion, "More?", HOST_kOperatorBoxYesNoCancel, 0), 2);
        EXPECT_TRUE(person.Progress("Trapping Page", 1));
    }
    {
        HOST_ScriptedOperator person(HOST_DialogScript::Parse("box retry\n"));
        EXPECT_EQ(person.MessageBox(HOST_kOperatorBoxNote, "Saved", HOST_kOperatorBoxOKCancel, 0), 2);
        EXPECT_EQ(person.EndReason(), "line 1: the message box \"Saved\" has no such button");
    }
    {
        // An error box is shown; only while the commands run does it end the run, without a line of its own.
        std::vector<std::string> shown;
        HOST_ScriptedOperator person;
        person.SetBoxSink([&](const HOST_ScriptedOperator::Box& box) { shown.push_back(box.text); });
        EXPECT_EQ(person.MessageBox(HOST_kOperatorBoxError, "At start-up", HOST_kOperatorBoxOK, 0), 1);
        EXPECT_FALSE(person.Ended());
        person.SetCommandsRunning(true);
        EXPECT_EQ(person.MessageBox(HOST_kOperatorBoxError, "While trapping", HOST_kOperatorBoxOK, 0), 1);
        EXPECT_TRUE(person.Ended());
        EXPECT_EQ(person.EndReason(), "");
        EXPECT_EQ(shown, (std::vector<std::string>{"At start-up", "While trapping"}));
    }
}

namespace
{
// A dialog that stays up until its item 1 is pressed; item 9 refuses 102.
bool gOpen = true;
HOST_OperatorResult PressUntilOne(void* context, std::int32_t item, std::uint32_t modifiers)
{
    gOpen = gOpen && item != 1;
    return Press(context, item, modifiers);
}
HOST_OperatorResult SetRefusingNine(void* context, std::int32_t item, const char* value)
{
    SetItem(context, item, value);
    return item == 9 && std::string(value) == "102" ? HOST_kOperatorRefused : HOST_kOperatorDone;
}
bool IsOpen(void*) { return gOpen; }
}  // namespace

TEST_F(HOST_ScriptedOperatorTest, ADialogLeftOpenTakesTheNextEntriesOfItsName)
{
    HOST_ScriptedOperator person(HOST_DialogScript::Parse("dialog A\n  try-set 9=102\n  press 5\n"
                                                          "dialog A\n  set 9=50\n  press 1\n"
                                                          "dialog A\n  press 1\n"));
    std::vector<std::string> told;
    person.SetLineSink([&](const std::string& line) { told.push_back(line); });
    HOST_OperatorDialog dialog = Dialog("A");
    dialog.press = &PressUntilOne;
    dialog.setItem = &SetRefusingNine;
    dialog.isOpen = &IsOpen;
    gOpen = true;
    EXPECT_TRUE(person.ModalDialog(dialog));
    // The second entry goes on with the open dialog; the third waits for the next one.
    EXPECT_EQ(gActions, (std::vector<std::string>{"set 9=102", "press 5", "set 9=50", "press 1"}));
    EXPECT_EQ(told, (std::vector<std::string>{"A: item 9 refuses the value \"102\""}));
    EXPECT_FALSE(person.Ended());
    EXPECT_EQ(person.Unused(), 1u);

    // A plain set that is refused still ends the run; so does a dialog of an
    // older record, which cannot say whether it is open.
    HOST_ScriptedOperator strict(HOST_DialogScript::Parse("dialog A\n  set 9=102\n  press 1\n"));
    gOpen = true;
    EXPECT_FALSE(strict.ModalDialog(dialog));
    EXPECT_EQ(strict.EndReason(), "A: item 9 refuses the value \"102\"");
    HOST_ScriptedOperator old(HOST_DialogScript::Parse("dialog A\n  press 5\ndialog A\n  press 1\n"));
    HOST_OperatorDialog small = dialog;
    small.size = offsetof(HOST_OperatorDialog, isOpen);
    gActions.clear();
    EXPECT_TRUE(old.ModalDialog(small));
    EXPECT_EQ(gActions, (std::vector<std::string>{"press 5"}));
}

TEST_F(HOST_ScriptedOperatorTest, AFileNameWithoutFolderIsTakenInTheDialogsFolder)
{
    struct Case
    {
        const char* start;
        const char* script;
        const char* chosen;
    };
    const Case cases[] = {
        {"/data/sets", "file x.par\n", "/data/sets/x.par"},
        {"/data/sets/", "file sub/x\n", "/data/sets/sub/x"},
        {"/data/sets", "file /other/x.par\n", "/other/x.par"},
        // No start folder: the process's current folder, as the name stands.
        {"", "file x.par\n", "x.par"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        HOST_ScriptedOperator person(HOST_DialogScript::Parse(c.script));
        char path[64];
        std::snprintf(path, sizeof path, "%s", c.start);
        EXPECT_TRUE(person.FileDialog(true, "Save", path, sizeof path));
        EXPECT_STREQ(path, c.chosen);
    }
    // The folder and the name together must fit the buffer.
    HOST_ScriptedOperator person(HOST_DialogScript::Parse("file abcdefgh\n"));
    char path[16] = "/data/sets";
    EXPECT_FALSE(person.FileDialog(true, "Save", path, sizeof path));
    EXPECT_EQ(person.EndReason(), "line 1: the path is too long for the file dialog");
}

namespace
{
std::string gTexts;
std::int32_t Describe(void*, char* text, std::int32_t size)
{
    const std::int32_t length = static_cast<std::int32_t>(gTexts.size());
    if (size > 0)
    {
        const std::int32_t n = std::min(length, size - 1);
        gTexts.copy(text, static_cast<std::size_t>(n));
        text[n] = '\0';
    }
    return length;
}

// The floating dialogs "A" (with texts) and "Old" (a record of a library
// built before the texts: smaller, without them).
bool FindFloating(void*, const char* name, HOST_OperatorDialog* record)
{
    const std::string wanted = name;
    if (wanted != "A" && wanted != "Old")
        return false;
    *record = Dialog(wanted == "A" ? "A" : "Old");
    if (wanted == "A")
        record->describe = &Describe;
    else
        record->size = offsetof(HOST_OperatorDialog, describe);
    return true;
}

std::int32_t OpenNames(void*, char* text, std::int32_t size) { return HOST_OperatorCopyText("A\nOld\n", text, size); }
std::int32_t HiddenNames(void*, char* text, std::int32_t size) { return HOST_OperatorCopyText("Hidden\n", text, size); }
bool FindNone(void*, const char*, HOST_OperatorDialog*) { return false; }
}  // namespace

TEST_F(HOST_ScriptedOperatorTest, ShowPrintsEachLineOfTheDialogsTextsUnderItsName)
{
    HOST_ScriptedOperator person;
    const HOST_OperatorDialogSource source{sizeof(HOST_OperatorDialogSource), nullptr, &FindFloating, &OpenNames};
    person.AddSource(&source);
    // A library built before the names: its record ends before them, and
    // what lies beyond is not read.
    HOST_OperatorDialogSource old{offsetof(HOST_OperatorDialogSource, names), nullptr, &FindNone, &HiddenNames};
    person.AddSource(&old);
    // Longer than a first guess of the buffer: the texts are asked again with room for them.
    const std::string longText(700, 'x');
    gTexts = "1 text: Page: 2\n7 #0 selected: " + longText + "\n";
    std::string shown;
    EXPECT_EQ(person.Act(HOST_DialogScript::ParseAction("show", "A"), &shown), "");
    EXPECT_EQ(shown, "A:1 text: Page: 2\nA:7 #0 selected: " + longText + "\n");
    gTexts.clear();
    shown.clear();
    EXPECT_EQ(person.Act(HOST_DialogScript::ParseAction("show", "A"), &shown), "");
    EXPECT_EQ(shown, "");
    EXPECT_EQ(person.Act(HOST_DialogScript::ParseAction("show", "Old"), &shown), "Old: its texts cannot be read");
    // An unknown dialog names the open ones.
    EXPECT_EQ(person.Act(HOST_DialogScript::ParseAction("show", "B"), &shown), "B: no such dialog open (open: A, Old)");
    EXPECT_EQ(person.OpenDialogs(), (std::vector<std::string>{"A", "Old"}));
    EXPECT_THROW(HOST_DialogScript::ParseAction("show", ""), HOST_DialogScriptError);
}
