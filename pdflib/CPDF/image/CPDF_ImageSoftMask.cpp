// Mask kinds of an image and the check of an image's soft mask (CPDF_Image).
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_MaskKind.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"

namespace {

GLOB_Object SoftMaskEntry(const GLOB_Object& stream, const std::string& key)
{
    GLOB_Object entry;
    if (stream.GetType() == GLOB_TypeStream || stream.GetType() == GLOB_TypeDict)
        stream.GetImpl()->DictGetIfKnown(stream, key, entry);
    return entry;
}

// Width and height as the parameters read them; false when they cannot be read
// (a damaged entry may end in any of the library's failures).
bool ReadSize(const CPDF_ImageParams& params, int32_t& width, int32_t& height)
{
    try {
        width = params.GetWidth();
        height = params.GetHeight();
        return true;
    } catch (const GLIB_Exception&) {
        return false;
    } catch (const GLIB_FatalException&) {
        return false;
    }
}

bool IsDeviceGray(const CPDF_ImageParams& params)
{
    try {
        return params.GetColorSpace().GetFamily() == CPDF_CST_DeviceGray;
    } catch (const GLIB_Exception&) {
        return false;
    } catch (const GLIB_FatalException&) {
        return false;
    }
}

} // namespace

std::string CPDF_MaskKindName(int32_t kind)
{
    static const char* const kNames[] = {"NoMask", "ImageMask", "MaskByPosition", "MaskByColor", "SoftMask"};
    return kind >= 0 && kind <= CPDF_MaskKindSoft ? kNames[kind] : std::string();
}

CPDF_MaskKind CPDF_Image::GetMaskKind() const
{
    const GLOB_Object imageMask = SoftMaskEntry(m_Stream, CPDF_PdfKeyImageMask);
    if (imageMask.GetType() == GLOB_TypeBoolean && imageMask.GetImpl()->BooleanValue(imageMask))
        return CPDF_MaskKindImageMask;
    const GLOB_ObjectType mask = SoftMaskEntry(m_Stream, CPDF_PdfKeyMask).GetType();
    if (mask == GLOB_TypeStream)
        return CPDF_MaskKindPosition;
    if (mask == GLOB_TypeArray)
        return CPDF_MaskKindColor;
    if (SoftMaskEntry(m_Stream, "SMask").GetType() == GLOB_TypeStream)
        return CPDF_MaskKindSoft;
    return CPDF_MaskKindNone;
}

bool CPDF_Image::ValidateSoftMask(const CPDF_Image& softMask, const CPDF_ImageParams& parentParams,
                                  std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_Object& stream = softMask.GetObject();
    const CPDF_ImageParams params(stream);
    if (!SoftMaskEntry(stream, "Matte").IsEmpty()) {
        int32_t width = 0, height = 0, parentWidth = 0, parentHeight = 0;
        if (!ReadSize(params, width, height) || !ReadSize(parentParams, parentWidth, parentHeight) ||
            width != parentWidth || height != parentHeight) {
            report.AddMessage("The image Width/Height entry must identical to the parent ")
                << "image's Width/Height when the Matte entry is present.";
            return false;
        }
    }
    const GLOB_Object subtype = SoftMaskEntry(stream, CPDF_PdfKeySubtype);
    if (!(subtype.GetType() == GLOB_TypeName && subtype.GetNameValue() == "Image"))
        report.AddMessage("The Subtype entry for an image soft mask must be Image.");
    else if (!IsDeviceGray(params))
        report.AddMessage("The ColorSpace entry for an image soft mask must be DeviceGray.");
    else if (SoftMaskEntry(stream, CPDF_PdfKeyBitsPerComponent).IsEmpty())
        report.AddMessage("The BitsPerComponent entry is required for image soft masks.");
    else if (softMask.GetMaskKind() != CPDF_MaskKindNone)
        report.AddMessage("An image soft mask cannot contain a ")
            << CPDF_MaskKindName(softMask.GetMaskKind()) << " entry.";
    return report.IsEmpty();
}
