#pragma once
// Test helpers of the PDF functions: objects from text, and evaluation and
// reading written as text.

#include <cstdio>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace cpdf_test {

inline GLOB_Object Obj(const GLOB_Doc& doc, const std::string& text) { return doc.ParseObject(text.c_str(), 0); }

inline GLOB_Object Stream(const GLOB_Doc& doc, const std::string& dict, const std::string& data)
{
    return doc.NewStream(GLOB_StreamData(data), Obj(doc, dict));
}

inline std::string Numbers(const std::vector<double>& values)
{
    std::string text;
    for (double v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6g", v);
        if (!text.empty())
            text += ' ';
        text += buffer;
    }
    return text;
}

inline std::string Failure(const GLIB_Exception& e)
{
    return "error " + std::to_string(e.GetCode()) + ": " + e.GetNarrowMessage();
}

// The outputs of one point, or the failure.
inline std::string Eval(const CPDF_Function& f, std::vector<double> in)
{
    try {
        std::vector<double> out(static_cast<std::size_t>(f.GetCore()->GetNumOutputs()), -99.0);
        f.GetCore()->Evaluate(in.data(), out.data(), 1);
        return Numbers(out);
    } catch (const GLIB_Exception& e) {
        return Failure(e);
    }
}

// "ok" when the object reads as a function, else the failure.
inline std::string ReadResult(const GLOB_Object& object)
{
    try {
        CPDF_Function f(object);
        return "ok";
    } catch (const GLIB_Exception& e) {
        return Failure(e);
    }
}

}  // namespace cpdf_test
