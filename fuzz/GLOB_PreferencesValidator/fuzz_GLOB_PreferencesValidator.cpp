// Any bytes as a validation schema and a preferences value: the text
// before the first zero byte is the schema, the rest the value, both
// in PDF syntax; the first byte picks which type of the schema the
// value is checked against. Texts that do not parse end in the object
// layer's exception. Validation itself never throws: it answers true exactly
// when it recorded no error, every error is one of the validation codes, a
// second run records the same, and asking past the end of the list throws
// std::out_of_range. Anything else aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_GLOB_PreferencesValidator: %s\n", what);
    std::abort();
}

// Parses one object; empty after the object layer's refusal.
GLOB_Object ParseOrEmpty(const std::string& text)
{
    try {
        return GLOB_GetDefaultDoc().ParseObject(text.c_str(), 0x33);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1151)
            Fail("unexpected parse exception");
    }
    return GLOB_Object();
}

std::vector<int> Codes(const GLOB_PreferencesValidator& validator)
{
    std::vector<int> codes;
    for (size_t i = 0; i < validator.GetErrorCount(); ++i) {
        const int code = validator.GetError(i).GetCode();
        if (code < 1151024 || code > 1151042)
            Fail("error code outside the validation block");
        codes.push_back(code);
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    const unsigned pick = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string specText = rest.substr(0, split);
    const std::string valueText = split == std::string::npos ? std::string("1") : rest.substr(split + 1);
    if (valueText.find('\0') != std::string::npos)
        return 0;

    const GLOB_Object spec = ParseOrEmpty(specText);
    if (spec.IsEmpty())
        return 0;
    const GLOB_Object value = ParseOrEmpty(valueText);
    if (value.IsEmpty())
        return 0;

    std::string typeName = "T";
    if (spec.GetType() == GLOB_TypeDict) {
        std::vector<std::string> keys;
        spec.GetImpl()->DictGetKeys(spec, keys, true);
        if (!keys.empty())
            typeName = keys[pick % keys.size()];
    }

    GLOB_PreferencesValidator validator(spec);
    std::vector<int> first, second;
    bool firstResult = false, secondResult = false;
    try {
        firstResult = validator.Validate(value, typeName);
        first = Codes(validator);
        secondResult = validator.Validate(value, typeName);
        second = Codes(validator);
    } catch (...) {
        Fail("Validate threw");
    }
    if (firstResult != first.empty() || secondResult != second.empty() || first != second)
        Fail("result and error list disagree");
    try {
        validator.GetError(validator.GetErrorCount());
        Fail("GetError past the end returned");
    } catch (const std::out_of_range&) {
    }
    return 0;
}
