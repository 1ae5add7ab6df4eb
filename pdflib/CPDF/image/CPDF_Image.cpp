#include "CPDF/image/CPDF_Image.h"

#include <algorithm>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FILT/FILT_ColorMask.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

const std::string kViewAlternate = "VAXO_ViewAlternate";
const std::string kCompositeOnlyViewAlternate = "VAXO_CompositeOnlyViewAlternate";

// Position masks may name masks of their own; a chain longer than this is
// reported instead of followed, as is one that leads back to itself.
constexpr size_t kMaxMaskDepth = 32;

const char* KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

bool ValidateImage(const GLOB_Object& object, std::string* report, std::vector<GLOB_Object>& chain)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeStream) {
        messages.AddMessage("Images should be type Stream, found type ") << KindName(object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object type;
    GLOB_Object subtype;
    const bool hasType = impl->DictGetIfKnown(object, CPDF_PdfKeyType, type);
    const bool hasSubtype = impl->DictGetIfKnown(object, CPDF_PdfKeySubtype, subtype);
    if (hasType || hasSubtype) {
        const bool ok = hasType ? object.HasTypeAndSubtype("XObject", "Image")
                                : object.HasSubtype("Image");
        if (!ok) {
            std::ostream& out = messages.AddMessage("Image Type/Subtype entries should be XObject/Image, not ");
            type.Print(out);
            out << "/";
            subtype.Print(out);
        }
    }

    std::string paramsText;
    if (!CPDF_ImageParams::Validate(object, &paramsText)) {
        messages.AddMessage("Invalid Image Parameters: ") << "\n" << paramsText;
        return false;
    }

    GLOB_Object mask;
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyMask, mask)) {
        switch (mask.GetType()) {
        case GLOB_TypeStream: {
            std::string nested;
            const bool cycle = std::any_of(chain.begin(), chain.end(),
                                           [&](const GLOB_Object& seen) {
                                               return seen.GetImpl() == mask.GetImpl() &&
                                                      mask.GetImpl()->IsSameObject(seen, mask);
                                           });
            if (cycle || chain.size() >= kMaxMaskDepth) {
                messages.AddMessage("Image has invalid position mask: ")
                    << "\n"
                    << (cycle ? "The mask leads back to an image that contains it."
                              : "Too many position masks nested in each other.");
                break;
            }
            chain.push_back(mask);
            const bool maskValid = ValidateImage(mask, &nested, chain);
            chain.pop_back();
            if (!maskValid || !CPDF_Image::ValidatePositionMask(CPDF_Image(mask), CPDF_ImageParams(object), &nested))
                messages.AddMessage("Image has invalid position mask: ") << "\n" << nested;
            break;
        }
        case GLOB_TypeArray: {
            std::string nested;
            if (!CPDF_Image::ValidateColorMask(mask, CPDF_ImageParams(object), &nested)) {
                messages.AddMessage("Image has invalid color mask ") << "\n" << nested;
                return false;
            }
            break;
        }
        default:
            messages.AddMessage("Image has invalid Mask entry type. ")
                << "Expected Array or Stream, found: " << KindName(mask);
            break;
        }
    }
    return messages.IsEmpty();
}

// Runs the colour-key filter over the decoded samples into Flate-encoded data.
void PumpSamples(const GLOB_StreamData& samples, FILT_ColorMask& filter, GLOB_StreamData& out)
{
    const GLOB_StreamReadState state = samples.OpenRead(0);
    try {
        FILT_FilterBuffer* input = &samples.Read(state);
        FILT_FilterBuffer output(std::max<size_t>(input->Size(), 1));
        for (;;) {
            const size_t availableBefore = input->DataAvailable();
            const size_t writtenBefore = output.DataAvailable();
            try {
                filter.ProcessBytes(*input, output);
            } catch (const GLIB_Exception& e) {
                GLIB_OStringStream text;
                text << "GLIB_Exception caught from ProcessBytes(): ";
                GLIB_WriteException(text, e);
                GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
                throw;
            } catch (...) {
                GLIB_LogMessage(GLIB_LOG_ERROR, "Unknown exception caught from ProcessBytes().", __FILE__,
                                __LINE__);
                throw;
            }
            const bool finished = output.IsEndOfData();
            if (output.IsFull() || finished) {
                if (output.DataAvailable() > 0)
                    out.Write(output);
                output.Reset();
            }
            if (finished)
                break;
            if (input->IsExhausted()) {
                input = &samples.Read(state);
            } else if (input->DataAvailable() == availableBefore && output.DataAvailable() == writtenBefore &&
                       !output.IsFull()) {
                // Neither side moved although both could: never spin.
                throw CPDF_Exception(1128009, "colour-key mask filter made no progress", "CPDF_Image", __LINE__);
            }
        }
    } catch (...) {
        samples.CloseRead(state);
        throw;
    }
    samples.CloseRead(state);
}

} // namespace

CPDF_Image::CPDF_Image(const GLOB_Object& stream) : m_Stream(stream) {}

CPDF_Image::CPDF_Image(const CPDF_ImageParams& params, const GLOB_Object& stream, bool inlineForm)
    : m_Stream(stream)
{
    WriteParams(params, inlineForm);
}

CPDF_Image CPDF_Image::Create(const GLOB_Doc& doc, const GLOB_StreamData& samples, const CPDF_ImageParams& params,
                              bool inlineForm)
{
    const GLOB_Object stream = doc.NewStream(samples, doc.NewDict());
    return CPDF_Image(params, stream, inlineForm);
}

void CPDF_Image::WriteParams(const CPDF_ImageParams& params, bool inlineForm) const
{
    params.WriteTo(m_Stream);
    if (inlineForm) {
        Remove(CPDF_PdfKeyType);
        Remove(CPDF_PdfKeySubtype);
    } else {
        const GLOB_Doc doc = m_Stream.GetDoc();
        Put(CPDF_PdfKeyType, doc.NewName("XObject"));
        Put(CPDF_PdfKeySubtype, doc.NewName("Image"));
    }
}

void CPDF_Image::SetImageParams(const CPDF_ImageParams& params, bool inlineForm) const
{
    GetMaskType();
    WriteParams(params, inlineForm);
}

CPDF_ImageParams CPDF_Image::GetImageParams() const
{
    return CPDF_ImageParams(m_Stream);
}

CPDF_ColorSpace CPDF_Image::GetColorSpace() const
{
    return GetImageParams().GetColorSpace();
}

int32_t CPDF_Image::GetWidth() const
{
    return GetImageParams().GetWidth();
}

int32_t CPDF_Image::GetHeight() const
{
    return GetImageParams().GetHeight();
}

int32_t CPDF_Image::GetBitsPerComponent() const
{
    return GetImageParams().GetBitsPerComponent();
}

GLOB_StreamData CPDF_Image::GetStreamData() const
{
    return m_Stream.GetStreamData();
}

CPDF_ImageMaskType CPDF_Image::GetMaskType() const
{
    if (GetImageParams().IsImageMask())
        return CPDF_IMT_ImageMask;
    GLOB_Object mask;
    if (!m_Stream.GetImpl()->DictGetIfKnown(m_Stream, CPDF_PdfKeyMask, mask))
        return CPDF_IMT_None;
    if (mask.GetType() == GLOB_TypeStream)
        return CPDF_IMT_PositionMask;
    if (mask.GetType() == GLOB_TypeArray)
        return CPDF_IMT_ColorMask;
    // A /Mask of another kind is the file's fault: a coded refusal (the
    // code of a colour mask that cannot be read), never a fatal report.
    GLIB_OStringStream text;
    text << "Encountered invalid image mask : ";
    mask.Print(text);
    GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
    throw CPDF_Exception(1128009, text.str(), "CPDF_Image", __LINE__);
}

CPDF_Image CPDF_Image::ConvertColorMaskToImageMask(const GLOB_Doc* target) const
{
    const GLOB_Doc doc = target && target->IsValid() ? *target : m_Stream.GetDoc();
    const CPDF_ImageParams params = GetImageParams();
    const GLOB_Object maskArray = GetMask();
    std::string text;
    if (!ValidateColorMask(maskArray, params, &text))
        throw CPDF_Exception(1128009, text, "CPDF_Image", __LINE__);

    std::vector<int32_t> ranges;
    const int32_t length = maskArray.GetImpl()->ArrayLength(maskArray);
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object entry = maskArray.GetAt(i);
        ranges.push_back(entry.GetImpl()->IntegerValue(entry));
    }
    // Sizes only bound the rows of the filter; the samples are streamed in chunks.
    const uint32_t height = static_cast<uint32_t>(std::max(params.GetHeight(), 0));
    const uint32_t width = static_cast<uint32_t>(std::max(params.GetWidth(), 0));
    const int32_t bits = params.GetBitsPerComponent();
    if (!CPDF_ImageParams::ValidateBitsPerComponent(bits))
        throw CPDF_Exception(1128009, "Image bits per component must be 1, 2, 4, or 8. Found " + std::to_string(bits),
                             "CPDF_Image", __LINE__);
    FILT_ColorMask filter(height, width, static_cast<unsigned>(std::max(bits, 0)), ranges);

    GLOB_StreamData out(doc.NewName("FlateDecode"), GLOB_Object(), 1);
    PumpSamples(GetStreamData(), filter, out);
    out.FinishWriting();
    // The stream enters the document only once all of its data is written.
    const GLOB_Object stream = doc.NewStream(out, doc.NewDict());

    CPDF_ImageParams maskParams = params;
    maskParams.SetImageMask(true);
    maskParams.SetDecode(CPDF_DecodeArray());
    return CPDF_Image(maskParams, stream, false);
}

bool CPDF_Image::Validate(const GLOB_Object& object, std::string* report)
{
    std::vector<GLOB_Object> chain;
    if (object.GetType() == GLOB_TypeStream)
        chain.push_back(object);
    return ValidateImage(object, report, chain);
}

bool CPDF_Image::ValidateColorMask(const GLOB_Object& mask, const CPDF_ImageParams& params, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (mask.GetType() != GLOB_TypeArray) {
        messages.AddMessage("Image color masks must be of type Array.  Found: ") << KindName(mask);
        return false;
    }
    if (params.IsImageMask()) {
        // An image mask has no colour space to compare the ranges with.
        messages.AddMessage("Imagemasks are not allowed to have a color mask.");
        return false;
    }
    const int32_t length = mask.GetImpl()->ArrayLength(mask);
    const int32_t components = params.GetColorSpace().GetCore()->GetNumComponents();
    if (static_cast<int64_t>(length) != 2 * static_cast<int64_t>(components))
        messages.AddMessage("Color mask length (")
            << length << ") is not twice the image colorspace dimension (" << 2 * static_cast<int64_t>(components)
            << ")";
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object entry = mask.GetAt(i);
        if (entry.GetType() != GLOB_TypeInteger)
            messages.AddMessage("Color mask array entries must be integers.  (")
                << "entry " << i << " is of type " << KindName(entry) << ")";
    }
    return messages.IsEmpty();
}

bool CPDF_Image::ValidatePositionMask(const CPDF_Image& mask, const CPDF_ImageParams& baseParams,
                                      std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (baseParams.IsImageMask())
        messages.AddMessage("Incompatible image masking types. ") << "Position masks are not allowed for imagemasks.";
    if (mask.GetMaskType() != CPDF_IMT_ImageMask)
        messages.AddMessage("A position mask must be an imagemask. ") << "Encountered coloured position mask.";
    return messages.IsEmpty();
}

GLOB_Object CPDF_Image::Entry(const std::string& key) const
{
    return m_Stream.Get(key);
}

bool CPDF_Image::Has(const std::string& key) const
{
    return m_Stream.GetImpl()->DictKnown(m_Stream, key);
}

void CPDF_Image::Put(const std::string& key, const GLOB_Object& value) const
{
    m_Stream.GetStreamDict().PutCopied(key, value);
}

void CPDF_Image::Remove(const std::string& key) const
{
    const GLOB_Object dict = m_Stream.GetStreamDict();
    dict.GetImpl()->DictRemove(dict, key);
}

GLOB_Object CPDF_Image::GetMask() const { return Entry(CPDF_PdfKeyMask); }
void CPDF_Image::SetMask(const GLOB_Object& mask) const { Put(CPDF_PdfKeyMask, mask); }
void CPDF_Image::SetMask(const CPDF_Image& mask) const { Put(CPDF_PdfKeyMask, mask.GetObject()); }
void CPDF_Image::RemoveMask() const { Remove(CPDF_PdfKeyMask); }
GLOB_Object CPDF_Image::GetFilter() const { return Entry("Filter"); }
GLOB_Object CPDF_Image::GetDecodeParms() const { return Entry("DecodeParms"); }
GLOB_Object CPDF_Image::GetOPI() const { return Entry(CPDF_PdfKeyOPI); }
void CPDF_Image::SetOPI(const GLOB_Object& opi) const { Put(CPDF_PdfKeyOPI, opi); }
void CPDF_Image::RemoveOPI() const { Remove(CPDF_PdfKeyOPI); }
GLOB_Object CPDF_Image::GetAlternates() const { return Entry(CPDF_PdfKeyAlternates); }
bool CPDF_Image::HasAlternates() const { return Has(CPDF_PdfKeyAlternates); }
void CPDF_Image::SetAlternates(const GLOB_Object& alternates) const { Put(CPDF_PdfKeyAlternates, alternates); }
void CPDF_Image::RemoveAlternates() const { Remove(CPDF_PdfKeyAlternates); }
GLOB_Object CPDF_Image::GetViewAlternate() const { return Entry(kViewAlternate); }
bool CPDF_Image::HasViewAlternate() const { return Has(kViewAlternate); }
void CPDF_Image::SetViewAlternate(const GLOB_Object& image) const { Put(kViewAlternate, image); }
void CPDF_Image::RemoveViewAlternate() const { Remove(kViewAlternate); }
GLOB_Object CPDF_Image::GetCompositeOnlyViewAlternate() const { return Entry(kCompositeOnlyViewAlternate); }
bool CPDF_Image::HasCompositeOnlyViewAlternate() const { return Has(kCompositeOnlyViewAlternate); }
void CPDF_Image::SetCompositeOnlyViewAlternate(const GLOB_Object& image) const
{
    Put(kCompositeOnlyViewAlternate, image);
}
void CPDF_Image::RemoveCompositeOnlyViewAlternate() const { Remove(kCompositeOnlyViewAlternate); }
