// Colours of pages through the colour utilities and the function evaluator.
// The input is object text: an array [space colour function], where
// dictionaries holding a FuzzStream string become streams with those bytes.
// The colour is converted to process colour and RGB, transferred with the
// function as TR, analysed on a six-plate list with and without overprint,
// painted back as a trap colour; the function (or array) is evaluated over
// 100 samples. Colour spaces that fail their check are skipped, as content
// never hands them on. Every run must end normally or in a coded exception of the
// content module (1128xxx) or the object layer (1151xxx); anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_FunctionEvaluator.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "../FuzzStreams.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_CPDF_ColorUtils: unexpected outcome at line %d\n", line);
    std::abort();
}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        Fail(__LINE__);
}

template <class Call>
void Guarded(Call call)
{
    try {
        call();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

void AskColour(const GLOB_Doc& doc, const GLOB_Object& spaceObject, const GLOB_Object& colourObject,
               const GLOB_Object& transfer)
{
    CPDF_ColorSpace space;
    CPDF_Color colour;
    try {
        // Content reads only colour spaces that pass their family's check.
        if (!CPDF_ColorSpace::IsValid(spaceObject, nullptr))
            return;
        space = CPDF_ColorSpace(spaceObject);
        if (colourObject.GetType() == GLOB_TypeArray && CPDF_Color::IsValid(colourObject, nullptr))
            colour = CPDF_Color(colourObject);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return;
    }
    const CPDF_Function identity(CPDF_GraphicsState::IdentityFunction());
    Guarded([&] { CPDF_ColorUtils::ConvertToDeviceColor(colour, space, identity, identity); });
    Guarded([&] { CPDF_ColorUtils::ConvertToRGBColor(colour, space); });
    Guarded([&] {
        CPDF_GraphicsState state;
        state.SetTransfer(transfer);
        CPDF_ColorUtils::ApplyTransfer(state, space, colour);
    });
    Guarded([&] { CPDF_ColorUtils::IsInkColorSpace(space); });
    Guarded([&] { CPDF_ColorUtils::HasProcessColorantsOnly(space); });
    Guarded([&] { CPDF_ColorUtils::MakeColorantSeparation(space, 0, doc); });

    const std::vector<std::string> plates = {"Cyan", "Magenta", "Yellow", "Black", "Spot1", "Gold"};
    for (const bool overprint : {false, true}) {
        std::vector<CPDF_PaintedColorant> answers;
        bool analysed = false;
        Guarded([&] {
            CPDF_ColorUtils::GetPaintedColorants(answers, plates, space, colour, transfer, overprint, 1, 0);
            analysed = true;
        });
        if (!analysed)
            continue;
        if (answers.size() != plates.size())
            Fail(__LINE__);
        Guarded([&] {
            CPDF_ResourcesDict resources(doc.NewDict(0, false));
            CPDF_GraphicsState state;
            const std::vector<CPDF_ColorSpace> spaces(plates.size(), space);
            const std::vector<CPDF_Color> colours(plates.size(), colour);
            CPDF_ColorUtils::MakeColorantColorSpace(overprint, plates, answers, spaces, colours, resources, state);
        });
    }
}

void AskEvaluator(const GLOB_Object& function)
{
    Guarded([&] {
        const CPDF_FunctionEvaluator evaluator(function);
        const int inputs = evaluator.GetNumInputs();
        const int outputs = evaluator.GetNumOutputs();
        if (inputs < 0 || outputs < 0)
            Fail(__LINE__);
        if (inputs > 16 || outputs > 64)
            return;
        constexpr std::size_t kSamples = 100;
        std::vector<double> in(kSamples * static_cast<std::size_t>(inputs));
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<double>(i % 17) / 8.0 - 0.5;
        std::vector<double> out(kSamples * static_cast<std::size_t>(outputs));
        evaluator.Evaluate(in.data(), out.data(), kSamples);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = VX_FuzzWithStreams(doc, doc.ParseObject(text.c_str(), 0), 0);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    if (object.GetType() != GLOB_TypeArray)
        return 0;
    const int32_t length = object.GetImpl()->ArrayLength(object);
    const GLOB_Object space = length > 0 ? object.GetAt(0) : GLOB_Object();
    const GLOB_Object colour = length > 1 ? object.GetAt(1) : GLOB_Object();
    const GLOB_Object function = length > 2 ? object.GetAt(2) : GLOB_Object();
    AskColour(doc, space, colour, function);
    AskEvaluator(function);
    return 0;
}
