// The messages between the dialogs and the plug-in: their log texts, built
// by hand from the texts the log expects; delivery by exact class; and the
// copies that context-menu entries send.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/messages/TRPR_MagnificationMsg.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR/messages/TRPR_UpdateTrapPathMsg.h"
#include "TRPR/messages/TRPR_VisibleSeparationsMsg.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
TRPR_DisplayOptions Options(std::initializer_list<std::uint32_t> flags)
{
    TRPR_DisplayOptions options;
    for (std::uint32_t flag : flags)
        options.Set(flag);
    return options;
}

struct DescribeCase
{
    const char* what;
    std::function<std::string()> describe;
    std::string expected;
};

TEST(TRPR_MessagesTest, EachMessageDescribesItselfWithItsFields)
{
    GRPH_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(0, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(10, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(10, 10));
    path.AddOperator(GRPH_PathOperator::ClosePath);
    const DescribeCase cases[] = {
        {"close", [] { return TRPR_TrapEditorCloseMsg().Describe(); }, "TRPR_TrapEditorCloseMsg"},
        {"activated", [] { return TRPR_TrapEditorActivatedMsg().Describe(); }, "TRPR_TrapEditorActivatedMsg"},
        {"trap path", [] { return TRPR_UpdateTrapPathMsg().Describe(); }, "TRPR_UpdateTrapPathMsg"},
        {"apply", [] { return TRPR_ApplyPropertiesMsg().Describe(); }, "TRPR_ApplyPropertiesMsg"},
        {"props close", [] { return TRPR_PropertiesEditorCloseMsg().Describe(); }, "TRPR_PropertiesEditorCloseMsg"},
        {"seps close", [] { return TRPR_SeparationViewerCloseMsg().Describe(); }, "TRPR_SeparationViewerCloseMsg"},
        {"update seps", [] { return TRPR_UpdateSeparationsMsg().Describe(); }, "TRPR_UpdateSeparationsMsg"},
        {"screen apply", [] { return TTSL_ApplyPropertiesMsg().Describe(); }, "TTSL_ApplyPropertiesMsg"},
        {"screen close", [] { return TTSL_PropertiesEditorCloseMsg().Describe(); }, "TTSL_PropertiesEditorCloseMsg"},
        {"page screen", [] { return TTSL_ApplyPageScreenMsg(TPDF_PageScreenInfo(3, -2, {0, 1})).Describe(); },
         "TTSL_ApplyPageScreenMsg"},
        {"magnification", [] { return TRPR_MagnificationMsg(1.5).Describe(); },
         "TRPR_MagnificationMsg: magnification : 150 %"},
        {"fit page", [] { return TRPR_MagnificationMsg(TRPR_MagnificationMsg::kFitPage).Describe(); },
         "TRPR_MagnificationMsg: magnification : -100 %"},
        {"odd zoom", [] { return TRPR_MagnificationMsg(0.125).Describe(); },
         "TRPR_MagnificationMsg: magnification : 12.5 %"},
        {"trap page",
         [] { return TRPR_PerformOperationMsg(TRPR_kTrapPage, Options({0, 2}), false, true).Describe(); },
         "TRPR_PerformOperationMsg: operation type: 11  display options: 0101  sepOpNeeded 0 prompt for parameters: 1"},
        {"separation request, empty options",
         [] { return TRPR_PerformOperationMsg(TRPR_kSeparatePage, TRPR_DisplayOptions(), true, false).Describe(); },
         "TRPR_PerformOperationMsg: operation type: 4  display options: 0000  sepOpNeeded 1 prompt for parameters: 0"},
        {"highlight traps only",
         [] { return TRPR_PerformOperationMsg(1, Options({3}), false, false).Describe(); },
         "TRPR_PerformOperationMsg: operation type: 1  display options: 1000  sepOpNeeded 0 prompt for parameters: 0"},
        {"pan zoom cuts edges to whole numbers",
         [] { return TRPR_PanZoomMsg(GRPH_Rect(10.9, -20.7, 300.2, 400.99), false).Describe(); },
         "TRPR_PanZoomMsg: view rect Top : 400 Left : 10 Bottom : -20 Right : 300"},
        {"pan zoom beyond 32 bits stops at the ends",
         [] { return TRPR_PanZoomMsg(GRPH_Rect(-1e300, 0, 1e300, 5e9), true).Describe(); },
         "TRPR_PanZoomMsg: view rect Top : 2147483647 Left : -2147483648 Bottom : 0 Right : 2147483647"},
        {"select by position",
         [] {
             TRPR_SelectByPositionMsg m;
             m.point = GRPH_Point(12.5, 7);
             m.region = GRPH_Rect(1.5, 2.5, 30.25, 40.75);
             m.mode = TRPR_SelectByPositionMsg::kSelectTraps;
             m.action = TRPR_SelectByPositionMsg::kAdd;
             m.pointSelection = true;
             m.selectionDistance = 2.25;
             return m.Describe();
         },
         "TRPR_SelectByPositionMsg Mode 1 Action 1 Point 12.5 7  region Top : 40 Left : 1 Bottom : 2 Right : 30  "
         "Point selection 1 Selection dist 2.25"},
        {"select by property", [] { return TRPR_SelectByPropertyMsg(4, 1, TSIF_ObjectSpec()).Describe(); },
         "TRPR_SelectByPropertyMsg type 4 action 1"},
        {"select traps or borders", [] { return TRPR_SelectTrapsOrBordersMsg(6, 0, {}, {}).Describe(); },
         "TRPR_SelectTrapsOrBordersMsg type 6 action 0"},
        // Deselect all (query 5), extending the selection (1).
        {"screening select", [] { return TTSL_ContextMenuSelectMsg(5, 1, TSIF_ObjectSpec()).Describe(); },
         "TTSL_ContextMenuSelectMsg type 1 action 5"},
        {"separation viewer", [] { return TRPR_SeparationViewerMsg(true).Describe(); }, "TRPR_SeparationViewerMsg 1"},
        {"properties editor", [] { return TRPR_PropertiesEditorMsg(false).Describe(); }, "TRPR_PropertiesEditorMsg 0"},
        {"delete traps", [] { return TRPR_DeleteTrapsMsg(Options({1}), true).Describe(); }, "TRPR_DeleteTrapsMsg 1"},
        {"delete screens", [] { return TRPR_DeleteScreensMsg(true).Describe(); }, "TRPR_DeleteScreens"},
        {"debug off", [] { return TRPR_DebugTrapMsg(false, "").Describe(); }, "TRPR_DebugTrapMsg 0 "},
        {"debug command", [] { return TRPR_DebugTrapMsg(true, "dump 12").Describe(); },
         "TRPR_DebugTrapMsg 1 dump 12"},
        {"undo", [] { return TRPR_UndoRedoOperationMsg(true).Describe(); }, "TRPR_UndoRedoOperationMsg 1"},
        {"redo", [] { return TRPR_UndoRedoOperationMsg(false).Describe(); }, "TRPR_UndoRedoOperationMsg 0"},
        {"no visible separations", [] { return TRPR_VisibleSeparationsMsg().Describe(); },
         "TRPR_VisibleSeparationsMsg"},
        {"visible separations", [] { return TRPR_VisibleSeparationsMsg({{0, 1}, {3, 0.5}}).Describe(); },
         "TRPR_VisibleSeparationsMsg 0 1 3 0.5"},
        {"trap path edit", [&path] { return TRPR_ApplyTrapPathEditMsg(path, true).Describe(); },
         "TRPR_ApplyTrapPathEditMsg : path length 4 erase mode 1"},
        {"revert", [] { return TRPR_RevertPropertiesMsg(7).Describe(); },
         "TRPR_RevertPropertiesMsg: last selected group : 7"},
        {"screening revert", [] { return TTSL_RevertPropertiesMsg(-1).Describe(); },
         "TTSL_RevertPropertiesMsg: last selected group : -1"},
        {"highlight selected", [] { return TSHR_PropertiesEditorHighlightGrpMsg(true, 3).Describe(); },
         "TSHR_PropertiesEditorHighlightGrpMsg(selectedOnly=true,index=3)"},
        {"highlight all", [] { return TSHR_PropertiesEditorHighlightGrpMsg(false, 0).Describe(); },
         "TSHR_PropertiesEditorHighlightGrpMsg(selectedOnly=false,index=0)"},
    };
    for (const DescribeCase& c : cases)
        EXPECT_EQ(c.describe(), c.expected) << c.what;
}

TEST(TRPR_MessagesTest, LongTextsAreCutAtTheirBuffers)
{
    // A 512-byte text keeps 511 characters.
    const std::string command(600, 'x');
    const std::string debug = TRPR_DebugTrapMsg(true, command).Describe();
    EXPECT_EQ(debug.size(), 511u);
    EXPECT_EQ(debug.substr(0, 20), "TRPR_DebugTrapMsg 1 ");

    std::vector<TRPR_VisibleSeparationsMsg::Entry> many(100, {123456, 0.123456});
    const std::string seps = TRPR_VisibleSeparationsMsg(many).Describe();
    EXPECT_EQ(seps.size(), 511u);
    EXPECT_EQ(seps.substr(0, 43), "TRPR_VisibleSeparationsMsg 123456 0.123456 ");
}

// A receiver that counts what reaches each of its handlers.
class Receiver : public GLIB_MessageTarget
{
public:
    void OnPerform(const TRPR_PerformOperationMsg& m) { log.push_back("perform " + std::to_string(m.operationType)); }
    void OnPerformAgain(const TRPR_PerformOperationMsg&) { log.push_back("perform again"); }
    void OnUndo(const TRPR_UndoRedoOperationMsg& m) { log.push_back(m.undo ? "undo" : "redo"); }
    void OnSelect(TRPR_SelectByPropertyMsg& m)
    {
        log.push_back("select " + std::to_string(m.type));
        m.type = 99;  // a receiver that scribbles on its copy
    }
    std::vector<std::string> log;
};

class DerivedPerformMsg : public TRPR_PerformOperationMsg
{
};

TEST(TRPR_MessagesTest, DeliveryMatchesTheExactClassInRegistrationOrder)
{
    GLIB_Observable sender;
    Receiver receiver;
    sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_PerformOperationMsg>(&receiver, &Receiver::OnPerform));
    sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_UndoRedoOperationMsg>(&receiver, &Receiver::OnUndo));
    sender.AddCallback(
        GLIB_NEW GLIB_Callback<Receiver, TRPR_PerformOperationMsg>(&receiver, &Receiver::OnPerformAgain));

    sender.GetDispatcher().Send(TRPR_PerformOperationMsg(TRPR_kTrapSelection, TRPR_DisplayOptions(), false, true));
    sender.GetDispatcher().Send(TRPR_UndoRedoOperationMsg(false));
    sender.GetDispatcher().Send(DerivedPerformMsg());
    sender.GetDispatcher().Send(TRPR_DeleteTrapsMsg());
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"perform 10", "perform again", "redo"}));
}

TEST(TRPR_MessagesTest, AContextMenuEntrySendsAnIndependentCopyEachTime)
{
    TPDF_TintList tints{{0.5, 1, 2}};
    TSIF_ObjectSpec spec;
    spec.SetEntries(tints);
    TRPR_SelectByPropertyMsg entry(2, 1, spec);

    GLIB_Observable sender;
    Receiver receiver;
    sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_SelectByPropertyMsg>(&receiver, &Receiver::OnSelect));
    for (int pick = 0; pick < 2; ++pick)
    {
        std::unique_ptr<XCHG_ContextItemDataBase> copy(entry.Clone());
        auto* message = dynamic_cast<TRPR_SelectByPropertyMsg*>(copy.get());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->objectSpec.GetColorants(), tints);
        sender.GetDispatcher().Send(*message);
    }
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"select 2", "select 2"}));
    EXPECT_EQ(entry.type, 2);

    // The boundary lists travel whole with a copy.
    TRPR_SelectTrapsOrBordersMsg traps(1, 0, {TPDF_BoundaryID({1, 2, 3}, {4})}, {TPDF_BoundaryID({5}, {})});
    std::unique_ptr<XCHG_ContextItemDataBase> copy(traps.Clone());
    auto* trapsCopy = dynamic_cast<TRPR_SelectTrapsOrBordersMsg*>(copy.get());
    ASSERT_NE(trapsCopy, nullptr);
    traps.traps.clear();
    ASSERT_EQ(trapsCopy->traps.size(), 1u);
    EXPECT_EQ(trapsCopy->traps[0], TPDF_BoundaryID({4}, {1, 2, 3}));
    EXPECT_EQ(trapsCopy->borders.size(), 1u);

    std::unique_ptr<XCHG_ContextItemDataBase> screening(TTSL_ContextMenuSelectMsg(3, 0, spec).Clone());
    ASSERT_NE(dynamic_cast<TTSL_ContextMenuSelectMsg*>(screening.get()), nullptr);
}
}  // namespace
