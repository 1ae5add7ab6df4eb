#pragma once
// The reader of the screen information file: one XML document that describes
// the screen systems, the calibration-curve names and the screen templates of
// the screening feature. Reading clears the process-wide screening tables
// (TSIF_ScreeningTables.h) and fills them with what the document holds; the
// reader shows nothing to the user and reports through its result and the
// problem flag only.

#include <string>

// Parses the file at path, or, with an empty path, the document in text.
// invalidEntries is set when the document was read but some entries were
// rejected. True when the document parsed without parser errors and the
// tables hold a screen system or a calibration name afterwards. A file that
// cannot be opened, or a document that the parser gives up on with an
// exception (a bad XML declaration), gives false; other exceptions of the XML
// library (its initialisation) are logged, the tables cleared, and passed on.
bool TSIF_ParseDocument(const std::string& path, const std::string& text, bool& invalidEntries);

// The file form: the screening definitions read before a screening tool
// starts. Only the result and the problem flag reach the caller.
bool TSIF_ReadScreeningDefinitions(const std::string& path, bool& invalidEntries);
// The text form.
bool TSIF_ReadScreeningDefinitionsFromText(const std::string& text, bool& invalidEntries);
