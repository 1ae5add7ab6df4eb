#pragma once
// CPDF_Image: the typed view of an image XObject stream.
//
// The view holds only the stream: every query reads its dictionary, every
// change writes it, so all views of one stream agree. It classifies how the
// image is masked, checks an image with its mask, turns a colour-key mask
// into an explicit stencil mask, creates image streams from samples, and
// reads and writes Mask, OPI, Alternates and the two private view-alternate
// entries ("VAXO_ViewAlternate", "VAXO_CompositeOnlyViewAlternate"), which
// name lower-resolution substitutes for fast viewing.

#include <cstdint>
#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_MaskKind.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

enum CPDF_ImageMaskType : int32_t {
    CPDF_IMT_None = 0,           // no mask
    CPDF_IMT_ImageMask = 1,      // the image is itself a stencil mask
    CPDF_IMT_PositionMask = 2,   // Mask is a stream (a stencil mask image)
    CPDF_IMT_ColorMask = 3       // Mask is an array of colour-key ranges
};

class CPDF_Image {
public:
    CPDF_Image() = default;
    CPDF_Image(const CPDF_Image&) = default;
    CPDF_Image& operator=(const CPDF_Image&) = default;
    // A view of an existing image stream.
    explicit CPDF_Image(const GLOB_Object& stream);
    // A view of the stream, whose dictionary then receives the parameters.
    CPDF_Image(const CPDF_ImageParams& params, const GLOB_Object& stream, bool inlineForm);

    // A new stream in doc from the samples, with the parameters written.
    static CPDF_Image Create(const GLOB_Doc& doc, const GLOB_StreamData& samples, const CPDF_ImageParams& params,
                             bool inlineForm);

    const GLOB_Object& GetObject() const { return m_Stream; }
    bool IsEmpty() const { return m_Stream.IsEmpty(); }

    // Writes the parameters; the inline form carries no Type or Subtype.
    void WriteParams(const CPDF_ImageParams& params, bool inlineForm) const;
    void SetImageParams(const CPDF_ImageParams& params, bool inlineForm) const;
    CPDF_ImageParams GetImageParams() const;
    CPDF_ColorSpace GetColorSpace() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetBitsPerComponent() const;
    GLOB_StreamData GetStreamData() const;

    // A Mask of another kind than stream or array is fatal (GLIB_FatalException).
    CPDF_ImageMaskType GetMaskType() const;
    // The mask kind, soft masks included; entries of other kinds count as absent.
    CPDF_MaskKind GetMaskKind() const;

    // The stencil mask equivalent to the colour-key mask, as a new stream in
    // the target document (the image's own when none). The image is unchanged.
    CPDF_Image ConvertColorMaskToImageMask(const GLOB_Doc* target) const;

    GLOB_Object GetMask() const;
    void SetMask(const GLOB_Object& mask) const;
    void SetMask(const CPDF_Image& mask) const;
    void RemoveMask() const;
    GLOB_Object GetFilter() const;
    GLOB_Object GetDecodeParms() const;
    GLOB_Object GetOPI() const;
    void SetOPI(const GLOB_Object& opi) const;
    void RemoveOPI() const;
    GLOB_Object GetAlternates() const;
    bool HasAlternates() const;
    void SetAlternates(const GLOB_Object& alternates) const;
    void RemoveAlternates() const;
    GLOB_Object GetViewAlternate() const;
    bool HasViewAlternate() const;
    void SetViewAlternate(const GLOB_Object& image) const;
    void RemoveViewAlternate() const;
    GLOB_Object GetCompositeOnlyViewAlternate() const;
    bool HasCompositeOnlyViewAlternate() const;
    void SetCompositeOnlyViewAlternate(const GLOB_Object& image) const;
    void RemoveCompositeOnlyViewAlternate() const;

    // Checks an image stream and its mask; nested checks report after a line break.
    static bool Validate(const GLOB_Object& object, std::string* report);
    static bool ValidateColorMask(const GLOB_Object& mask, const CPDF_ImageParams& params, std::string* report);
    static bool ValidatePositionMask(const CPDF_Image& mask, const CPDF_ImageParams& baseParams,
                                     std::string* report);
    // Checks the SMask stream of an image with the given parameters: with
    // /Matte the same size as the parent, subtype Image, DeviceGray,
    // BitsPerComponent present and no mask of its own. The first finding
    // replaces the report (when given); never throws.
    static bool ValidateSoftMask(const CPDF_Image& softMask, const CPDF_ImageParams& parentParams,
                                 std::string* report);

private:
    GLOB_Object Entry(const std::string& key) const;
    bool Has(const std::string& key) const;
    void Put(const std::string& key, const GLOB_Object& value) const;
    void Remove(const std::string& key) const;

    GLOB_Object m_Stream;
};
