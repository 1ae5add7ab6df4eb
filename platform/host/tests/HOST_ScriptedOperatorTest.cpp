// The scripted operator: the script's answers in order, what ends a run
// (an unanswered dialog, box or file dialog, a refused value, a button the
// box does not offer, an error box while the commands run), the defaults, and
// Cancel at the N-th progress report. A fake dialog records what was done to it.

#include <gtest/gtest.h>

#include "host/HOST_DialogScript.h"
#include "host/HOST_ScriptedOperator.h"

#include <algorithm>
#include <cstddef>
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
    HOST_ScriptedOperator person(HOST_DialogScript::Parse("dialog A\n"
                                                          "  set 5=hello world\n"
                                                          "  cell 7:0:1=\n"
                                                          "  press 1+alt\n"
                                                          "box no\n"
                                                          "file /tmp/x.par\n"
                                                          "color 65535 0 257\n"
                                                          "menu 2,0\n"
                                                          "cancel 2\n"));
    const HOST_OperatorDialog dialog = Dialog("A");
    EXPECT_TRUE(person.ModalDialog(dialog));
    EXPECT_EQ(gActions, (std::vector<std::string>{"set 5=hello world", "cell 7:0:1=", "press 1+alt"}));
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
    // Cancel at the second report, whenever it comes.
    EXPECT_FALSE(person.Progress("Trapping Page", 10));
    EXPECT_TRUE(person.Progress("Trapping Page", 20));
    EXPECT_FALSE(person.Progress("Trapping Page", 30));
    EXPECT_FALSE(person.Ended());
    EXPECT_EQ(person.Unused(), 0u);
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
}  // namespace

TEST_F(HOST_ScriptedOperatorTest, ShowPrintsEachLineOfTheDialogsTextsUnderItsName)
{
    HOST_ScriptedOperator person;
    const HOST_OperatorDialogSource source{sizeof(HOST_OperatorDialogSource), nullptr, &FindFloating};
    person.AddSource(&source);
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
    EXPECT_EQ(person.Act(HOST_DialogScript::ParseAction("show", "B"), &shown), "B: no such dialog open");
    EXPECT_THROW(HOST_DialogScript::ParseAction("show", ""), HOST_DialogScriptError);
}
