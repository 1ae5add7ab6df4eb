#pragma once
// A slice converter over an in-memory target document, for the tests of
// the slicing operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/CSEP_SliceConverter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_ObjectText.h"

class CSEP_TestSliceConverter : public CSEP_SliceConverter {
public:
    void ConvertColor(const CPDF_Color&, CPDF_Color&) override {}
    const char* GetName() const override { return "CSEP_TestSliceConverter"; }
};

class CSEP_SliceTest : public ::testing::Test {
protected:
    GLOB_Doc source = GLOB_NewMemoryDoc();
    GLOB_Doc targetCos = GLOB_NewMemoryDoc();
    CPDF_Doc target{targetCos.GetImpl(), nullptr};
    CSEP_SepJobContext context;
    CSEP_TestSliceConverter converter;

    void SetUp() override
    {
        context.Init(target, {"Spot"});
        converter.SetJobContext(context);
    }

    GLOB_Object Parse(const std::string& text) const { return source.ParseObject(text.c_str(), 0); }
    // A stream of the bytes as stored, under the filter named (none when empty).
    GLOB_Object Stream(const std::string& bytes, const std::string& dict, const std::string& filter = "") const
    {
        return source.NewStream(StoredData(bytes, filter), Parse(dict));
    }
    GLOB_StreamData StoredData(const std::string& bytes, const std::string& filter = "") const
    {
        return GLOB_StreamData(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeCopy,
                               filter.empty() ? GLOB_Object() : source.NewName(filter), GLOB_Object());
    }
    static bool Same(const GLOB_Object& a, const GLOB_Object& b)
    {
        return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
    }
};

template <class Call>
void CSEP_ExpectFailure(Call call, int code, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), code) << GLIB_WideToNarrow(e.GetMessage());
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), message);
    }
}

// The tokens of a text, split at white space.
inline std::vector<std::string> CSEP_Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}
