#pragma once
// One preference store of a plug-in: an in-memory document in PDF object
// syntax, read from its file when the plug-in starts, read and changed through
// key paths while it runs, and written back on demand. The store's keys live
// in one section: the catalog's "VAXO_Preferences" dictionary holds one
// dictionary per plug-in extension name; sections of other plug-ins in the
// same file are carried along unchanged.
//
// The file is <store name>.pref (the plug-in's base name when the store has
// none) in the user's application-data folder, first line "%VaxoPrefs-1.0".
// A missing file, or one with another first line, counts as absent; content
// of the wrong shape gives message 20023 once and the defaults. Preference
// files are outside data: whatever their bytes, loading ends in a usable store.
// A file that is there but cannot be read (no permission, a folder in its
// place, an input/output error) leaves the store empty and usable, and Load
// then throws with the system's reason.

#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"

#include <cstdint>
#include <string>

class XCHG_PluginPreferences
{
public:
    XCHG_PluginPreferences();

    // Reads the file (defaults text in PDF syntax, or null) and binds the section.
    void Load(const char* defaults, const char* storeName);
    // Writes the whole store to its file anew.
    void Save();
    void Close();
    // Adds the keys of the dictionary text that the section lacks.
    void MergeDefaults(const char* text);

    // Setters: a direct object stored under a key or key path ('/' or '[' first).
    void SetBoolean(const char* key, bool value);
    void SetInteger(const char* key, std::int32_t value);
    void SetReal(const char* key, double value);
    void SetName(const char* key, const char* name);
    void SetString(const char* key, const char* text);
    void SetObject(const char* key, const GLOB_Object& object);
    // The value under the key or key path; an empty handle when absent.
    GLOB_Object Get(const char* key) const;
    // The value when the section knows the key, else a copy of the default.
    GLOB_Object GetOr(const char* key, const GLOB_Object& defaultValue) const;

    // Loads string id, formats it with the plug-in's file name, text, a, b and
    // c, and shows it as a host note alert.
    static void ShowMessage(unsigned stringId, const char* text = "", const char* a = "", const char* b = "",
                            const char* c = "");
    // The file's full path; throws XCHG_Exception 1155002 on folder problems.
    static GFIL_FileSpec GetFileSpec(const std::string& storeName);

    const GLOB_Doc& GetDoc() const { return m_Doc; }
    const GLOB_PreferencesDoc& GetView() const { return m_View; }
    GLOB_Object GetSection() const { return m_View.GetSection(); }
    const std::string& GetStoreName() const { return m_StoreName; }

private:
    void BindSection(const char* defaults, const std::string& path);

    GLOB_Doc m_Doc;
    GLOB_PreferencesDoc m_View;
    std::string m_StoreName;
};
