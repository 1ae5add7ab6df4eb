// Applying an ExtGState dictionary to a graphics state: one reader per known
// key, found in a sorted table built once. A reader checks its value, sets
// the state, and reports a bad value as one WARNING line without stopping.

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_Font.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"

namespace {

// What a reader reports: OP and op were present.
enum : int32_t { kSawStrokeOverprint = 1, kSawFillOverprint = 2 };

struct ReaderContext {
    CPDF_GraphicsState& state;
    CPDF_FontCache* fontCache;
    FONT_ResourceContext* fontContext;
};

using Reader = int32_t (*)(const std::string& key, const GLOB_Object& value, ReaderContext& context);

void Warn(const std::string& text)
{
    GLIB_LogMessage(GLIB_LOG_WARNING, text.c_str(), __FILE__, __LINE__);
}

std::string Entry(const std::string& key)
{
    return "'" + key + "' extended graphics state entry";
}

std::string NumberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

bool IsNumber(const GLOB_Object& value)
{
    const GLOB_ObjectType type = value.GetType();
    return type == GLOB_TypeInteger || type == GLOB_TypeReal;
}

double NumberOf(const GLOB_Object& value)
{
    if (value.GetType() == GLOB_TypeInteger)
        return static_cast<double>(value.GetImpl()->IntegerValue(value));
    return value.GetImpl()->RealValue(value);
}

bool IsDictOrStream(const GLOB_Object& value)
{
    return value.GetType() == GLOB_TypeDict || value.GetType() == GLOB_TypeStream;
}

int32_t ReadType(const std::string& key, const GLOB_Object& value, ReaderContext&)
{
    if (value.GetType() != GLOB_TypeName)
        Warn("Non name value found for " + Entry(key));
    else if (value.GetNameValue() != "ExtGState")
        Warn("Unexpected value '" + value.GetNameValue() + "' found for " + Entry(key));
    return 0;
}

// A number with a lower bound; below it the bound is set.
int32_t ReadAtLeast(const std::string& key, const GLOB_Object& value, double minimum,
                    void (CPDF_GraphicsState::*set)(double), CPDF_GraphicsState& state)
{
    if (!IsNumber(value)) {
        Warn("Non numeric value found for " + Entry(key));
        return 0;
    }
    const double v = NumberOf(value);
    if (!(v >= minimum)) {  // a value that is no number at all takes the minimum too
        Warn("Illegal value '" + NumberText(v) + "' for " + Entry(key) + ", set to minimum value '" +
             NumberText(minimum) + "'");
        (state.*set)(minimum);
    } else {
        (state.*set)(v);
    }
    return 0;
}

// A number within a range; outside it the nearer end is set.
int32_t ReadWithin(const std::string& key, const GLOB_Object& value, double low, double high,
                   void (CPDF_GraphicsState::*set)(double), CPDF_GraphicsState& state)
{
    if (!IsNumber(value)) {
        Warn("Non numeric value found for " + Entry(key));
        return 0;
    }
    const double v = NumberOf(value);
    if (v >= low && v <= high) {
        (state.*set)(v);
        return 0;
    }
    // A value that is no number at all (NaN) falls back to the low end.
    const double clamped = v > high ? high : low;
    Warn("Illegal value '" + NumberText(v) + "' for " + Entry(key) + ", set to closest supported value '" +
         NumberText(clamped) + "'");
    (state.*set)(clamped);
    return 0;
}

// A negative width is kept, as the "w" operator keeps it.
int32_t ReadLineWidth(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    if (IsNumber(value) && NumberOf(value) < 0.0) {
        c.state.SetLineWidth(NumberOf(value));
        return 0;
    }
    return ReadAtLeast(key, value, 0.0, &CPDF_GraphicsState::SetLineWidth, c.state);
}

int32_t ReadMiterLimit(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    return ReadAtLeast(key, value, 1.0, &CPDF_GraphicsState::SetMiterLimit, c.state);
}

int32_t ReadFlatness(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    return ReadWithin(key, value, 0.0, 100.0, &CPDF_GraphicsState::SetFlatness, c.state);
}

int32_t ReadSmoothness(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    return ReadWithin(key, value, 0.0, 1.0, &CPDF_GraphicsState::SetSmoothness, c.state);
}

// An Integer from 0 to the maximum.
bool ReadChoice(const std::string& key, const GLOB_Object& value, int32_t maximum, int32_t& out)
{
    if (value.GetType() != GLOB_TypeInteger) {
        Warn("Non integer value found for " + Entry(key));
        return false;
    }
    out = value.GetImpl()->IntegerValue(value);
    if (out < 0 || out > maximum) {
        Warn("Illegal value '" + std::to_string(out) + "' found for " + Entry(key));
        return false;
    }
    return true;
}

int32_t ReadLineCap(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    int32_t v = 0;
    if (ReadChoice(key, value, 2, v))
        c.state.SetLineCap(v);
    return 0;
}

int32_t ReadLineJoin(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    int32_t v = 0;
    if (ReadChoice(key, value, 2, v))
        c.state.SetLineJoin(v);
    return 0;
}

int32_t ReadOverprintMode(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    int32_t v = 0;
    if (ReadChoice(key, value, 1, v))
        c.state.SetOverprintMode(v);
    return 0;
}

bool ReadBoolean(const std::string& key, const GLOB_Object& value, bool& out)
{
    if (value.GetType() != GLOB_TypeBoolean) {
        Warn("Non boolean value found for " + Entry(key));
        return false;
    }
    out = value.GetImpl()->BooleanValue(value);
    return true;
}

int32_t ReadStrokeOverprint(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    bool v = false;
    if (ReadBoolean(key, value, v))
        c.state.SetStrokeOverprint(v);
    return kSawStrokeOverprint;
}

int32_t ReadFillOverprint(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    bool v = false;
    if (ReadBoolean(key, value, v))
        c.state.SetFillOverprint(v);
    return kSawFillOverprint;
}

int32_t ReadStrokeAdjustment(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    bool v = false;
    if (ReadBoolean(key, value, v))
        c.state.SetStrokeAdjustment(v);
    return 0;
}

int32_t ReadRenderingIntent(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    if (value.GetType() != GLOB_TypeName)
        Warn("Non name value found for " + Entry(key));
    else
        c.state.SetRenderingIntent(value.GetNameValue());
    return 0;
}

// A two-element array; logs and answers false otherwise.
bool ReadPair(const std::string& key, const GLOB_Object& value)
{
    if (value.GetType() != GLOB_TypeArray) {
        Warn("Non array value found for " + Entry(key));
        return false;
    }
    const int32_t length = value.GetImpl()->ArrayLength(value);
    if (length != 2) {
        Warn("Invalid array length '" + std::to_string(length) + "' found for " + Entry(key));
        return false;
    }
    return true;
}

int32_t ReadDash(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    if (!ReadPair(key, value))
        return 0;
    const GLOB_Object lengths = value.GetAt(0);
    if (lengths.GetType() != GLOB_TypeArray) {
        Warn("Non array array value found for " + Entry(key));
    } else if (!IsNumber(value.GetAt(1))) {
        Warn("Non numeric phase value found for " + Entry(key));
    } else {
        // A length that is no number cannot be read as one by every back end.
        for (int32_t i = 0, n = lengths.GetImpl()->ArrayLength(lengths); i < n; ++i) {
            if (!IsNumber(lengths.GetAt(i))) {
                Warn("Non numeric array values found for " + Entry(key));
                return 0;
            }
        }
        c.state.SetDashPattern(CPDF_DashPattern(value));
    }
    return 0;
}

int32_t ReadFont(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    if (!ReadPair(key, value))
        return 0;
    const GLOB_Object dict = value.GetAt(0), size = value.GetAt(1);
    if (dict.GetType() != GLOB_TypeDict) {
        Warn("Non Dict font object found for " + Entry(key));
    } else if (!IsNumber(size)) {
        Warn("Non numeric font size found for " + Entry(key));
    } else {
        // The font handle reads the dictionary by itself; the cache and
        // context are for the font bodies that need them.
        (void)c.fontCache;
        (void)c.fontContext;
        c.state.GetTextState().SetFont(CPDF_Font(dict));
        c.state.GetTextState().SetFontSize(NumberOf(size));
    }
    return 0;
}

int32_t ReadHalftonePhase(const std::string& key, const GLOB_Object& value, ReaderContext& c)
{
    if (!ReadPair(key, value))
        return 0;
    const GLOB_Object x = value.GetAt(0), y = value.GetAt(1);
    if (x.GetType() != GLOB_TypeInteger || y.GetType() != GLOB_TypeInteger)
        Warn("Non integer array values found for " + Entry(key));
    else
        c.state.SetHalftonePhase(x.GetImpl()->IntegerValue(x), y.GetImpl()->IntegerValue(y));
    return 0;
}

// Black generation and undercolour removal: a function, or /Default or
// /Identity for the default function. The message names the key without 2.
int32_t ReadFunction(const std::string& shownKey, const GLOB_Object& value,
                     void (CPDF_GraphicsState::*set)(const GLOB_Object&), CPDF_GraphicsState& state)
{
    if (IsDictOrStream(value)) {
        (state.*set)(value);
    } else if (value.GetType() == GLOB_TypeName) {
        const std::string name = value.GetNameValue();
        if (name == "Default" || name == "Identity")
            (state.*set)(CPDF_GraphicsState::IdentityFunction());
        else
            Warn("Invalid name value '" + name + "' found for " + Entry(shownKey));
    } else {
        Warn("Non dictionary/stream found for " + Entry(shownKey));
    }
    return 0;
}

int32_t ReadBlackGeneration(const std::string&, const GLOB_Object& value, ReaderContext& c)
{
    return ReadFunction("BG", value, &CPDF_GraphicsState::SetBlackGeneration, c.state);
}

int32_t ReadUndercolorRemoval(const std::string&, const GLOB_Object& value, ReaderContext& c)
{
    return ReadFunction("UCR", value, &CPDF_GraphicsState::SetUndercolorRemoval, c.state);
}

int32_t ReadTransfer(const std::string&, const GLOB_Object& value, ReaderContext& c)
{
    const GLOB_ObjectType type = value.GetType();
    if (IsDictOrStream(value) || type == GLOB_TypeArray) {
        c.state.SetTransfer(value);
    } else if (type == GLOB_TypeName && value.GetNameValue() == "Default") {
        c.state.SetTransfer(CPDF_GraphicsState::DefaultTransfer());
    } else if (type == GLOB_TypeName && value.GetNameValue() == "Identity") {
        c.state.SetTransfer(CPDF_GraphicsState::IdentityFunction());
    } else {
        if (type == GLOB_TypeName)
            Warn("Invalid name value '" + value.GetNameValue() + "' found for " + Entry("TR") +
                 ". Using /Default instead.");
        else
            Warn("Non dictionary/array/stream found for " + Entry("TR") + ". Using /Default instead.");
        c.state.SetTransfer(CPDF_GraphicsState::DefaultTransfer());
    }
    return 0;
}

int32_t ReadHalftone(const std::string&, const GLOB_Object& value, ReaderContext& c)
{
    if (IsDictOrStream(value))
        c.state.SetHalftone(value);
    else if (value.GetType() == GLOB_TypeName && value.GetNameValue() == "Default")
        c.state.SetHalftone(CPDF_GraphicsState::DefaultHalftone());
    else if (value.GetType() == GLOB_TypeName)
        Warn("Invalid name value '" + value.GetNameValue() + "' found for " + Entry("HT"));
    else
        Warn("Non dictionary or stream found for " + Entry("HT"));
    return 0;
}

struct ReaderEntry {
    std::string key;
    Reader reader;
};

// The readers by key, sorted by bytes; built on first use.
const std::vector<ReaderEntry>& Readers()
{
    static std::vector<ReaderEntry> table;
    if (table.empty()) {
        table.reserve(23);
        table = {{"Type", ReadType},
                 {"BG", ReadBlackGeneration},
                 {"BG2", ReadBlackGeneration},
                 {"D", ReadDash},
                 {"Font", ReadFont},
                 {"FL", ReadFlatness},
                 {"HT", ReadHalftone},
                 {"HT2", ReadHalftone},
                 {"HTP", ReadHalftonePhase},
                 {"LC", ReadLineCap},
                 {"LJ", ReadLineJoin},
                 {"LW", ReadLineWidth},
                 {"ML", ReadMiterLimit},
                 {"RI", ReadRenderingIntent},
                 {"SA", ReadStrokeAdjustment},
                 {"SM", ReadSmoothness},
                 {"TR", ReadTransfer},
                 {"TR2", ReadTransfer},
                 {"UCR", ReadUndercolorRemoval},
                 {"UCR2", ReadUndercolorRemoval},
                 {"OP", ReadStrokeOverprint},
                 {"OPM", ReadOverprintMode},
                 {"op", ReadFillOverprint}};
        std::sort(table.begin(), table.end(),
                  [](const ReaderEntry& a, const ReaderEntry& b) { return a.key < b.key; });
    }
    return table;
}

}  // namespace

void CPDF_GraphicsState::ApplyExtGState(const GLOB_Object& dict, CPDF_FontCache* fontCache,
                                        FONT_ResourceContext* fontContext)
{
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict)
        return;
    const std::vector<ReaderEntry>& readers = Readers();
    GLOB_KeyValueList entries;
    dict.GetImpl()->DictGetKeyValues(dict, entries, true);
    ReaderContext context{*this, fontCache, fontContext};
    int32_t seen = 0;
    GLOB_Object others;
    bool sawSoftMask = false;
    for (const auto& [key, value] : entries) {
        const auto found = std::lower_bound(readers.begin(), readers.end(), key,
                                            [](const ReaderEntry& e, const std::string& k) { return e.key < k; });
        if (found != readers.end() && found->key == key) {
            seen |= found->reader(key, value, context);
            continue;
        }
        // Entries without a field (transparency and the rest) are kept as
        // they are, in a new dictionary: states that share the old one keep it.
        if (others.IsEmpty()) {
            const GLOB_Doc doc = dict.GetDoc();
            others = doc.NewDict(0, false);
            const GLOB_Object& before = GetOtherExtGStateEntries();
            if (!before.IsEmpty() && before.GetType() == GLOB_TypeDict) {
                GLOB_KeyValueList kept;
                before.GetImpl()->DictGetKeyValues(before, kept, true);
                for (const auto& [k, v] : kept)
                    others.PutCopied(k, v);
            }
        }
        // Entries kept from a dictionary of another document (a flattened
        // pattern's, say) are copied into this one.
        others.PutCopied(key, value);
        if (key == "SMask")
            sawSoftMask = true;
    }
    if (!others.IsEmpty())
        SetOtherExtGStateEntries(others);
    if (sawSoftMask)
        SetSoftMaskCTM(GetCTM());
    // op defaults to OP.
    if ((seen & kSawStrokeOverprint) && !(seen & kSawFillOverprint))
        SetFillOverprint(GetStrokeOverprint());
}
