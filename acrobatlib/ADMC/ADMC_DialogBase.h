#pragma once
// ADMC_DialogBase: the base of the dialogs that live on the host's dialog
// manager. It holds the dialog reference (IADMDialog), routes the manager's
// callbacks into virtual operations (each run under the plug-in's resource
// context), keeps the window placement ("PosX", "PosY", "SizeX", "SizeY")
// under the dialog's settings name in a preference section, offers one-line
// item helpers by item number, and updates its window at most about every
// 96 ms however often it is asked to.
//
// The object exists before its window: the reference is set by the init
// callback while the dialog manager creates the dialog, and cleared by the
// destroy callback or DestroyDialog. The destructor leaves the window alone
// (the modeless base destroys it). Which callbacks besides the notification
// callback are installed is chosen by the procedure flags.
//
// Stored placements are outside data: the arithmetic is done in 64 bits and
// the result is clamped to the 32-bit rectangle of the dialog manager.

#include "GLIB/GLIB_Observable.h"
#include "GLOB/GLOB_Object.h"
#include "adm/IADMDialog.h"

#include <cstdint>
#include <string>

class GLOB_PreferencesDoc;

class ADMC_DialogBase : public GLIB_Observable, public IADMDialog
{
public:
    // Procedure flags: which callbacks the init callback installs.
    static constexpr std::uint32_t kForwardNotifications = 1;
    static constexpr std::uint32_t kTrackProc = 2;
    static constexpr std::uint32_t kDrawProc = 4;
    static constexpr std::uint32_t kDestroyProc = 8;

    // The preference section is not owned and may be null.
    ADMC_DialogBase(std::int32_t style, GLOB_PreferencesDoc* preferences);
    ~ADMC_DialogBase() override;
    ADMC_DialogBase(const ADMC_DialogBase&) = delete;
    ADMC_DialogBase& operator=(const ADMC_DialogBase&) = delete;

    // The dialog manager's result for the init callback.
    virtual std::int32_t Init() = 0;
    // The manager's default handling of the notification.
    virtual void Notify(ADMNotifierRef notifier);
    virtual bool Track(ADMTrackerRef tracker);
    virtual void Draw(ADMDrawerRef drawer);
    virtual void OnDestroy();
    // Brings the window up to date, at most once per six ticks of 16 ms; the
    // first call only starts the clock.
    virtual void UpdateWindow();
    // The preference key of the dialog; empty: the dialog keeps no settings.
    virtual std::string GetSettingsName();
    virtual void WritePlacement(const GLOB_Object& dict);
    // Throws the object layer's exception for a missing or non-integer size.
    virtual void ReadPlacement(const GLOB_Object& dict);
    virtual void ReadSettings(const GLOB_Object& dict);
    // Runs as soon as the init callback knows the dialog reference.
    virtual void PreInit();

    // Null: the dialog's own section.
    void SaveSettings(GLOB_PreferencesDoc* preferences);
    // A section bound to a document, else the dialog's own.
    void RestoreSettings(GLOB_PreferencesDoc* preferences);
    void ApplySettings(const GLOB_Object& dict);
    void DestroyDialog();

    // --- item helpers by item number ---
    void EnableItem(std::int32_t id, bool enable, bool redraw);
    void ShowItem(std::int32_t id, bool show);
    void SetItemText(std::int32_t id, const std::string& text);
    std::string GetItemText(std::int32_t id);  // at most 255 characters
    void SetItemBooleanValue(std::int32_t id, bool value);
    bool GetItemBooleanValue(std::int32_t id);
    void SetItemIntValue(std::int32_t id, std::int32_t value);
    std::int32_t GetItemIntValue(std::int32_t id);
    void SetItemFloatValue(std::int32_t id, float value);
    float GetItemFloatValue(std::int32_t id);
    void SetItemFloatRange(std::int32_t id, float minimum, float maximum, std::int32_t precision, bool percent);
    void SelectListEntry(std::int32_t id, std::int32_t index);
    std::int32_t GetSelectedListEntry(std::int32_t id);
    void MoveItem(std::int32_t id, std::int32_t x, std::int32_t y);
    void SetItemUnits(std::int32_t id);

    // Flag word and layer of a host window that wraps a dialog of the style;
    // a style without an entry is a FATAL diagnostic.
    static std::uint32_t GetHostWindowFlags(std::int32_t style);
    static std::int32_t GetHostWindowLayer(std::int32_t style);

    std::int32_t GetStyle() const { return m_Style; }
    GLOB_PreferencesDoc* GetPreferences() const { return m_Preferences; }
    std::uint32_t GetProcFlags() const { return m_ProcFlags; }
    void SetProcFlags(std::uint32_t flags) { m_ProcFlags = flags; }

protected:
    // The callbacks handed to the dialog manager.
    static std::int32_t InitProc(ADMDialogRef dialog);
    static void NotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier);
    static bool TrackProc(ADMDialogRef dialog, ADMTrackerRef tracker);
    static void DrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
    static void DestroyProc(ADMDialogRef dialog);

private:
    static ADMC_DialogBase* FromDialog(ADMDialogRef dialog);
    ADMItemRef Item(std::int32_t id) const;

    std::int32_t m_Style;
    GLOB_PreferencesDoc* m_Preferences;
    std::uint32_t m_ProcFlags = 0;
    std::uint32_t m_LastUpdateTick = 0;
};
