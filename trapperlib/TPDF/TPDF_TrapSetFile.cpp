#include "TPDF/TPDF_TrapSetFile.h"

#include <sstream>

#include "COSF/COSF_PDFL_Impl.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/TPDF_TrappingNames.h"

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

}  // namespace

bool TPDF_ReadTrapSetFile(const GFIL_FileSpec& file, TPDF_TrappingParameters& parameters, std::string* error)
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
    GLOB_Object set;
    const GLOB_Object root = doc.GetRoot();
    if (root.GetType() != GLOB_TypeDict || !root.GetImpl()->DictGetIfKnown(root, TPDF_Key_Preferences, set)) {
        doc.Close();
        return false;
    }
    try {
        parameters = TPDF_TrappingParameters(GLOB_GetDefaultDoc().CopyObject(set, true));
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1200)
            throw;
        Report(error, "Failed to create trap info from file ", file, e);
        return false;
    }
    doc.Close();
    return true;
}

bool TPDF_WriteTrapSetFile(const GFIL_FileSpec& file, const TPDF_TrappingParameters& parameters, std::string* error)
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
    doc.GetRoot().PutCopied(TPDF_Key_Preferences, parameters.GetObject());
    doc.Save(4, 0);
    doc.Close();
    return true;
}
