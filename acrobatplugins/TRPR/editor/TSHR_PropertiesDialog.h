#pragma once
// TSHR_PropertiesDialog: the base of the floating properties editors. It keeps
// the editor's own copy of the selection (a TPDF_SelectionList of groups of
// objects with equal properties, or of traps and borders) and the colours of
// the page's colorants, owns the list of groups on the left of the editor,
// and hands the operator's changes to the derived editor through the
// operations at the end of the class. The editor never changes the document:
// it tells its plug-in by messages on its dispatcher when to apply, revert
// or close.
//
// At most one properties editor exists at a time; the dialog manager's list
// procedures reach it through a process-wide pointer.
//
// An editor may be ended from inside its own notification: the plug-in's
// answer to the close message ends the tool mode, and on old hosts that
// destroys the mode's windows. Owners therefore release an editor through
// Release (or hold it with Deleter): outside Notify the editor is deleted at
// once; inside, it stops being the current editor at once and is deleted
// when its outermost Notify returns.

#include "ADMT/ADMT_TableCallbacks.h"
#include "ADMW/ADMW_ADMDialog.h"
#include "CPDF/colour/CPDF_Color.h"
#include "TPDF/selection/TPDF_SelectionList.h"

#include <cstdint>
#include <vector>

class TSHR_PropertiesDialog : public ADMW_ADMDialog, public ADMT_TableCallbacks
{
public:
    explicit TSHR_PropertiesDialog(std::uint32_t mode);
    ~TSHR_PropertiesDialog() override;

    // Deletes the editor now, or when its running Notify returns.
    static void Release(TSHR_PropertiesDialog* editor);
    struct Deleter
    {
        void operator()(TSHR_PropertiesDialog* editor) const { Release(editor); }
    };

    // The editor that exists now (null: none).
    static TSHR_PropertiesDialog* GetCurrent();

    std::uint32_t GetMode() const { return m_Mode; }
    // A copy of the edited selection, sharing its core.
    TPDF_SelectionList GetSelection() const { return m_Selection; }
    const std::vector<CPDF_Color>& GetColorantColors() const { return m_Colors; }

    void Notify(ADMNotifierRef notifier) override;
    std::int32_t Init() override;
    // 2, a floating dialog.
    std::int32_t GetStyle() const override;

    // Asks first when told to (a false answer changes nothing), takes the
    // selection, makes the group current (the last one for an index past
    // the end; a negative index keeps the list's own), rebuilds the group
    // list and updates the controls.
    virtual void SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group);
    virtual bool HasChanges() const;
    // Marks the active entry of the group list; marked entries show "*".
    virtual void MarkCurrentGroupModified();
    virtual bool CanChangeGroup();
    virtual bool CanEdit(std::int32_t what);
    // Shows the current group.
    virtual void UpdateControls() = 0;
    virtual void OnItemChanged(std::int32_t item) = 0;
    virtual void OnClose() = 0;
    virtual std::int32_t GetGroupListId() = 0;
    // Paints the kind and colour of a group into its list entry.
    virtual void DrawGroupEntry(std::int32_t group, const ADM_Rect& rect, ADMDrawerRef drawer, bool selected) = 0;
    // Settles unapplied changes before they would be lost; false cancels the step.
    virtual bool AskApplyChanges() = 0;

    // The operator picked entry index of the group list.
    void OnGroupPicked(std::int32_t index);
    // The mouse on entry index of the group list: a press on another group
    // makes it current (unless CanChangeGroup refuses, answering false) and
    // starts the hold timer; a release stops it and, when the hold sent a
    // highlight message, sends the message that ends it.
    bool TrackGroupEntry(std::int32_t index, std::int32_t action);

protected:
    void SetColorantColors(const std::vector<CPDF_Color>& colors) { m_Colors = colors; }
    TPDF_SelectionList& EditedSelection() { return m_Selection; }
    void RebuildGroupList();

private:
    void HandleNotification(ADMNotifierRef notifier);

    // Nesting of Notify calls, and a release that waits for the outermost to return.
    std::int32_t m_NotifyDepth = 0;
    bool m_ReleasePending = false;
    std::vector<CPDF_Color> m_Colors;
    TPDF_SelectionList m_Selection;
    std::uint32_t m_Mode;
};
