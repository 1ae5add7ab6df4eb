#pragma once
// Entering objects that paint pixels: the outline of a one-bit mask (traced,
// or its rectangle when the mask is refused, too complex or bitmaps are not
// traced at all), the table of processors that the objects of a page share,
// and the pattern overprint that a shading-pattern paint brings along.
//
// Processors are shared between equivalent objects: an object reaches its
// processor through a link that names the table entry and the translation
// from the processor's matrix to the object's (0, 0 when the object got a
// processor of its own). Entries and links keep their indices for the life
// of the table.

#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "GRPH/GRPH_Matrix.h"
#include "TENG/input/TENG_ImageProcessor.h"

class TENG_EngineContext;
class TENG_PathSet;
struct TENG_BailOutState;
struct TENG_ObjectRecord;

struct TENG_ProcessorEntry {
    TENG_ImageProcessor processor;
    GRPH_Matrix matrix;  // of the object the processor was made for
};

struct TENG_ProcessorLink {
    int32_t processor;
    double dx, dy;  // object translation minus the processor's
};

// The search index of a table, brought up to date by each search: the first
// entry without a processor and, per core class in table order, the entries
// whose cores may be shared. A core is equivalent only to a core of its own
// class, so a search looks at those of its class alone; a page of many
// masks or images then does not compare each with every one before it.
struct TENG_ProcessorIndex {
    std::size_t indexed = 0;  // entries taken in
    int32_t firstEmpty = -1;
    std::unordered_map<std::type_index, std::vector<int32_t>> byClass;
};

struct TENG_ProcessorTable {
    std::vector<TENG_ProcessorEntry> entries;
    std::vector<TENG_ProcessorLink> links;
    mutable TENG_ProcessorIndex index;
};

// The first entry whose handle is empty when the processor is, or whose core
// is equivalent to the processor's.
bool TENG_FindProcessor(const TENG_ImageProcessor& processor, const TENG_ProcessorTable& table, int32_t& index);

// Finds or adds the processor and appends the object's link; returns the
// link's index (the object's image placement).
int32_t TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                               TENG_ProcessorTable& table);
// The same, storing the link's index in the object's record.
void TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                            TENG_ProcessorTable& table, TENG_ObjectRecord& object);

// The context's processor table, created on first use.
TENG_ProcessorTable& TENG_ContextProcessors(TENG_EngineContext& context);

// Registers the processor of object objectIndex of the context: finds or
// adds it in the context's table and appends the object's link, whose index
// becomes the object's image placement. The placement also indexes the
// context's sampling sources (the linked core with the link's translation)
// and image records (a share of the processor with the object matrix).
// Returns the placement.
int32_t TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                               TENG_EngineContext& context, int32_t objectIndex);

// Result codes of TENG_PrepareMaskOutline.
inline constexpr int TENG_kMaskTraced = 1;
inline constexpr int TENG_kMaskRectangle = 2;

// Appends the outline of the element's one-bit mask (an image mask, the Mask
// stream of an image) after the clip group of a: the traced outline
// (result 1), or the image's rectangle under the CTM (result 2) when bitmaps
// are not traced, the trace refuses the mask or the bail-out record finds it
// too complex (counted). Returns 0, with nothing added, for an image with a
// colour-key mask and for an inline image with a Mask entry; 1 otherwise.
// w1 and w2 are working sets.
int TENG_PrepareMaskOutline(const CPDE_Element& element, const GRPH_Matrix& ctm, TENG_PathSet& a,
                            TENG_BailOutState& record, int& result, TENG_PathSet& w1, TENG_PathSet& w2);

// The pattern's ExtGState overprint: for a fill its "op" entry, else its
// "OP"; for a stroke its "OP". found is false when the pattern has none.
void TENG_GetPatternOverprint(const CPDF_Pattern& pattern, bool fill, bool& found, bool& value);

// Mask flags of an entered object's record.
inline constexpr int32_t TENG_kMaskFlagTraced = 0x10;
inline constexpr int32_t TENG_kMaskFlagRectangle = 0x40;

// The engine's insertion of the object in a (clip group first, then the
// object) with crossing options a, b, rules c, d and the object's mask
// flags; true when the object table grew.
using TENG_InsertObjectStep =
    std::function<bool(TENG_PathSet& a, int32_t optionA, int32_t optionB, int32_t ruleC, int32_t ruleD,
                       int32_t maskFlags)>;

// Inserts the object through insert, under the bail-out record's deadlines
// while its bitmap clock runs. When the insertion timed out, the object is
// entered once more as the unit square under the record's image matrix,
// after a's clip group, with flag 0x10 cleared and 0x40 set and options
// (max(a, 0), 1, c, 1). The clock is stopped either way. work is a working
// set. Returns the result of the last insertion.
bool TENG_InsertWithTimeOutRetry(TENG_PathSet& a, TENG_BailOutState& record, int32_t maskFlags, int32_t optionA,
                                 int32_t optionB, int32_t ruleC, int32_t ruleD, TENG_PathSet& work,
                                 const TENG_InsertObjectStep& insert);
