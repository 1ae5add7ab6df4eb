#pragma once
// CPDF_ImageParams: the parameters of an image (Width, Height, ImageMask,
// BitsPerComponent, ColorSpace, Mask, Decode, Intent, Interpolate).
//
// A set of parameters either reads an image dictionary (the "image"
// handle) or owns a dictionary of its own. The first change detaches: the
// values are copied, normalised, into a new dictionary in the image's
// document, and the image dictionary is never written. Absent entries read
// as their PDF defaults, including the default decode ranges of every
// colour-space family. Copies share the PDF objects.

#include <cstdint>
#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "GLOB/GLOB_Object.h"

enum CPDF_RenderingIntent : int32_t {
    CPDF_RI_AbsoluteColorimetric = 0,
    CPDF_RI_RelativeColorimetric = 1,
    CPDF_RI_Perceptual = 2,
    CPDF_RI_Saturation = 3,
    CPDF_RI_Unknown = 4   // any other name (reading only)
};

class CPDF_ImageParams {
public:
    // Width 1, Height 1, BitsPerComponent 1, DeviceGray.
    CPDF_ImageParams();
    // A stencil mask of that size.
    CPDF_ImageParams(int32_t width, int32_t height);
    // Made in the document of the colour space's object.
    CPDF_ImageParams(int32_t width, int32_t height, int32_t bitsPerComponent, const CPDF_ColorSpace& colorSpace);
    // A read view of an image (stream) dictionary or any parameter dictionary.
    explicit CPDF_ImageParams(const GLOB_Object& imageDict);

    bool GetEntry(const std::string& key, GLOB_Object* value) const;
    GLOB_Object GetValue(const std::string& key) const;

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    bool IsImageMask() const;
    // 1 for an image mask without the entry; 1128009 for any other image without it.
    int32_t GetBitsPerComponent() const;
    CPDF_ColorSpace GetColorSpace() const;
    // 1 for an image mask, else the colour space's component count.
    int32_t GetNumComponents() const;
    CPDF_DecodeArray GetDecode() const;
    // "RelativeColorimetric" when absent; the empty text for an entry that is not a name.
    std::string GetIntent() const;
    CPDF_RenderingIntent GetIntentCode() const;
    bool GetInterpolate() const;
    bool HasColorKeyMask() const;
    bool HasMaskStream() const;

    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetBitsPerComponent(int32_t bits);
    void SetColorSpace(const CPDF_ColorSpace& colorSpace);
    void SetColorSpaceAndDecode(const CPDF_ColorSpace& colorSpace, const CPDF_DecodeArray& decode);
    void SetDecode(const CPDF_DecodeArray& decode);
    void RemoveDecode();
    void SetIntent(CPDF_RenderingIntent intent);
    void SetIntentName(const std::string& name);
    void SetInterpolate(bool interpolate);
    void SetImageMask(bool imageMask);

    void PutEntry(const std::string& key, const GLOB_Object& value);
    void RemoveEntry(const std::string& key);
    // Copies the values into a dictionary of its own; nothing when already detached.
    void Detach();

    // Writes the parameters into an image dictionary of any document;
    // other entries of the target stay.
    void WriteTo(const GLOB_Object& target) const;

    // Checks a parameter dictionary; every problem is reported, one line each.
    static bool Validate(const GLOB_Object& params, std::string* report);
    static bool ValidateBitsPerComponent(int32_t bits);
    // Whether the decode ranges have one pair per colour component.
    static bool ValidateDecode(const CPDF_DecodeArray& decode, int32_t components, std::string* report);

    static CPDF_RenderingIntent IntentCodeFromName(const std::string& name);
    static std::string IntentNameFromCode(int32_t code);

    // The dictionary that reads go to.
    const GLOB_Object& GetDict() const;

private:
    GLOB_Object m_ImageDict;
    GLOB_Object m_OwnDict;
};
