#pragma once
// ADMW_ADMDialog: the base of every dialog of the plug-ins on the host's
// dialog manager. Beyond the dialog object it is a message sender
// (GLIB_Observable) through which a dialog talks to its plug-in object; it
// keeps the dialog's last on-screen rectangle current from the dialog
// manager's notifications; and it stores that placement ("PosX", "PosY",
// "SizeX", "SizeY") and any settings of its own in a dictionary of a
// preference store under GetSettingsName.
//
// Stored placements are outside data: they are computed in 64 bits and a
// rectangle that does not lie inside the screen area of its position is
// fitted into it, so any stored values end on screen.

#include "GLIB/GLIB_Observable.h"
#include "GLOB/GLOB_Object.h"
#include "adm/CAcroADMDialog.h"

#include <string>

class XCHG_PluginPreferences;

class ADMW_ADMDialog : public CAcroADMDialog, public GLIB_Observable
{
public:
    ADMW_ADMDialog();
    ~ADMW_ADMDialog() override;

    // Records the bounds on a bounds change or a drag by the operator; an
    // item's notification (non-zero item number) is left alone.
    void Notify(ADMNotifierRef notifier) override;

    virtual std::string GetSettingsName();
    virtual void WritePlacement(const GLOB_Object& dict);
    // Throws the object layer's exception for a missing size or a non-integer value.
    virtual void ReadPlacement(const GLOB_Object& dict);
    virtual void ReadSettings(const GLOB_Object& dict);

    void SaveSettings(XCHG_PluginPreferences& store);
    void RestoreSettings(XCHG_PluginPreferences& store);
    void ApplySettings(const GLOB_Object& dict);

    const ADM_Rect& GetLastBounds() const { return m_LastBounds; }

    // Placement keys, shared by the toolkit.
    static const std::string& PosXKey();
    static const std::string& PosYKey();
    static const std::string& SizeXKey();
    static const std::string& SizeYKey();

private:
    ADM_Rect m_LastBounds;
};
