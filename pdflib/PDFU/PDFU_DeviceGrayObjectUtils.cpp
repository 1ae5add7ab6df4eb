#include "PDFU/PDFU_DeviceGrayObjectUtils.h"

#include <cmath>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingCore.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

int32_t GrayLevel(double level) { return static_cast<int32_t>(std::trunc(level * 255.0 + 0.5)); }

GLOB_StreamData OneFlateSample(int32_t level)
{
    const uint8_t sample = static_cast<uint8_t>(level & 0xFF);
    return GLOB_StreamData(&sample, 1, GLOB_SourceModeFlate, GLOB_Object(), GLOB_Object());
}

[[noreturn]] void ThrowShading(const char* text, int line)
{
    throw GLIB_Exception(PDFU_kErrShading, text, __FILE__, line);
}

GLOB_Object RealArray(const GLOB_Doc& doc, const std::vector<double>& values)
{
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(values.size()));
    GLOB_Impl* impl = array.GetImpl();
    for (size_t i = 0; i < values.size(); ++i)
        impl->ArrayPut(array, static_cast<int32_t>(i), doc.NewReal(values[i]));
    return array;
}

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

// The Domain of a shading's function, or of the first function of an array.
GLOB_Object FunctionDomain(const GLOB_Object& function)
{
    if (function.GetType() == GLOB_TypeArray) {
        if (function.GetImpl()->ArrayLength(function) < 1)
            return GLOB_Object();
        return function.GetAt(0).Get("Domain");
    }
    return function.Get("Domain");
}

}  // namespace

GLOB_Object& PDFU_MakeDeviceGrayImage(int32_t level, const GLOB_Doc& doc, GLOB_Object& result)
{
    const GLOB_Object dict = doc.ParseObject(
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>", 0);
    result = doc.NewStream(OneFlateSample(level), dict);
    return result;
}

GLOB_Object& PDFU_MakeDeviceGrayImage(double level, const GLOB_Doc& doc, GLOB_Object& result)
{
    return PDFU_MakeDeviceGrayImage(GrayLevel(level), doc, result);
}

CPDF_InlineImage& PDFU_MakeDeviceGrayImageValue(int32_t level, const GLOB_Doc& doc, CPDF_InlineImage& result)
{
    const CPDF_ImageParams params(1, 1, 8, CPDF_ColorSpace::MakeDeviceGray());
    const GLOB_Object dict = doc.NewDict(8, false);
    params.WriteTo(dict);
    result = CPDF_InlineImage(dict, CPDF_ResourcesDict(0), OneFlateSample(level));
    return result;
}

CPDF_InlineImage& PDFU_MakeDeviceGrayImageValue(double level, const GLOB_Doc& doc, CPDF_InlineImage& result)
{
    return PDFU_MakeDeviceGrayImageValue(GrayLevel(level), doc, result);
}

GLOB_Object& PDFU_MakeDeviceGrayIndexedSpace(int32_t count, int32_t level, const GLOB_Doc& doc, bool compress,
                                             GLOB_Object& result)
{
    // A damaged source may claim any number of entries; an Indexed space
    // holds 1 to 256.
    if (count < 1)
        count = 1;
    if (count > CPDF_IndexedColorSpace::kMaxEntries)
        count = CPDF_IndexedColorSpace::kMaxEntries;
    const std::vector<uint8_t> lookup(static_cast<size_t>(count), static_cast<uint8_t>(level & 0xFF));
    const GLOB_StreamData data(lookup.data(), static_cast<uint32_t>(lookup.size()),
                               compress ? GLOB_SourceModeFlate : GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object());
    const CPDF_IndexedColorSpace space(doc, CPDF_ColorSpace::MakeDeviceGray(), count, data);
    result = space.GetObject();
    return result;
}

GLOB_Object& PDFU_MakeDeviceGrayIndexedSpace(int32_t count, double level, const GLOB_Doc& doc, bool compress,
                                             GLOB_Object& result)
{
    return PDFU_MakeDeviceGrayIndexedSpace(count, GrayLevel(level), doc, compress, result);
}

void PDFU_MakeDeviceGrayShading(const GLOB_Object& source, const GLOB_Object& target)
{
    if (!IsDictOrStream(source))
        ThrowShading("Shading dictionary not a dictionary.", __LINE__);
    const GLOB_Object type = source.Get("ShadingType");
    if (type.GetType() != GLOB_TypeInteger)
        ThrowShading("Shading dictionary missing type", __LINE__);
    GLOB_Impl* impl = target.GetImpl();
    const GLOB_Doc doc = target.GetDoc();
    impl->DictPut(target, "ShadingType", doc.CopyObject(type, false));
    impl->DictPut(target, "ColorSpace", doc.NewName("DeviceGray"));
    GLOB_CopyDictEntry("BBox", source, target);
    GLOB_CopyDictEntry("AntiAlias", source, target);
    static const char* const kFunctionKeys[] = {"Domain", "Matrix"};
    static const char* const kGradientKeys[] = {"Coords", "Domain", "Extend"};
    static const char* const kMeshKeys[] = {"BitsPerCoordinate", "BitsPerComponent", "BitsPerFlag", "Decode"};
    static const char* const kLatticeKeys[] = {"BitsPerCoordinate", "BitsPerComponent", "VerticesPerRow", "Decode"};
    const char* const* keys = nullptr;
    size_t count = 0;
    switch (type.GetImpl()->IntegerValue(type)) {
    case 1: keys = kFunctionKeys; count = std::size(kFunctionKeys); break;
    case 2:
    case 3: keys = kGradientKeys; count = std::size(kGradientKeys); break;
    case 4:
    case 6:
    case 7: keys = kMeshKeys; count = std::size(kMeshKeys); break;
    case 5: keys = kLatticeKeys; count = std::size(kLatticeKeys); break;
    default: ThrowShading("Unknown shading type.", __LINE__);
    }
    for (size_t i = 0; i < count; ++i)
        GLOB_CopyDictEntry(keys[i], source, target);
}

GLOB_Object& PDFU_ConvertShadingToDeviceGray(const GLOB_Object& source, double value, const GLOB_Doc& doc,
                                             bool compress, GLOB_Object& result)
{
    const CPDF_Shading shading(source);
    GLOB_Object converted;
    if (!shading.IsMeshShading()) {
        GLOB_Object function;
        if (!shading.GetCore()->FindFunction(&function))
            ThrowShading("Shading types 1 - 3 require a Function entry.", __LINE__);
        converted = doc.NewDict(4, true);
        PDFU_MakeDeviceGrayShading(source, converted);
        GLOB_Object constant;
        PDFU_MakeConstantFunction(FunctionDomain(function), value, doc, constant);
        converted.GetImpl()->DictPut(converted, "Function", constant);
    } else {
        const CPDF_MeshShading mesh = shading.AsMeshShading();
        const CPDF_MeshEncoding sourceEncoding = mesh.GetMeshEncoding();
        const CPDF_DecodeArray sourceDecode = sourceEncoding.GetDecodeValues();
        if (sourceDecode.GetNumPairs() < 2)
            ThrowShading("Function has invalid parameters.", __LINE__);
        const std::vector<double> decodeValues = {sourceDecode.GetLow(0), sourceDecode.GetHigh(0),
                                                  sourceDecode.GetLow(1), sourceDecode.GetHigh(1),
                                                  value, value};
        const CPDF_DecodeArray decode(decodeValues.data(), 3);
        const CPDF_MeshEncoding encoding(sourceEncoding.GetBitsPerFlag(), sourceEncoding.GetBitsPerCoordinate(),
                                         sourceEncoding.GetBitsPerComponent(), decode, 0);
        const GLOB_Object flate = compress ? doc.NewName("FlateDecode") : GLOB_Object();
        GLOB_StreamData data(flate, GLOB_Object(), compress ? 1 : 0);
        {
            CPDF_MeshReader reader(mesh.GetStreamData(), shading.Type(), sourceEncoding);
            CPDF_MeshWriter writer(data, encoding);
            CPDF_MeshVertex record;
            CPDF_MeshVertex out;
            CPDF_Color gray(1);
            gray.SetComponent(0, value);
            while (reader.ReadVertex(record)) {
                out.flag = record.flag;
                out.numComponents = 1;
                out.points = record.points;
                out.colors.assign(record.colors.size(), gray);
                writer.WriteVertex(out);
            }
            writer.Flush();
        }
        data.FinishWriting();
        converted = doc.NewStream(data, doc.NewDict(0, false));
        PDFU_MakeDeviceGrayShading(source, converted);
        GLOB_Impl* impl = converted.GetImpl();
        if (impl->DictKnown(converted, "Function"))
            impl->DictRemove(converted, "Function");
        impl->DictPut(converted, "Decode", decode.MakeArrayObject(&doc));
    }
    if (shading.GetCore()->GetBackground(nullptr))
        converted.GetImpl()->DictPut(converted, "Background", RealArray(doc, {value}));
    result = converted;
    return result;
}

GLOB_Object& PDFU_MakeConstantFunction(const GLOB_Object& domain, double value, const GLOB_Doc& doc,
                                       GLOB_Object& result)
{
    if (domain.GetType() != GLOB_TypeArray) {
        GLIB_OStringStream text;
        text << "Function domain should be type Array, encountered " << GLOB_GetTypeName(domain.GetType());
        throw GLIB_Exception(PDFU_kErrFunction, text.str(), __FILE__, __LINE__);
    }
    const GLOB_Object dict = doc.NewDict(3, false);
    GLOB_Impl* impl = dict.GetImpl();
    impl->DictPut(dict, "Domain", doc.CopyObject(domain, false));
    impl->DictPut(dict, "FunctionType", doc.NewInteger(0));
    impl->DictPut(dict, "Range", RealArray(doc, {value, value}));
    const int32_t inputs = domain.GetImpl()->ArrayLength(domain) / 2;
    const GLOB_Object size = doc.NewArray(inputs);
    for (int32_t i = 0; i < inputs; ++i)
        size.GetImpl()->ArrayPut(size, i, doc.NewInteger(1));
    impl->DictPut(dict, "Size", size);
    impl->DictPut(dict, "BitsPerSample", doc.NewInteger(8));
    const uint8_t sample = 255;
    result = doc.NewStream(GLOB_StreamData(&sample, 1, GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object()), dict);
    return result;
}
