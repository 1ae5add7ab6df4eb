#pragma once
// CPDF_InlineImage: an image given inline in page content between BI, ID and
// EI. Keeps the image parameters read with abbreviated or full keys and the
// image data exactly as it stood in the content, still encoded, and writes
// the image back in abbreviated form.

#include <cstdint>
#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_ResourcesDict;
class GLOB_ObjectWriterBase;
class GLOB_StreamLexer;

class CPDF_InlineImage {
public:
    // The image's parameters.
    struct Params {
        int32_t width = 0;
        int32_t height = 0;
        int32_t bitsPerComponent = 0;
        bool imageMask = false;
        CPDF_ColorSpace colorSpace;
        bool hasDecode = false;
        GLOB_Object decode;
        bool hasInterpolate = false;
        bool interpolate = false;
        std::string intent;
    };

    CPDF_InlineImage() = default;
    // Reads the parameters, then the data from the lexer's current chunk on:
    // the lexer stands on the first data byte and is left on the 'E' of EI.
    CPDF_InlineImage(const GLOB_Object& dict, const CPDF_ResourcesDict& resources, GLOB_StreamLexer& lexer);
    // Reads the parameters and shares ready image data.
    CPDF_InlineImage(const GLOB_Object& dict, const CPDF_ResourcesDict& resources, const GLOB_StreamData& data);

    bool IsNull() const { return !m_Core; }
    const Params& GetImageObjects() const { return m_Core->params; }
    GLOB_StreamData GetStreamData() const { return m_Core->data; }
    int32_t GetWidth() const { return m_Core->params.width; }
    int32_t GetHeight() const { return m_Core->params.height; }
    GLOB_Object GetFilter() const;
    GLOB_Object GetDecodeParms() const;

    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources) const;

    static bool FindEntry(const GLOB_Object& dict, const char* abbreviation, const char* full, GLOB_Object& value);
    static std::string ExpandFilterName(const std::string& name);
    static std::string AbbreviateFilterName(const std::string& name);
    // G, RGB, CMYK for the device families; empty for any other.
    static std::string AbbreviateColorSpace(int32_t family);

private:
    struct Core {
        Params params;
        GLOB_StreamData data;
    };

    static void ReadParameters(const GLOB_Object& dict, const CPDF_ResourcesDict& resources, Params& params);
    static CPDF_ColorSpace ReadColorSpace(const GLOB_Object& value, const CPDF_ResourcesDict& resources);
    static void ReadFilters(const GLOB_Object& dict, GLOB_Object& filter, GLOB_Object& parms);
    void ReadData(GLOB_StreamLexer& lexer, const GLOB_Object& filter, const GLOB_Object& parms);
    GLOB_Object MakeColorSpaceObject(CPDF_ResourcesDict& resources) const;

    TMPL_ReferenceCountPointer<Core> m_Core;
};
