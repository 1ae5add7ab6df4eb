#include "CPDF/image/CPDF_InlineImage.h"

#include <memory>
#include <utility>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_SubFileFilter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

namespace {

constexpr int kError = 1128009;

[[noreturn]] void Fail(const std::string& text) { throw CPDF_Exception(kError, text.c_str(), __FILE__, __LINE__); }

[[noreturn]] void FailWith(const char* text, const GLOB_Object& object)
{
    GLIB_OStringStream message;
    message << text;
    object.Print(message);
    Fail(message.str());
}

const char* const kFilters[][2] = {{"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"}, {"CCF", "CCITTFaxDecode"},
                                   {"DCT", "DCTDecode"},      {"Fl", "FlateDecode"},    {"LZW", "LZWDecode"},
                                   {"RL", "RunLengthDecode"}};

int32_t IntegerOf(const GLOB_Object& object) { return object.GetImpl()->IntegerValue(object); }

// The full name of a device space name in either form; empty for others.
std::string DeviceSpaceName(const std::string& name)
{
    if (name == "G" || name == "DeviceGray")
        return "DeviceGray";
    if (name == "RGB" || name == "DeviceRGB")
        return "DeviceRGB";
    if (name == "CMYK" || name == "DeviceCMYK")
        return "DeviceCMYK";
    return std::string();
}

// Appends bytes to the image data unchanged.
void AppendBytes(GLOB_StreamData& data, const uint8_t* bytes, size_t length)
{
    if (length == 0)
        return;
    FILT_FilterBuffer buffer(const_cast<uint8_t*>(bytes), length, false);
    buffer.Produce(length);
    data.Write(buffer);
}

bool IsWhiteSpace(uint8_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }

// Copies the bytes up to a white-space byte followed by "EI" into the data,
// leaving the lexer on that white space.
void SkipToEndMarker(GLOB_StreamLexer& lexer, GLOB_StreamData& data)
{
    lexer.CommitPosition();
    FILT_FilterBuffer* chunk = lexer.GetChunk();
    while (chunk != nullptr) {
        const uint8_t* start = chunk->GetReadPos();
        const uint8_t* end = chunk->GetWritePos();
        const uint8_t* p = start;
        bool found = false;
        for (; p < end; ++p) {
            if (IsWhiteSpace(*p) && end - p >= 3 && p[1] == 'E' && p[2] == 'I') {
                found = true;
                break;
            }
        }
        AppendBytes(data, start, static_cast<size_t>(p - start));
        chunk->Consume(static_cast<size_t>(p - start));
        lexer.CommitPosition();
        if (found)
            return;
        lexer.ReadChunk();
        chunk = lexer.GetChunk();
    }
}

}  // namespace

bool CPDF_InlineImage::FindEntry(const GLOB_Object& dict, const char* abbreviation, const char* full,
                                 GLOB_Object& value)
{
    GLOB_Impl* impl = dict.GetImpl();
    if (impl->DictGetIfKnown(dict, abbreviation, value))
        return true;
    return impl->DictGetIfKnown(dict, full, value);
}

std::string CPDF_InlineImage::ExpandFilterName(const std::string& name)
{
    for (const auto& entry : kFilters)
        if (name == entry[0])
            return entry[1];
    return name;
}

std::string CPDF_InlineImage::AbbreviateFilterName(const std::string& name)
{
    for (const auto& entry : kFilters)
        if (name == entry[1])
            return entry[0];
    Fail("Unknown filter encountered: " + name);
}

std::string CPDF_InlineImage::AbbreviateColorSpace(int32_t family)
{
    switch (family) {
    case CPDF_CST_DeviceCMYK: return "CMYK";
    case CPDF_CST_DeviceGray: return "G";
    case CPDF_CST_DeviceRGB: return "RGB";
    default: return std::string();
    }
}

CPDF_ColorSpace CPDF_InlineImage::ReadColorSpace(const GLOB_Object& value, const CPDF_ResourcesDict& resources)
{
    const GLOB_ObjectType type = value.GetType();
    if (type == GLOB_TypeName) {
        const std::string name = value.GetNameValue();
        const std::string device = DeviceSpaceName(name);
        if (device == "DeviceGray")
            return CPDF_ColorSpace::MakeDeviceGray();
        if (device == "DeviceRGB")
            return CPDF_ColorSpace::MakeDeviceRGB();
        if (device == "DeviceCMYK")
            return CPDF_ColorSpace::MakeDeviceCMYK();
        const GLOB_Object resource = resources.GetResource("ColorSpace", name);
        if (resource.IsEmpty() || resource.GetType() == GLOB_TypeNull)
            return CPDF_ColorSpace();
        return CPDF_ColorSpace(resource);
    }
    if (type != GLOB_TypeArray)
        FailWith("Invalid inline indexed colorspace: ", value);
    GLOB_Impl* impl = value.GetImpl();
    if (impl->ArrayLength(value) != 4)
        FailWith("Inline image invald indexed colorspace: ", value);
    const GLOB_Object family = value.GetAt(0);
    if (family.GetType() != GLOB_TypeName || (family.GetNameValue() != "I" && family.GetNameValue() != "Indexed"))
        FailWith("Inline image invald indexed colorspace: ", value);
    const GLOB_Object base = value.GetAt(1);
    if (base.GetType() != GLOB_TypeName)
        FailWith("Inline image invald indexed colorspace: ", base);
    const std::string baseName = DeviceSpaceName(base.GetNameValue());
    if (baseName.empty())
        FailWith("Invalid inline indexed colorspace: ", base);
    const GLOB_Object high = value.GetAt(2);
    if (high.GetType() != GLOB_TypeInteger)
        FailWith("Invalid inline indexed colorspace: ", high);
    const GLOB_Object lookup = value.GetAt(3);
    if (lookup.GetType() != GLOB_TypeString)
        FailWith("Invalid inline indexed colorspace: ", lookup);
    const GLOB_Doc doc = value.GetDoc();
    GLOB_Object array = doc.NewArray(4);
    impl->ArrayPut(array, 0, doc.NewName("Indexed"));
    impl->ArrayPut(array, 1, doc.NewName(baseName));
    impl->ArrayPut(array, 2, high);
    impl->ArrayPut(array, 3, lookup);
    return CPDF_ColorSpace(array);
}

void CPDF_InlineImage::ReadParameters(const GLOB_Object& dict, const CPDF_ResourcesDict& resources, Params& params)
{
    GLOB_Object value;
    if (!FindEntry(dict, "W", "Width", value) || value.GetType() != GLOB_TypeInteger)
        Fail("Image missing width");
    params.width = IntegerOf(value);
    if (!FindEntry(dict, "H", "Height", value) || value.GetType() != GLOB_TypeInteger)
        Fail("Image missing height");
    params.height = IntegerOf(value);
    // Sizes below 1 describe no image and would make the data length negative.
    if (params.width < 1)
        Fail("Invalid inline image width: " + std::to_string(params.width));
    if (params.height < 1)
        Fail("Invalid inline image height: " + std::to_string(params.height));
    if (FindEntry(dict, "IM", "ImageMask", value) && value.GetType() == GLOB_TypeBoolean &&
        value.GetImpl()->BooleanValue(value)) {
        params.imageMask = true;
    } else {
        if (!FindEntry(dict, "CS", "ColorSpace", value))
            Fail("Image missing color space");
        params.colorSpace = ReadColorSpace(value, resources);
    }
    const bool hasBPC = FindEntry(dict, "BPC", "BitsPerComponent", value) && value.GetType() == GLOB_TypeInteger;
    if (!params.imageMask && !hasBPC)
        Fail("Image missing bits per component");
    if (hasBPC) {
        params.bitsPerComponent = IntegerOf(value);
        if (params.bitsPerComponent < 1)
            Fail("Invalid inline image bits per component: " + std::to_string(params.bitsPerComponent));
    } else {
        params.bitsPerComponent = 1;
    }
    if (FindEntry(dict, "D", "Decode", value) && value.GetType() == GLOB_TypeArray) {
        params.hasDecode = true;
        params.decode = value;
    }
    if (FindEntry(dict, "I", "Interpolate", value) && value.GetType() == GLOB_TypeBoolean) {
        params.hasInterpolate = true;
        params.interpolate = value.GetImpl()->BooleanValue(value);
    }
    if (dict.GetImpl()->DictGetIfKnown(dict, "Intent", value) && value.GetType() == GLOB_TypeName)
        params.intent = value.GetNameValue();
}

void CPDF_InlineImage::ReadFilters(const GLOB_Object& dict, GLOB_Object& filter, GLOB_Object& parms)
{
    GLOB_Object value;
    const GLOB_Doc doc = dict.GetDoc();
    if (FindEntry(dict, "F", "Filter", value)) {
        if (value.GetType() == GLOB_TypeName) {
            filter = doc.NewName(ExpandFilterName(value.GetNameValue()));
        } else if (value.GetType() == GLOB_TypeArray) {
            GLOB_Impl* impl = value.GetImpl();
            const int32_t length = impl->ArrayLength(value);
            filter = doc.NewArray(length);
            for (int32_t i = 0; i < length; ++i) {
                const GLOB_Object element = value.GetAt(i);
                if (element.GetType() != GLOB_TypeName)
                    FailWith("Invalid inline image filters", value);
                impl->ArrayPut(filter, i, doc.NewName(ExpandFilterName(element.GetNameValue())));
            }
        } else {
            FailWith("Invalid inline image filter", value);
        }
    }
    if (FindEntry(dict, "DP", "DecodeParms", value))
        parms = value;
}

CPDF_InlineImage::CPDF_InlineImage(const GLOB_Object& dict, const CPDF_ResourcesDict& resources,
                                   GLOB_StreamLexer& lexer)
{
    auto core = std::make_unique<Core>();
    ReadParameters(dict, resources, core->params);
    GLOB_Object filter;
    GLOB_Object parms;
    ReadFilters(dict, filter, parms);
    m_Core = TMPL_ReferenceCountPointer<Core>(core.release());
    try {
        ReadData(lexer, filter, parms);
    } catch (...) {
        m_Core = TMPL_ReferenceCountPointer<Core>();
        throw;
    }
}

CPDF_InlineImage::CPDF_InlineImage(const GLOB_Object& dict, const CPDF_ResourcesDict& resources,
                                   const GLOB_StreamData& data)
{
    auto core = std::make_unique<Core>();
    ReadParameters(dict, resources, core->params);
    core->data = data;
    m_Core = TMPL_ReferenceCountPointer<Core>(core.release());
}

void CPDF_InlineImage::ReadData(GLOB_StreamLexer& lexer, const GLOB_Object& filter, const GLOB_Object& parms)
{
    const Params& params = m_Core->params;
    GLOB_StreamData& data = m_Core->data;
    data = GLOB_StreamData(filter, parms, 0);

    std::unique_ptr<FILT_Filter> chain;
    bool decodable = true;
    try {
        chain.reset(GLOB_MakeFilterChain(filter, parms, GLOB_FilterDecode));
    } catch (const GLIB_Exception&) {
        // A filter this system cannot decode (JBIG2Decode, JPXDecode): the
        // data is taken up to the white space in front of "EI".
        decodable = false;
    }
    if (!decodable) {
        SkipToEndMarker(lexer, data);
    } else if (!chain) {
        int64_t components = 1;
        if (!params.imageMask && params.colorSpace.GetCore() != nullptr)
            components = params.colorSpace.GetCore()->GetNumComponents();
        // In 64 bits, and no further than a sub-file can count.
        const int64_t limit = UINT32_MAX;
        const int64_t pixelBits = int64_t{params.width} * params.bitsPerComponent;
        int64_t length = limit;
        if (components > 0 && pixelBits <= limit * 8 / components) {
            const int64_t rowBytes = (pixelBits * components + 7) / 8;
            if (rowBytes == 0 || params.height <= limit / rowBytes)
                length = rowBytes * params.height;
        }
        if (length > limit)
            length = limit;
        auto subFile = std::make_unique<FILT_SubFileFilter>();
        subFile->SetLimit(static_cast<uint32_t>(length));
        chain = std::move(subFile);
    }

    FILT_FilterBuffer scratch(4096);
    bool ended = !decodable;
    lexer.CommitPosition();
    FILT_FilterBuffer* chunk = lexer.GetChunk();
    while (chunk != nullptr && !ended && chain) {
        while (!chunk->IsExhausted() && !ended) {
            scratch.Reset();
            // The chain reads a window of its own on the chunk's unread
            // bytes: a pipe of filters rewinds an input it has drained, which
            // would move the chunk's read position back to its storage start.
            // The bytes taken are the window's stream position, which a
            // rewind carries on.
            const uint8_t* before = chunk->GetReadPos();
            const size_t available = chunk->DataAvailable();
            FILT_FilterBuffer window(const_cast<uint8_t*>(before), available, false);
            window.Produce(available);
            window.SetEndOfData(chunk->IsEndOfData());
            bool failed = false;
            try {
                chain->ProcessBytes(window, scratch);
            } catch (const GLIB_Exception&) {
                // Data the filters refuse ends the decoded part; the search
                // for EI below takes the rest.
                failed = true;
            }
            size_t consumed = window.StreamPosition();
            if (consumed > available)
                consumed = available;
            AppendBytes(data, before, consumed);
            chunk->Consume(consumed);
            ended = failed || scratch.IsEndOfData();
            if (consumed == 0 && scratch.DataAvailable() == 0)
                ended = true;  // a filter that takes nothing more has found its end
        }
        lexer.CommitPosition();
        if (ended)
            break;
        lexer.ReadChunk();
        chunk = lexer.GetChunk();
    }

    // The bytes up to the next 'E': the last is the white space before EI.
    uint8_t pending[64];
    size_t count = 0;
    lexer.CommitPosition();
    chunk = lexer.GetChunk();
    bool found = false;
    int last = -1;
    while (chunk != nullptr && !found) {
        while (!chunk->IsExhausted()) {
            const uint8_t c = *chunk->GetReadPos();
            if (c == 'E') {
                found = true;
                break;
            }
            if (last >= 0) {
                if (count == sizeof pending)
                    Fail("Inline image not ended with an EI operator");
                pending[count++] = static_cast<uint8_t>(last);
            }
            last = c;
            chunk->Consume(1);
        }
        lexer.CommitPosition();
        if (found)
            break;
        lexer.ReadChunk();
        chunk = lexer.GetChunk();
    }
    AppendBytes(data, pending, count);
    data.FinishWriting();
}

GLOB_Object CPDF_InlineImage::GetFilter() const
{
    GLOB_Object filter;
    GLOB_Object parms;
    m_Core->data.GetFilters(filter, parms);
    return filter;
}

GLOB_Object CPDF_InlineImage::GetDecodeParms() const
{
    GLOB_Object filter;
    GLOB_Object parms;
    m_Core->data.GetFilters(filter, parms);
    return parms;
}

GLOB_Object CPDF_InlineImage::MakeColorSpaceObject(CPDF_ResourcesDict& resources) const
{
    const CPDF_ColorSpace& space = m_Core->params.colorSpace;
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    const std::string device = AbbreviateColorSpace(space.GetFamily());
    if (!device.empty())
        return doc.NewName(device);
    if (space.GetFamily() == CPDF_CST_Indexed) {
        const auto* indexed = dynamic_cast<const CPDF_IndexedColorSpace*>(space.GetCore());
        if (indexed != nullptr) {
            const std::string base = AbbreviateColorSpace(space.GetBaseColorSpace().GetFamily());
            const GLOB_Object lookup = indexed->GetLookup();
            if (!base.empty() && lookup.GetType() == GLOB_TypeString) {
                GLOB_Object array = doc.NewArray(4);
                GLOB_Impl* impl = array.GetImpl();
                impl->ArrayPut(array, 0, doc.NewName("I"));
                impl->ArrayPut(array, 1, doc.NewName(base));
                impl->ArrayPut(array, 2, doc.NewInteger(indexed->GetNumEntries() - 1));
                impl->ArrayPut(array, 3, lookup.CopyToDefaultDoc());
                return array;
            }
        }
    }
    resources.EnsureDictionary();
    const GLOB_Doc target = resources.GetDictionary().GetDoc();
    const std::string name = resources.AddColorSpace(space.MakeObject(&target), "CS");
    return doc.NewName(name);
}

void CPDF_InlineImage::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources) const
{
    const Params& params = m_Core->params;
    writer.WriteOperator("BI");
    const GLOB_Object filter = GetFilter();
    bool textFilter = false;
    if (filter.GetType() == GLOB_TypeName || filter.GetType() == GLOB_TypeArray) {
        writer.WriteName("F");
        if (filter.GetType() == GLOB_TypeName) {
            const std::string name = filter.GetNameValue();
            textFilter = name == "ASCIIHexDecode" || name == "ASCII85Decode";
            writer.WriteName(AbbreviateFilterName(name));
        } else {
            const GLOB_Doc doc = GLOB_GetDefaultDoc();
            const int32_t length = filter.GetImpl()->ArrayLength(filter);
            GLOB_Object names = doc.NewArray(length);
            for (int32_t i = 0; i < length; ++i) {
                const GLOB_Object element = filter.GetAt(i);
                if (element.GetType() == GLOB_TypeName) {
                    const std::string name = element.GetNameValue();
                    if (i == 0)
                        textFilter = name == "ASCIIHexDecode" || name == "ASCII85Decode";
                    names.GetImpl()->ArrayPut(names, i, doc.NewName(AbbreviateFilterName(name)));
                } else {
                    GLIB_OStringStream text;
                    text << "Skipping invalid filter name: ";
                    element.Print(text);
                    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
                    names.GetImpl()->ArrayPut(names, i, doc.NewNull());
                }
            }
            writer.WriteObject(names);
        }
        writer.WriteNewline();
        const GLOB_Object parms = GetDecodeParms();
        if (!parms.IsEmpty() && parms.GetType() != GLOB_TypeNull) {
            writer.WriteName("DP");
            writer.WriteObject(parms);
            writer.WriteNewline();
        }
    }
    writer.WriteName("W");
    writer.WriteInteger(params.width);
    writer.WriteNewline();
    writer.WriteName("H");
    writer.WriteInteger(params.height);
    writer.WriteNewline();
    writer.WriteName("BPC");
    writer.WriteInteger(params.bitsPerComponent);
    writer.WriteNewline();
    if (params.imageMask) {
        writer.WriteName("IM");
        writer.WriteBoolean(true);
    } else {
        writer.WriteName("CS");
        writer.WriteObject(MakeColorSpaceObject(resources));
    }
    writer.WriteNewline();
    if (params.hasDecode) {
        writer.WriteName("D");
        writer.WriteObject(params.decode);
        writer.WriteNewline();
    }
    if (!params.intent.empty()) {
        writer.WriteName("Intent");
        writer.WriteName(params.intent);
        writer.WriteNewline();
    }
    if (params.hasInterpolate) {
        writer.WriteName("I");
        writer.WriteBoolean(params.interpolate);
        writer.WriteNewline();
    }
    if (textFilter)
        writer.WriteOperator("ID");
    else
        writer.WriteRaw("ID ");
    writer.WriteStreamData(m_Core->data, true);
    writer.WriteNewline();
    writer.WriteOperator("EI");
}
