// CPDE_BlendDetectorProcessor::ColourTrail: whether a colour continues the
// colours of a run in small, steady steps.

#include "CPDE/CPDE_BlendDetectorProcessor.h"

namespace {

constexpr double kSameColour = 1.0 / 65535.0;
constexpr double kLargeStep = 0.0225; // a step of 0.15
constexpr double kSmallStep = 0.0025; // a step of 0.05

} // namespace

void CPDE_BlendDetectorProcessor::ColourTrail::Start(const ColourVector& v)
{
    *this = ColourTrail();
    lastColour = v;
}

bool CPDE_BlendDetectorProcessor::ColourTrail::Accepts(const ColourVector& v)
{
    const ColourVector d{v.x - lastColour.x, v.y - lastColour.y, v.z - lastColour.z};
    const double q = d.x * d.x + d.y * d.y + d.z * d.z;
    if (q <= kSameColour)
        return true; // the same colour: nothing changes
    bool accepted = false;
    if (coloursAccepted <= 1)
        accepted = q <= kLargeStep;
    else if (q > kLargeStep && q > 9.0 * (sumSquaredSteps / coloursAccepted))
        accepted = false; // more than three times the mean step
    else if (q <= kSmallStep)
    {
        ++steadySteps;
        accepted = true;
    }
    else
    {
        const double dot = d.x * lastStep.x + d.y * lastStep.y + d.z * lastStep.z;
        if (dot * dot / (q * lastSquaredStep) >= 0.25)
        {
            // The direction turned by at most 60 degrees.
            ++steadySteps;
            accepted = true;
        }
        else if (steadySteps >= 7 && q <= kLargeStep)
        {
            // A new leg of the blend.
            steadySteps = 0;
            accepted = true;
        }
    }
    if (!accepted)
        return false;
    lastStep = d;
    lastColour = v;
    lastSquaredStep = q;
    sumSquaredSteps += q;
    ++coloursAccepted;
    return true;
}
