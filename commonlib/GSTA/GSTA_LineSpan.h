#pragma once

// Extent of the crossings of path segments with one horizontal or vertical
// line. The callback receives a segment (x0, y0)-(x1, y1), the line's
// coordinate and the minimum and maximum to widen.
struct GSTA_LineSpan {
    using Crossing = void (*)(double x0, double y0, double x1, double y1, double coordinate,
                              double& minimum, double& maximum);

    // Sets the line and the callback and empties the span (minimum at the
    // largest finite double, maximum at the most negative one).
    void Init(Crossing crossingCallback, double lineCoordinate);

    // Crossings with the horizontal line y = coordinate: their x values.
    static void CrossHorizontal(double x0, double y0, double x1, double y1, double coordinate,
                                double& minimum, double& maximum);
    // Crossings with the vertical line x = coordinate: their y values.
    static void CrossVertical(double x0, double y0, double x1, double y1, double coordinate,
                              double& minimum, double& maximum);

    double coordinate = 0.0;
    Crossing callback = nullptr;
    double minimum = 0.0;
    double maximum = 0.0;
};
