#pragma once
// TRPR_MagnificationMsg: a new zoom factor for the trap editor's page view,
// from its magnification box, its fit buttons or the page view's zoom tools.

#include "GLIB/GLIB_Message.h"

class TRPR_MagnificationMsg : public GLIB_Message
{
public:
    static constexpr double kFitPage = -1.0;
    static constexpr double kFitWidth = -2.0;

    TRPR_MagnificationMsg() = default;
    explicit TRPR_MagnificationMsg(double factor) : magnification(factor) {}

    // "TRPR_MagnificationMsg: magnification : <percent> %".
    std::string Describe() const override;

    // 1.0 is 100%; kFitPage fits the page, kFitWidth its width.
    double magnification = 1.0;
};
