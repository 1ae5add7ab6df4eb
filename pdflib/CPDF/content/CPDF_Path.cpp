#include "CPDF/content/CPDF_Path.h"

#include <ostream>
#include <sstream>

#include "CPDF/content/CPDF_PathEnumerator.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

constexpr int kErrTooFewOperands = 1128018;
constexpr int kErrOperandKind = 1128021;

bool IsNumber(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger || operand.GetKind() == GLOB_OperandReal;
}

double NumberOf(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger ? static_cast<double>(operand.GetInteger()) : operand.GetReal();
}

}  // namespace

CPDF_Path::CPDF_Path(int reserve)
{
    if (reserve > 0)
        Reserve(reserve);
}

CPDF_Path::CPDF_Path(const GRPH_Path& other) : GRPH_Path(other) {}

CPDF_Path::~CPDF_Path() = default;

void CPDF_Path::AddOperatorFromOperands(int32_t code, const GLOB_OperandStack& operands)
{
    const size_t count = operands.GetCount();
    if (code == GRPH_PathOperator::Rect) {
        if (count < 4) {
            std::ostringstream text;
            text << "Expected 4 arguments, found " << count;
            throw GLIB_Exception(kErrTooFewOperands, text.str(), __FILE__, __LINE__);
        }
        const size_t first = count - 4;
        bool numeric = true;
        for (size_t i = first; i < count; ++i)
            numeric = numeric && IsNumber(operands.Get(i));
        if (!numeric) {
            std::ostringstream text;
            text << "Expected 4 numeric control point, found: ";
            for (size_t i = first; i < count; ++i) {
                if (i > first)
                    text << ", ";
                operands.Get(i).Print(text);
            }
            throw GLIB_Exception(kErrOperandKind, text.str(), __FILE__, __LINE__);
        }
        const double x = NumberOf(operands.Get(first));
        const double y = NumberOf(operands.Get(first + 1));
        const double w = NumberOf(operands.Get(first + 2));
        const double h = NumberOf(operands.Get(first + 3));
        const GRPH_Point corners[3] = {{x, y}, {x + w, y}, {x, y + h}};
        AddOperatorPoints(code, corners, 3);
        return;
    }

    const int n = GRPH_PointsPerOperator(code);
    const size_t needed = static_cast<size_t>(2 * n);
    if (count < needed) {
        std::ostringstream text;
        text << "Expected " << needed << " arguments, found " << count;
        throw GLIB_Exception(kErrTooFewOperands, text.str(), __FILE__, __LINE__);
    }
    GRPH_Point points[3];
    const size_t first = count - needed;
    for (size_t i = 0; i < needed; ++i) {
        const GLOB_Operand& operand = operands.Get(first + i);
        if (!IsNumber(operand)) {
            std::ostringstream text;
            text << "Expected numeric control point, found: ";
            operand.Print(text);
            throw GLIB_Exception(kErrOperandKind, text.str(), __FILE__, __LINE__);
        }
        (i % 2 == 0 ? points[i / 2].x : points[i / 2].y) = NumberOf(operand);
    }
    AddOperatorPoints(code, points, n);
}

void CPDF_Path::Write(GLOB_ObjectWriterBase& writer, bool closeAtEnd) const
{
    CPDF_PathEnumerator walk(*this);
    GRPH_Point p[3];
    auto points = [&](int n) {
        for (int i = 0; i < n; ++i)
            writer.WritePoint(p[i].x, p[i].y);
    };
    while (walk.HasMore()) {
        const int32_t code = walk.Next();
        walk.GetOperator(p[0], p[1], p[2]);
        switch (code) {
        case GRPH_PathOperator::ClosePath:
            if (closeAtEnd || walk.HasMore())
                writer.WriteOperator("h");
            break;
        case GRPH_PathOperator::CurveTo: points(3); writer.WriteOperator("c"); break;
        case GRPH_PathOperator::CurveToV: points(2); writer.WriteOperator("v"); break;
        case GRPH_PathOperator::CurveToY: points(2); writer.WriteOperator("y"); break;
        case GRPH_PathOperator::LineTo: points(1); writer.WriteOperator("l"); break;
        case GRPH_PathOperator::MoveTo: points(1); writer.WriteOperator("m"); break;
        case GRPH_PathOperator::Rect: points(2); writer.WriteOperator("re"); break;
        default: {
            std::ostringstream text;
            text << "Unknown path operator encountered: " << code;
            GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
            break;
        }
        }
    }
}

void CPDF_Path::Dump(std::ostream& out) const
{
    CPDF_PathEnumerator walk(*this);
    GRPH_Point a, b, c;
    while (walk.HasMore()) {
        const int32_t code = walk.Next();
        walk.GetOperator(a, b, c);
        switch (code) {
        case GRPH_PathOperator::ClosePath: out << "ClosePath"; break;
        case GRPH_PathOperator::CurveTo: out << "CurveTo " << a << " " << b << " " << c; break;
        case GRPH_PathOperator::CurveToV: out << "CurveToV " << a << " " << b; break;
        case GRPH_PathOperator::CurveToY: out << "CurveToY " << a << " " << b; break;
        case GRPH_PathOperator::LineTo: out << "LineTo " << a; break;
        case GRPH_PathOperator::MoveTo: out << "MoveTo " << a; break;
        case GRPH_PathOperator::Rect: out << "Rect " << a << " " << b.x << " " << b.y; break;
        default:
            out << "Unknown operator";
            GLIB_LogMessage(GLIB_LOG_WARNING, "Unknown path operator encountered", __FILE__, __LINE__);
            break;
        }
        out << "\n" << std::flush;
    }
}
