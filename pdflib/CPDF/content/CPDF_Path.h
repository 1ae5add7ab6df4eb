#pragma once
// CPDF_Path: the page-content view of a geometric path. A GRPH_Path that is
// built from the operands of the PDF path-construction operators (m l c v y
// re), written back as those operators and dumped as readable text. It adds
// no field: copies share the path body and every change goes through
// GRPH_Path, which unshares the body first.

#include <iosfwd>

#include "GRPH/GRPH_Path.h"

class GLOB_ObjectWriterBase;
class GLOB_OperandStack;

class CPDF_Path : public GRPH_Path {
public:
    // An empty path with room for n operators and n points.
    explicit CPDF_Path(int reserve = 0);
    // Shares the other path's body.
    CPDF_Path(const GRPH_Path& other);  // NOLINT: a GRPH_Path is a CPDF_Path's value
    CPDF_Path(const CPDF_Path& other) = default;
    CPDF_Path& operator=(const CPDF_Path& other) = default;
    ~CPDF_Path() override;

    // Appends one operator (GRPH_PathOperator code 1 to 6) whose points come
    // from the top operands of a content operator, the deepest first. Throws
    // 1128018 when too few operands are stacked and 1128021 for an operand
    // that is not a number; the path is unchanged then. Operands are neither
    // popped nor changed.
    void AddOperatorFromOperands(int32_t code, const GLOB_OperandStack& operands);

    // Bounds of all points, the fourth corner of each rectangle included.
    GRPH_Rect GetBoundingBox() const { return GetBounds(); }

    // Writes the path as path operators. A closing h at the very end is left
    // out unless closeAtEnd is set.
    void Write(GLOB_ObjectWriterBase& writer, bool closeAtEnd) const;
    // One readable line per enumerated operator.
    void Dump(std::ostream& out) const;
};
