#pragma once
// Trap-set files: one trapping parameter set saved in a file of its own, a
// document in PDF object syntax whose first line is "%VaxoTrapParams-1.0"
// and whose catalog holds the set under "VAXO_Preferences" (a trapping-
// details file holds trapping details under "VAXO_TrappingDetails"). The files go
// through the host back end of the object layer, which reads and writes
// such non-PDF documents itself.

#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

// Reads the set into parameters (a copy in the default in-memory document,
// independent of the file). False with "Failed to open COS parameter file "
// and the reason in error when the file cannot be opened as such a document;
// false without text when it opens but holds no set (a PDF file, a details
// file). Other errors pass through.
bool TPDF_ReadTrapSetFile(const GFIL_FileSpec& file, TPDF_TrappingParameters& parameters, std::string* error);
// Writes the set into a new file. False with "Failed to open COS parameter
// file " and the reason when the file cannot be created; other errors
// (saving included) pass through.
bool TPDF_WriteTrapSetFile(const GFIL_FileSpec& file, const TPDF_TrappingParameters& parameters,
                           std::string* error);
// The same pair for trapping details. A trap-set file read as details (and
// the other way round) gives false without text.
bool TPDF_ReadTrappingDetailsFile(const GFIL_FileSpec& file, TPDF_ColorantDetails& details, std::string* error);
bool TPDF_WriteTrappingDetailsFile(const GFIL_FileSpec& file, const TPDF_ColorantDetails& details,
                                   std::string* error);
