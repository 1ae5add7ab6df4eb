#pragma once
// Image-mask tracing: the rows of a one-bit mask are read one after another
// and the boundary between painted and unpainted pixels is followed along
// the pixel edges (cracks). The result is a table of closed chains of unit
// steps (0 east, 2 up one row, 4 west, 6 down one row) from integer corners
// in row coordinates (y growing downward, row 0 first). Painted pixels keep
// to the right of their chains, so outer boundaries run clockwise as seen on
// the page and holes counter-clockwise; painted pixels touching only at a
// corner share one outline (8-connected), unpainted ones do not. Under a
// mirroring image matrix the chains run the other way (and the roles of
// painted and unpainted at such corners are exchanged), so that after the
// matrix the outlines keep that orientation.
//
// Memory is bounded: the pending cracks are kept in a node table; when more
// than a band's worth is pending, completed loops are written out and every
// open stretch is folded into one stand-in node whose codes move to a piece
// store. Masks wider or taller than 65,534 pixels are refused, as are masks
// whose crack count passes the caller's node limit.
//
// The chains then become straight-line sub-paths of a TENG_PathSet in user
// space (TENG_MaskChainsToPaths), and the mask's figures go to the path
// set's bail-out record; very fine masks have their staircases smoothed
// (TENG_SmoothMaskOutlines).

#include <cstddef>
#include <cstdint>
#include <vector>

class CPDF_DecodeArray;
class GLOB_StreamData;
class TENG_PathSet;

// One chain: count codes from `offset` of the table's code buffer.
struct TENG_MaskChain {
    int64_t count = 0;
    size_t offset = 0;
    uint16_t startX = 0, startY = 0;
    uint8_t closed = 0;
};

struct TENG_MaskChainTable {
    std::vector<TENG_MaskChain> chains;
    std::vector<uint8_t> codes;
    // Figures of the last trace: cracks created and the most nodes pending
    // at one time (what band mode holds down).
    int64_t nodesCreated = 0;
    int64_t peakPending = 0;
};

// Supplies the packed rows of a mask; false when the data ended first.
class TENG_MaskRowSource
{
public:
    virtual ~TENG_MaskRowSource() = default;
    virtual bool ReadRow(uint8_t* out, size_t bytes) = 0;
};

// The decoded bytes of stream data, row by row across its chunks.
class TENG_StreamRowSource : public TENG_MaskRowSource
{
public:
    explicit TENG_StreamRowSource(const GLOB_StreamData& data);
    ~TENG_StreamRowSource() override;
    TENG_StreamRowSource(const TENG_StreamRowSource&) = delete;
    TENG_StreamRowSource& operator=(const TENG_StreamRowSource&) = delete;
    bool ReadRow(uint8_t* out, size_t bytes) override;

private:
    struct State;
    State* state_;
};

// Pending nodes above which completed parts are moved out.
inline constexpr int64_t TENG_kMaskBandNodes = 99999;
// Largest mask side the tracer takes.
inline constexpr int64_t TENG_kMaxMaskSide = 65534;

// Traces a mask into the path set (through TENG_MaskChainsToPaths). decode:
// no pair ([0 1] implied) or one pair, a low end of 0.001 or more meaning a
// sample 1 is painted; matrix: the unit square to user space. nodeLimit 0:
// none. False (nothing added) for an illegal decode array (logged), data
// that ends early (logged), a mask too large, or too many cracks.
bool TENG_TraceImageMask(const GLOB_StreamData& data, int64_t width, int64_t height, const CPDF_DecodeArray& decode,
                         const double matrix[6], int64_t nodeLimit, TENG_PathSet& ps);

// Reads and traces all rows into the chain table. setIsPainted: a set bit is
// painted (else a clear bit); positiveDet: the image matrix keeps the
// orientation. bandNodes: pending nodes that start a band.
bool TENG_TraceMaskRows(TENG_MaskRowSource& rows, int64_t width, int64_t height, bool setIsPainted, bool positiveDet,
                        int64_t nodeLimit, TENG_MaskChainTable& out, int64_t bandNodes = TENG_kMaskBandNodes);

// One straight-line sub-path per closed chain (a run of equal codes is one
// segment), the corner (x, y) at image point (x / w, (h - y) / h) under the
// matrix; open chains are logged and skipped. Writes the mask's figures to
// ps.budget when it is set.
void TENG_MaskChainsToPaths(const TENG_MaskChainTable& table, int64_t width, int64_t height, const double matrix[6],
                            TENG_PathSet& ps);

// Smooths the mask's sub-paths (groupSplit to the end) when its pixels are
// within half the tolerance on both axes, it added at most 200 segments and
// no more sub-paths than 1% of its pixels; uses ps.budget's figures. A
// failed simplification keeps the staircases.
void TENG_SmoothMaskOutlines(TENG_PathSet& ps, double tolerance, TENG_PathSet& scratch1, TENG_PathSet& scratch2);
