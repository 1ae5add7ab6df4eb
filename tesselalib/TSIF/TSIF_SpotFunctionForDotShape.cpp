#include "TSIF/TSIF_SpotFunctionForDotShape.h"

#include <string_view>

namespace {

struct Row {
    std::string_view dotShape;
    std::string_view spotFunction;  // empty: the dot shape's own name
};

// First matching row wins.
constexpr Row kRows[] = {
    {"Round-Square", "Round"},
    {"RoundSquare", "Round"},
    {"Euclidean", "Round"},
    {"RoundSquare(Euclidean)", "Round"},
    {"Round-Square(Euclidean)", "Round"},
    {"Fluxeron", "Round"},
    {"Fluxeron-2", "Round"},
    {"Diamond", "Round"},
    {"Corvane", "Round"},
    {"Smooth Elliptical", "Round"},
    {"Ellipse", "Ellipse"},
    {"Elliptical", "Ellipse"},
    {"EllipticalP", "Ellipse"},
    {"Round", "SimpleDot"},
    {"Square", "Square"},
    {"Checker", "Square"},
    {"Line", "Line"},
    {"Diamond-AM", "Diamond"},
    {"EllipseA", ""},
    {"InvertedEllipseA", ""},
    {"EllipseB", ""},
    {"EllipseC", ""},
    {"InvertedEllipseC", ""},
    {"LineX", ""},
    {"LineY", ""},
    {"Cross", ""},
    {"Rhomboid", ""},
    {"DoubleDot", ""},
    {"InvertedDoubleDot", ""},
    {"CosineDot", ""},
    {"Double", ""},
    {"InvertedDouble", ""},
    {"InvertedRound", "InvertedSimpleDot"},
};

} // namespace

std::string TSIF_SpotFunctionForDotShape(const std::string& dotShape)
{
    for (const Row& row : kRows) {
        if (row.dotShape == dotShape)
            return std::string(row.spotFunction.empty() ? row.dotShape : row.spotFunction);
    }
    return "Round";
}
