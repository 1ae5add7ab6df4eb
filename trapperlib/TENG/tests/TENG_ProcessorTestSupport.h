#pragma once
// Fixtures of the processor-core tests: an in-memory document, resources,
// separation lists, image and shading elements made from PDF text, and a
// rectangular trap path.

#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_PathOperator.h"

struct TENG_TestSeparations {
    std::vector<std::string> names;
    std::vector<CPDF_ColorSpace> spaces;
    std::vector<CPDF_Color> colors;
};

inline GLOB_Doc TENG_NewTestDoc()
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    return doc;
}

// Process plates first (their own DeviceCMYK colours), then spot plates
// with a DeviceCMYK colour each (0.1 * their position in cyan and 1 black).
inline TENG_TestSeparations TENG_Separations(const std::vector<std::string>& names)
{
    TENG_TestSeparations s;
    s.names = names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        double cmyk[4] = {0, 0, 0, 0};
        const std::string& n = names[i];
        if (n == "Cyan")
            cmyk[0] = 1;
        else if (n == "Magenta")
            cmyk[1] = 1;
        else if (n == "Yellow")
            cmyk[2] = 1;
        else if (n == "Black")
            cmyk[3] = 1;
        else
            cmyk[0] = 0.1 * static_cast<double>(i + 1), cmyk[3] = 1;
        s.spaces.push_back(CPDF_ColorSpace::MakeDeviceCMYK());
        s.colors.emplace_back(cmyk, 4);
    }
    return s;
}

inline TENG_TestSeparations TENG_CMYKSeparations()
{
    return TENG_Separations({"Cyan", "Magenta", "Yellow", "Black"});
}

inline CPDF_ResourcesDict TENG_NewResources(const GLOB_Doc& doc)
{
    return CPDF_ResourcesDict(doc.NewDict(0, true));
}

inline CPDF_Path TENG_RectPath(double x, double y, double w, double h)
{
    CPDF_Path path;
    path.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(x, y), GRPH_Point(x + w, y), GRPH_Point(x, y + h));
    return path;
}

inline CPDF_GraphicsState TENG_StateWithCTM(const GRPH_Matrix& ctm, bool overprint = false)
{
    CPDF_GraphicsState state;
    state.SetCTM(ctm);
    state.SetFillOverprint(overprint);
    return state;
}

// An image XObject element over the samples; dict is the image dictionary's
// text without Type, Subtype and Length.
inline CPDE_Element TENG_ImageElement(const GLOB_Doc& doc, const std::string& dict, const std::string& samples,
                                      const CPDF_GraphicsState& state)
{
    const std::string full = "<< /Type /XObject /Subtype /Image " + dict.substr(2);
    const GLOB_Object image = doc.NewStream(GLOB_StreamData(samples), doc.ParseObject(full.c_str(), 0));
    return CPDE_Element::MakeImageXObject("Im0", image, state, CPDF_MarkList(), CPDF_ResourcesDict());
}

inline CPDF_Shading TENG_Shading(const GLOB_Doc& doc, const std::string& dict)
{
    return CPDF_Shading(doc.ParseObject(dict.c_str(), 0));
}

// Tint records painting the listed separations with the tints, the others
// left alone.
inline std::vector<CPDF_PaintedColorant> TENG_Tints(std::size_t count, const std::vector<std::size_t>& painted,
                                                    double tint)
{
    std::vector<CPDF_PaintedColorant> tints(count, CPDF_PaintedColorant{0.0, 0, 0});
    for (std::size_t i : painted)
        tints[i] = CPDF_PaintedColorant{tint, 1, 0};
    return tints;
}
