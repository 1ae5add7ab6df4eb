#include "TPDF/parameters/TPDF_TrapSetFile.h"

#include <sstream>

#include "COSF/COSF_PDFL_Impl.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/parameters/TPDF_TrappingNames.h"

namespace {

const char* const kTrapSetHeader = "%VaxoTrapParams-1.0";

std::string PathOf(const GFIL_FileSpec& file) { return GLIB_WideToNarrow(GFIL_FileSpecToPath(file)); }

void Report(std::string* error, const std::string& lead, const GFIL_FileSpec& file, const GLIB_Exception& e)
{
    if (!error)
        return;
    std::ostringstream text;
    text << lead << PathOf(file) << ": ";
    e.Describe(text);
    *error = text.str();
}

// Opens the file and takes a deep copy of the catalog entry under key into
// the default in-memory document; false when the file does not open as such
// a document (with the reason) or holds no such entry (without text).
bool ReadEntry(const GFIL_FileSpec& file, const char* key, const char* createLead, GLOB_Object& out,
               std::string* error)
{
    GLOB_Doc doc = COSF_NewDoc();
    try {
        doc.Open(file, 0, "");
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != COSF_ErrOpen && e.GetCode() != COSF_ErrNotADocument)
            throw;
        Report(error, "Failed to open COS parameter file ", file, e);
        return false;
    }
    GLOB_Object entry;
    const GLOB_Object root = doc.GetRoot();
    if (root.GetType() != GLOB_TypeDict || !root.GetImpl()->DictGetIfKnown(root, key, entry)) {
        doc.Close();
        return false;
    }
    try {
        out = GLOB_GetDefaultDoc().CopyObject(entry, true);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1200)
            throw;
        Report(error, createLead, file, e);
        return false;
    }
    doc.Close();
    return true;
}

// Creates the file with the trap-set header and stores the dictionary (a
// deep copy when it lives elsewhere) in its catalog under key.
bool WriteEntry(const GFIL_FileSpec& file, const char* key, const GLOB_Object& dict, std::string* error)
{
    GLOB_Doc doc = COSF_NewDoc();
    try {
        doc.CreateForFile(file, kTrapSetHeader, 0);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != COSF_ErrCreate && e.GetCode() != COSF_ErrOpen)
            throw;
        Report(error, "Failed to open COS parameter file ", file, e);
        return false;
    }
    // PutCopied stores an object of the document itself and copies, deep,
    // one of another back end.
    doc.GetRoot().PutCopied(key, dict);
    // Version code 0 keeps the header as created: the file stays
    // "%VaxoTrapParams-1.0" (a PDF version code would rewrite its number).
    doc.Save(0, 0);
    doc.Close();
    return true;
}

}  // namespace

bool TPDF_ReadTrapSetFile(const GFIL_FileSpec& file, TPDF_TrappingParameters& parameters, std::string* error)
{
    GLOB_Object set;
    if (!ReadEntry(file, TPDF_Key_Preferences, "Failed to create trap info from file ", set, error))
        return false;
    parameters = TPDF_TrappingParameters(set);
    return true;
}

bool TPDF_WriteTrapSetFile(const GFIL_FileSpec& file, const TPDF_TrappingParameters& parameters, std::string* error)
{
    return WriteEntry(file, TPDF_Key_Preferences, parameters.GetObject(), error);
}

bool TPDF_ReadTrappingDetailsFile(const GFIL_FileSpec& file, TPDF_ColorantDetails& details, std::string* error)
{
    GLOB_Object dict;
    if (!ReadEntry(file, TPDF_Key_TrappingDetails, "Failed to create trap details from file ", dict, error))
        return false;
    details = TPDF_ColorantDetails(dict);
    return true;
}

bool TPDF_WriteTrappingDetailsFile(const GFIL_FileSpec& file, const TPDF_ColorantDetails& details,
                                   std::string* error)
{
    return WriteEntry(file, TPDF_Key_TrappingDetails, details.GetObject(), error);
}

