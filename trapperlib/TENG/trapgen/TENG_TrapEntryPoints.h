#pragma once
// Trap generation's entries: how the engine core hands a built and analysed
// page to trap generation. Each entry turns its input (the whole page, a
// list of boundaries, keep-away parameters, trap records, edited traps) into
// trap candidates, has them built and written through the caller's content
// rewriter, and keeps the engine's trap-ID set in step with what it wrote.
//
// The cancel callback (may be null) is the engine's progress callback while
// an entry runs; every object, boundary, record and candidate polls it, so a
// cancel takes effect within one of them. After a cancel or any other
// exception the trap-ID set holds exactly what it held before the call, so
// dropping the rewriter's output leaves the page as it was.
//
// All entries run on the caller's thread and share process-wide scratch:
// one call at a time.

#include <cstdint>
#include <vector>

class CPDE_ContentRewriter;
class CPDE_Element;
class CPDF_Path;
class GNRC_CancelCallback;
class GRPH_Matrix;
class TENG_EngineContext;
class TPDF_BoundaryID;
class TPDF_TrapMark;
struct TENG_KeepAwaySettings;
struct TENG_TrapSettings;

// Traps the whole page; the number of distinct boundaries trapped.
int32_t TENG_TrapPage(TENG_EngineContext& context, const TENG_TrapSettings& settings, CPDE_ContentRewriter& rewriter,
                      GNRC_CancelCallback* callback);

// The page pass of TENG_TrapPage and TENG_KeepAway: counts the pass, lists
// the boundary candidates of every object and builds them. With Retrap
// Common Boundaries every boundary is trapped again (the set is emptied,
// its contents kept until the pass succeeds); otherwise boundaries already
// in the set are passed over.
void TENG_TrapAllObjects(CPDE_ContentRewriter& rewriter, TENG_EngineContext& context,
                         const TENG_TrapSettings& settings, int32_t& count);

// Traps the listed boundaries (only those, whatever else the runs touch).
int32_t TENG_TrapBoundaries(TENG_EngineContext& context, const TENG_TrapSettings& settings,
                            const std::vector<TPDF_BoundaryID>& boundaries, CPDE_ContentRewriter& rewriter,
                            GNRC_CancelCallback* callback);

// Keep-away traps around every object: always retraps.
int32_t TENG_KeepAway(TENG_EngineContext& context, const TENG_KeepAwaySettings& settings,
                      CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback);

// Writes the traps the records describe: kind 0 along the record's boundary,
// kind 1 and 2 a spread or choke of the record's one object. Records of
// other kinds, or with widths that are not finite or are negative, give no
// trap.
void TENG_WriteTrapRecords(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& records,
                           CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback);

// Writes new records, then rewrites the edited ones from their current trap
// elements (trapElements[k] belongs to editedRecords[k]); the number of
// rewrites that failed. A failed rewrite leaves its boundary in the set.
int32_t TENG_ApplyTrapEdits(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& newRecords,
                            const std::vector<TPDF_TrapMark>& editedRecords,
                            const std::vector<std::vector<CPDE_Element>>& trapElements,
                            CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback);

// Adds the drawn shape (path, in the coordinates that matrix maps to page
// space) to the trap made of trapElements, or cuts it away; true when the
// trap was rewritten. On false the set is as before.
bool TENG_EditTrapShape(TENG_EngineContext& context, bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                        const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& rewriter,
                        GNRC_CancelCallback* callback);
