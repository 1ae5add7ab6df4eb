#pragma once
// An empty stream object made in a document, for the tests of forms and
// tiling patterns, which look at its dictionary only.

#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"

inline GLOB_Object CPDF_NewTestStream(const GLOB_Doc& doc)
{
    return doc.NewStream(GLOB_StreamData(std::string()), GLOB_Object());
}
