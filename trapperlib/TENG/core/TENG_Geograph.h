#pragma once
// The engine's developer diagnostic: commands read from a control file run
// on the current context, text dumps of the planar map are appended to a
// results file, and the geometry the commands select comes back as one path
// (drawn by the display list as a red stroked path).
//
// Control file, line by line (at most 199 characters per read; a longer line
// counts as several): a first line containing "BEG" with a run number from
// its fourth character (dumps are written only when the number differs from
// the last run's), then commands until a line containing "END":
//   D        the spaths from the context's debug start index on
//   H n      rebuild up to object n (0: the last), timed; then its spaths
//   K c ids  make the objects knock out;  O c ids  make them overprint
//   S i [W options]   spath i;  P i [W options]  object i;  p id  object by ID
// Options: "S" dumps segments, "A" arcs. Numbers that name nothing, and K
// and O lines with fewer IDs than their count, are skipped.
//
// The files' paths are settings (TENG_SetDebugFiles) or the environment
// variables VX_TENG_DEBUG_CONTROL and VX_TENG_DEBUG_RESULTS; by default
// teng-debug.dat and teng-debug.res in the user's home folder. Without a
// readable control file the call does nothing and returns no geometry.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GRPH_Path;
class TENG_EngineContext;
struct TENG_ArcRecord;

// Empty strings go back to the environment or the default.
void TENG_SetDebugFiles(const std::string& control, const std::string& results);
std::string TENG_DebugControlPath();
std::string TENG_DebugResultsPath();
// The process-wide run number back to 0.
void TENG_ResetDebugRunForTests();

// The caller's argument is not read. Without a path no geometry is returned.
void TENG_DebugCommands(TENG_EngineContext& context, const char* argument, GRPH_Path* path,
                        std::vector<double>* colour, int32_t* paintOperator);

void TENG_DumpObject(std::ostream& out, const TENG_EngineContext& context, int32_t object, int32_t externalId,
                     const std::string& options);
void TENG_DumpSpath(std::ostream& out, const TENG_EngineContext& context, int32_t spath, const std::string& options);
void TENG_DumpSegment(std::ostream& out, const TENG_EngineContext& context, int32_t segment);
void TENG_DumpArc(std::ostream& out, const TENG_ArcRecord& arc);
