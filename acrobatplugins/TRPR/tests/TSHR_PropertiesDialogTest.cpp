// The base of both properties editors: an editor that its owner releases from
// inside its own close message (the plug-in ends the tool mode there, and on
// old hosts that destroys the mode's windows) stays usable until the
// notification returns and goes then; a close that the editor refuses keeps
// the window.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "TRPR/core/TRPR_ObjectKey.h"
#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_ObjectKey.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR_TestSupport.h"

namespace
{
using Owner = std::unique_ptr<TSHR_PropertiesDialog, TSHR_PropertiesDialog::Deleter>;

constexpr const char* kCloseHit = "ADM Close Hit Notifier";

// Editors that tell when they are deleted.
template <class Editor>
class Watched : public Editor
{
public:
    Watched(std::uint32_t mode, bool& deleted) : Editor(mode), m_Deleted(deleted) {}
    ~Watched() override { m_Deleted = true; }

private:
    bool& m_Deleted;
};

// The owner of an editor that releases it on the editor's close message, as
// the plug-in does when the close ends the tool mode.
class Releaser : public GLIB_MessageTarget
{
public:
    Releaser(Owner& owner, bool destroyWindowFirst, const bool& deleted)
        : m_Owner(owner), m_DestroyWindowFirst(destroyWindowFirst), m_Deleted(deleted)
    {
    }
    template <class Msg>
    void OnClose(const Msg&)
    {
        if (m_DestroyWindowFirst)
            m_Owner->DestroyDialog();
        m_Owner.reset();
        deletedInsideTheMessage = m_Deleted;
        currentAfterRelease = TSHR_PropertiesDialog::GetCurrent();
    }
    bool deletedInsideTheMessage = true;
    TSHR_PropertiesDialog* currentAfterRelease = nullptr;

private:
    Owner& m_Owner;
    bool m_DestroyWindowFirst;
    const bool& m_Deleted;
};

struct EditorKind
{
    const char* name;
    std::int32_t resource;
    std::function<TSHR_PropertiesDialog*(bool& deleted)> make;
    std::function<void(TSHR_PropertiesDialog&, Releaser&)> subscribe;
    std::function<TPDF_SelectionList()> selection;
};

const std::vector<EditorKind>& Editors()
{
    static const std::vector<EditorKind> kinds = {
        {"screening", TTSL_PropertiesDialog::kResourceID,
         [](bool& deleted) { return new Watched<TTSL_PropertiesDialog>(0xFF0000, deleted); },
         [](TSHR_PropertiesDialog& editor, Releaser& releaser) {
             editor.AddCallback(GLIB_NEW GLIB_Callback<Releaser, TTSL_PropertiesEditorCloseMsg>(
                 &releaser, &Releaser::OnClose<TTSL_PropertiesEditorCloseMsg>));
         },
         [] {
             TPDF_SelectionList list(1, TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
             list.ToggleObject(TSIF_ObjectSpec(1, 0, true, {{1.0, 1, 0}}, 0, -2, -2, {}));
             return list;
         }},
        {"trapping", TRPR_PropertiesDialog::kResourceID,
         [](bool& deleted) { return new Watched<TRPR_PropertiesDialog>(0x1, deleted); },
         [](TSHR_PropertiesDialog& editor, Releaser& releaser) {
             editor.AddCallback(GLIB_NEW GLIB_Callback<Releaser, TRPR_PropertiesEditorCloseMsg>(
                 &releaser, &Releaser::OnClose<TRPR_PropertiesEditorCloseMsg>));
         },
         [] {
             TPDF_SelectionList list(1, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
             list.ToggleObject(TSIF_ObjectSpec(1, 0, true, {{1.0, 1, 0}}, 0, 0, 0, {}));
             return list;
         }},
    };
    return kinds;
}

TEST(TSHR_PropertiesDialogTest, AnEditorReleasedFromItsOwnCloseMessageGoesWhenTheNotificationReturns)
{
    for (const EditorKind& kind : Editors())
        for (std::uint16_t major : {5, 7})
            for (bool destroyWindowFirst : {true, false})
            {
                SCOPED_TRACE(std::string(kind.name) + " host " + std::to_string(major) +
                             (destroyWindowFirst ? " window first" : " editor only"));
                TRPR_TestHost host(major);
                host.OpenDocument();
                bool deleted = false;
                Owner owner(kind.make(deleted));
                Releaser releaser(owner, destroyWindowFirst, deleted);
                kind.subscribe(*owner, releaser);
                ASSERT_NE(owner->Create(nullptr, "VAXO:PropertiesDialog", kind.resource, owner->GetStyle()), nullptr);
                owner->SetSelection(kind.selection(), false, 0);
                ADMDialogRef dialog = owner->GetDialogRef();

                ADM_SendNotification(dialog, nullptr, kCloseHit);
                EXPECT_FALSE(releaser.deletedInsideTheMessage);
                EXPECT_EQ(releaser.currentAfterRelease, nullptr);
                EXPECT_TRUE(deleted);
                EXPECT_EQ(owner, nullptr);
                EXPECT_EQ(ADM_FindDialog(kind.resource), nullptr);
                EXPECT_EQ(TSHR_PropertiesDialog::GetCurrent(), nullptr);
            }
}

TEST(TSHR_PropertiesDialogTest, AnEditorReleasedOutsideItsNotificationsGoesAtOnce)
{
    TRPR_TestHost host;
    bool deleted = false;
    Owner owner(new Watched<TTSL_PropertiesDialog>(0xFF0000, deleted));
    owner->Create(nullptr, "VAXO:PropertiesDialog", TTSL_PropertiesDialog::kResourceID, owner->GetStyle());
    owner.reset();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(ADM_FindDialog(TTSL_PropertiesDialog::kResourceID), nullptr);
}

// A screening editor that declines to settle its changes, or to be edited.
class Refusing : public TTSL_PropertiesDialog
{
public:
    Refusing(bool ask, bool edit) : TTSL_PropertiesDialog(0xFF0000), m_Ask(ask), m_Edit(edit) {}
    bool AskApplyChanges() override
    {
        ++asked;
        return m_Ask;
    }
    bool CanEdit(std::int32_t) override { return m_Edit; }
    int asked = 0;

private:
    bool m_Ask, m_Edit;
};

class CloseCounter : public GLIB_MessageTarget
{
public:
    void OnClose(const TTSL_PropertiesEditorCloseMsg&) { ++closes; }
    int closes = 0;
};

TEST(TSHR_PropertiesDialogTest, ARefusedCloseKeepsTheWindowAndSendsNothing)
{
    struct Case
    {
        bool ask, edit;
        int asked, closes;
    };
    const Case cases[] = {{false, true, 1, 0}, {true, false, 0, 0}, {true, true, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ask) + std::to_string(c.edit));
        TRPR_TestHost host;
        host.OpenDocument();
        Refusing editor(c.ask, c.edit);
        CloseCounter counter;
        editor.AddCallback(
            GLIB_NEW GLIB_Callback<CloseCounter, TTSL_PropertiesEditorCloseMsg>(&counter, &CloseCounter::OnClose));
        editor.Create(nullptr, "VAXO:PropertiesDialog", TTSL_PropertiesDialog::kResourceID, editor.GetStyle());
        ADM_SendNotification(editor.GetDialogRef(), nullptr, kCloseHit);
        EXPECT_EQ(editor.asked, c.asked);
        EXPECT_EQ(counter.closes, c.closes);
        EXPECT_NE(editor.GetDialogRef(), nullptr);
        EXPECT_EQ(ADM_FindDialog(TTSL_PropertiesDialog::kResourceID), editor.GetDialogRef());
    }
}
}  // namespace
