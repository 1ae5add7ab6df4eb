// CPDF_ColorUtils: which plates a colour paints, and colour spaces that
// paint exactly a set of plates (the colours of traps).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/colour/iCPDF_ColorUtilsSupport.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

// A tint above this paints.
constexpr double kPaintThreshold = 1.0 / 65535.0;
// The most colorants one trap colour may name.
constexpr std::size_t kMaxDeviceNColorants = 8;

const char* const kProcessNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};

// A recorded tint lies in 0..1; NaN records as 0.
double Tint(double value)
{
    if (!(value > 0.0))
        return 0.0;
    return value < 1.0 ? value : 1.0;
}

// Overwrites the record of the first list entry equal to name; a name off
// the list sets nothing.
void SetColorant(std::vector<CPDF_PaintedColorant>& answers, const std::vector<std::string>& colorants,
                 const std::string& name, const CPDF_PaintedColorant& value)
{
    const auto at = std::find(colorants.begin(), colorants.end(), name);
    if (at != colorants.end())
        answers[static_cast<std::size_t>(at - colorants.begin())] = value;
}

void SetColorant(std::vector<CPDF_PaintedColorant>& answers, const std::vector<std::string>& colorants,
                 const char* name, const CPDF_PaintedColorant& value)
{
    for (std::size_t i = 0; i < colorants.size(); ++i)
        if (colorants[i] == name) {
            answers[i] = value;
            return;
        }
}

[[noreturn]] void ThrowSpaceError(const std::string& message, const CPDF_ColorSpace& space, int line)
{
    CPDF_Exception error(1128003, message, __FILE__, line);
    error.SetParameter(0, space.GetFamilyName());
    throw error;
}

// A graphics state's black generation or undercolour removal as a
// function; a name (Default) or a missing entry is the identity.
CPDF_Function DeviceFunction(const GLOB_Object& object)
{
    if (object.IsEmpty() || object.GetType() == GLOB_TypeNull || object.GetType() == GLOB_TypeName)
        return CPDF_Function();
    return CPDF_Function(object);
}

}  // namespace

void CPDF_ColorUtils::GetPaintedColorants(std::vector<CPDF_PaintedColorant>& answers,
                                          const std::vector<std::string>& colorants, const CPDF_ColorSpace& space,
                                          const CPDF_Color& color, const GLOB_Object& transfer, bool overprint,
                                          int32_t overprintMode, int32_t tag)
{
    answers.assign(colorants.size(), CPDF_PaintedColorant{0.0, overprint ? 0 : 1, 0});

    // An Indexed colour is looked up and analysed again in the base space.
    // (Made only then: even an empty colour value allocates.)
    CPDF_ColorSpace base;
    std::optional<CPDF_Color> lookup;
    const CPDF_ColorSpace* s = &space;
    const CPDF_Color* c = &color;
    for (int32_t depth = 0;; ++depth) {
        switch (s->GetFamily()) {
        case CPDF_CST_DeviceCMYK: {
            double source[4], tints[4];
            for (int32_t i = 0; i < 4; ++i)
                source[i] = iCPDF_Component(*c, i);
            ApplyTransferToCMYK(transfer, source, tints);
            const int32_t mode = overprint && tag == 0 ? overprintMode : 0;
            for (int32_t i = 0; i < 4; ++i) {
                const int32_t painted = mode == 0 || tints[i] > kPaintThreshold ? 1 : 0;
                SetColorant(answers, colorants, kProcessNames[i], CPDF_PaintedColorant{Tint(tints[i]), painted, tag});
            }
            return;
        }
        case CPDF_CST_DeviceGray: {
            double gray = 0.0;
            ApplyTransferToGray(transfer, iCPDF_Component(*c, 0), gray);
            SetColorant(answers, colorants, "Black", CPDF_PaintedColorant{Tint(1.0 - gray), 1, tag});
            return;
        }
        case CPDF_CST_Separation: {
            const CPDF_PaintedColorant value{Tint(iCPDF_Component(*c, 0)), 1, tag};
            const std::string name = s->GetSeparationColorSpace().GetColorantName();
            if (name == "All")
                std::fill(answers.begin(), answers.end(), value);
            else
                SetColorant(answers, colorants, name, value);
            return;
        }
        case CPDF_CST_DeviceN: {
            // The names are read in place: this runs for every painted object.
            const int32_t count = s->GetCore()->GetNumComponents();
            const GLOB_Object names = s->GetCore()->GetObject().GetAt(1);
            for (int32_t i = 0; i < count; ++i) {
                const std::string name = names.GetAt(i).GetNameValue();
                const double tint = iCPDF_Component(*c, i);
                const auto at = std::find(colorants.begin(), colorants.end(), name);
                if (at != colorants.end()) {
                    answers[static_cast<std::size_t>(at - colorants.begin())] = CPDF_PaintedColorant{Tint(tint), 1, tag};
                } else if (name != "None" && tint > kPaintThreshold) {
                    throw CPDF_Exception(1128002,
                                         "Page paints unknown colorant " + name + " - color matching is required",
                                         __FILE__, __LINE__);
                }
            }
            return;
        }
        case CPDF_CST_Indexed: {
            CPDF_ColorSpace next;
            if (depth >= iCPDF_ColorSpaceNesting::kMaxDepth || !s->GetCore()->HasBaseColorSpace(&next))
                ThrowSpaceError("Index color space has no base color space", *s, __LINE__);
            lookup = iCPDF_IndexedLookup(*s, *c);
            base = next;
            s = &base;
            c = &*lookup;
            continue;
        }
        default:
            ThrowSpaceError("Page contains " + CPDF_ColorSpace::FamilyNameOrNull(s->GetFamily()) + " colorspace", *s,
                            __LINE__);
        }
    }
}

void CPDF_ColorUtils::MakeColorantColorSpace(bool fill, const std::vector<std::string>& colorants,
                                             const std::vector<CPDF_PaintedColorant>& answers,
                                             const std::vector<CPDF_ColorSpace>& spaces,
                                             const std::vector<CPDF_Color>& colours, CPDF_ResourcesDict& resources,
                                             CPDF_GraphicsState& state)
{
    // 1. The painted colorants, in list order. A process colour is worked
    // out when a new space needs it; only conversions from other families
    // (which read the state's functions and may refuse a colour) are made
    // here, as the colorants are met.
    struct Selected {
        const std::string* name;
        double tint;
        std::size_t plate;
        int32_t converted;  // index into `converted`; -1 none
    };
    static std::vector<Selected> selected;  // reused: no allocation once warm
    selected.clear();
    std::vector<CPDF_Color> converted;
    const std::size_t plates = std::min(colorants.size(), answers.size());
    CPDF_Function ucr, bg;
    bool functionsRead = false;
    std::size_t zeroTints = 0;
    for (std::size_t i = 0; i < plates; ++i) {
        if (answers[i].painted == 0)
            continue;
        int32_t conversion = -1;
        if (i < spaces.size() && i < colours.size() && spaces[i].GetFamily() != CPDF_CST_DeviceCMYK) {
            if (!functionsRead) {
                ucr = DeviceFunction(state.GetUndercolorRemoval());
                bg = DeviceFunction(state.GetBlackGeneration());
                functionsRead = true;
            }
            converted.push_back(iCPDF_FitColor(ConvertToDeviceColor(colours[i], spaces[i], ucr, bg), 4));
            conversion = static_cast<int32_t>(converted.size() - 1);
        }
        if (answers[i].tint == 0.0)
            ++zeroTints;
        selected.push_back(Selected{&colorants[i], answers[i].tint, i, conversion});
    }
    const auto processOf = [&](const Selected& s) {
        if (s.converted >= 0)
            return converted[static_cast<std::size_t>(s.converted)];
        if (s.plate < spaces.size() && s.plate < colours.size())
            return iCPDF_FitColor(colours[s.plate], 4);
        return CPDF_Color(4);
    };
    const std::size_t n = selected.size();
    const std::size_t all = colorants.size();
    // 2. Some plate is left alone.
    const bool partial = n < all;

    CPDF_ColorSpace paintSpace;
    std::optional<CPDF_Color> paint;
    bool overprint = false;
    int32_t mode = 0;

    // 3. Process plates alone: DeviceCMYK, whose zero components leave
    // their plates alone under overprint mode 1.
    const bool processOnly = std::all_of(selected.begin(), selected.end(),
                                         [](const Selected& s) { return CPDF_Colorant::IsProcessColorant(*s.name); });
    if (n <= 4 && processOnly && (zeroTints == 0 || n == 4)) {
        paintSpace = CPDF_ColorSpace::MakeDeviceCMYK();
        paint.emplace(4);
        for (const Selected& s : selected) {
            unsigned slot = 0;
            CPDF_Colorant::GetProcessColorantType(*s.name, slot);
            paint->SetComponent(static_cast<int32_t>(slot), s.tint);
        }
        overprint = n < std::max<std::size_t>(all, 4);
        mode = n != 4 ? 1 : 0;
    } else {
        // 4. Painting every plate: zero tints need not be named, but one
        // colorant always stays.
        if (!partial && zeroTints > 0) {
            for (std::size_t i = selected.size(); i-- > 0 && selected.size() > 1;)
                if (selected[i].tint == 0.0)
                    selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(i));
        }
        overprint = partial;
        mode = 0;

        // 5. A space of the resources that serves these names.
        std::vector<std::string> names;
        paint.emplace(static_cast<int32_t>(selected.size()));
        for (std::size_t i = 0; i < selected.size(); ++i) {
            names.push_back(*selected[i].name);
            paint->SetComponent(static_cast<int32_t>(i), selected[i].tint);
        }
        const GLOB_Object found = resources.FindColorantColorSpace(names);
        if (!found.IsEmpty() && found.GetType() != GLOB_TypeNull) {
            paintSpace = CPDF_ColorSpace(found);
        } else {
            // 6. A new one, added to the resources under a "CS" name.
            if (names.size() > kMaxDeviceNColorants)
                throw CPDF_Exception(1128029,
                                     "Internal Error: cannot create a deviceN color space with " +
                                         std::to_string(names.size()) + " separations.",
                                     __FILE__, __LINE__);
            std::vector<CPDF_Color> processColours;
            for (const Selected& s : selected)
                processColours.push_back(processOf(s));
            resources.EnsureDictionary();
            const GLOB_Doc doc = resources.GetDictionary().GetDoc();
            const CPDF_ColorSpace cmyk = CPDF_ColorSpace::MakeDeviceCMYK();
            CPDF_ColorSpace made;
            if (names.size() == 1)
                made = CPDF_ColorSpace(CPDF_SeparationColorSpace(doc, names[0], cmyk, processColours[0], false));
            else
                made = CPDF_ColorSpace(CPDF_DeviceNColorSpace(doc, names, cmyk, processColours, false));
            const std::string name = resources.AddColorSpace(made.GetCore()->GetObject(), "CS");
            paintSpace = resources.GetColorSpace(name);
        }
    }

    // 7. The paint.
    if (fill) {
        state.SetFillColorSpace(paintSpace);
        state.SetFillColor(*paint);
        state.SetFillOverprint(overprint);
    } else {
        state.SetStrokeColorSpace(paintSpace);
        state.SetStrokeColor(*paint);
        state.SetStrokeOverprint(overprint);
    }
    state.SetOverprintMode(mode);
}

CPDF_SeparationColorSpace CPDF_ColorUtils::MakeColorantSeparation(const CPDF_ColorSpace& space, int32_t index,
                                                                  const GLOB_Doc& doc)
{
    const CPDF_ColorSpace cmyk = CPDF_ColorSpace::MakeDeviceCMYK();
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceGray: {
        const double black[4] = {0, 0, 0, 1};
        return CPDF_SeparationColorSpace(doc, "Black", cmyk, CPDF_Color(black, 4), false);
    }
    case CPDF_CST_DeviceCMYK: {
        if (index < 0 || index > 3)
            ThrowSpaceError("Colorant index " + std::to_string(index) + " is out of range", space, __LINE__);
        CPDF_Color full(4);
        full.SetComponent(index, 1.0);
        return CPDF_SeparationColorSpace(doc, kProcessNames[index], cmyk, full, false);
    }
    case CPDF_CST_Separation: {
        const GLOB_Object object = space.GetCore()->GetObject();
        if (object.GetImpl() == doc.GetImpl())
            return space.GetSeparationColorSpace();
        return CPDF_SeparationColorSpace(doc.CopyObject(object, true));
    }
    case CPDF_CST_DeviceN: {
        const CPDF_DeviceNColorSpace deviceN = space.GetDeviceNColorSpace();
        const std::vector<std::string> names = deviceN.GetColorantNames();
        if (index < 0 || static_cast<std::size_t>(index) >= names.size())
            ThrowSpaceError("Colorant index " + std::to_string(index) + " is out of range", space, __LINE__);
        if (names.size() == 1)
            return CPDF_SeparationColorSpace(doc, names[0], deviceN.GetAlternateColorSpace(),
                                             deviceN.GetTintTransform().GetObject(), false);
        CPDF_ColorSpace alternate;
        CPDF_Color full;
        deviceN.GetColorantAlternateColor(index, alternate, full, true);
        return CPDF_SeparationColorSpace(doc, names[static_cast<std::size_t>(index)], alternate, full, false);
    }
    default:
        return CPDF_SeparationColorSpace(GLOB_Object());
    }
}

bool CPDF_ColorUtils::IsInkColorSpace(const CPDF_ColorSpace& space)
{
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceCMYK:
    case CPDF_CST_Separation:
    case CPDF_CST_DeviceN: return true;
    case CPDF_CST_ICCBased: return space.GetCore()->GetNumComponents() == 4;
    default: return false;
    }
}

bool CPDF_ColorUtils::HasProcessColorantsOnly(const CPDF_ColorSpace& space)
{
    if (space.GetFamily() == CPDF_CST_DeviceCMYK)
        return true;
    static const std::vector<std::string> process = CPDF_ColorSpace::MakeDeviceCMYK().GetConversionColorants();
    for (const std::string& name : space.GetColorantNames())
        if (!CPDF_Colorant::IsAllOrNone(name) && std::find(process.begin(), process.end(), name) == process.end())
            return false;
    return true;
}

std::wstring CPDF_ColorUtils::JoinColorantNames(const std::vector<std::string>& names)
{
    std::wstring joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += L", ";
        joined += GLIB_NarrowToWide(names[i]);
    }
    return joined;
}
