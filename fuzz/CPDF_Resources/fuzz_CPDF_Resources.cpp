// Builds a resources object with every cache option from parsed object text,
// adds objects to it, searches it, reads streams as forms, and lists what is
// nested in it and the colorants it uses.
//
// Input: segments separated by NUL bytes. The first segment is the text of
// the resources dictionary. Every later segment is [op][flags] text: the low
// three bits of op choose the adder (or, for 7, the searches), bit 3 makes
// the parsed dictionary a stream's dictionary (and, with op 7, reads it as a
// form, whose box and matrix must read back as written); flags choose which parsed dictionaries and arrays are indirect.
//
// Every run must end normally or in an exception of the object layer
// (1151xxx) or of the content module (1128xxx). An object added twice with a
// signature must get the same name both times.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void CheckCode(const GLIB_Exception& e)
{
    const int32_t block = e.GetCode() / 1000;
    if (block != 1151 && block != 1128)
        std::abort();
}

std::vector<std::string> Split(const uint8_t* data, size_t size)
{
    std::vector<std::string> segments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            segments.emplace_back();
        else
            segments.back().push_back(static_cast<char>(data[i]));
    }
    return segments;
}

uint32_t SignatureOf(int op, const GLOB_Object& object, int32_t options)
{
    switch (op) {
    case 0: return CPDF_ScanColorSpaceResource(object, options);
    case 1: return CPDF_ScanFontResource(object, options);
    case 2: return CPDF_ScanExtGState(object, options);
    case 3: return CPDF_ScanShadingResource(object, options);
    case 4: return CPDF_ScanPatternResource(object, options);
    case 5: return CPDF_ScanPropertiesResource(object, options);
    default: return CPDF_ClassifyXObject(object, options);
    }
}

std::string Add(CPDF_ResourcesDict& resources, int op, const GLOB_Object& object)
{
    switch (op) {
    case 0: return resources.AddColorSpace(object, "CS");
    case 1: return resources.AddFont(object, "F");
    case 2: return resources.AddExtGState(object, "GS");
    case 3: return resources.AddShading(object, "Sh");
    case 4: return resources.AddPattern(object, "Pat");
    case 5: return resources.AddProperties(object, "Prop");
    default: return resources.AddXObject(object, "XObj");
    }
}

void Search(CPDF_ResourcesDict& resources, const GLOB_Object& object)
{
    std::vector<std::string> names;
    if (object.GetType() == GLOB_TypeArray) {
        const int32_t length = object.GetImpl()->ArrayLength(object);
        for (int32_t i = 0; i < length && i < 32; ++i) {
            const GLOB_Object element = object.GetAt(i);
            if (element.GetType() == GLOB_TypeName)
                names.push_back(element.GetNameValue());
        }
    }
    resources.FindColorantColorSpace(names);
    std::string name;
    resources.FindShading(object, &name);
    resources.AddProcSets(names.size() & 31);
    resources.GetProcSets();
}

void ReadForm(const GLOB_Object& stream)
{
    const CPDF_FormXObject form(stream);
    CPDF_FormXObject::IsFormXObject(stream);
    const GRPH_Rect box = form.GetBBox();
    const GRPH_Matrix matrix = form.GetMatrix();
    form.SetBBox(box);
    form.SetMatrix(matrix);
    // Writing back what was read changes nothing that reads back.
    if (!(form.GetBBox() == box) || !(form.GetMatrix() == matrix))
        std::abort();
    if (form.HasResources())
        form.GetResources().GetOwnerKind();
    form.SetViewAlternate(form.GetPieceInfo());
}

void Run(const std::vector<std::string>& segments)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_ResourcesDict resources(doc.ParseObject(segments[0].c_str(), 0), CPDF_RCO_All);
    for (size_t i = 1; i < segments.size() && i < 64; ++i) {
        const std::string& segment = segments[i];
        if (segment.size() < 2)
            continue;
        const int op = static_cast<uint8_t>(segment[0]) & 7;
        const bool stream = segment[0] & 8;
        GLOB_Object object = doc.ParseObject(segment.c_str() + 2, static_cast<uint8_t>(segment[1]) & 0x33);
        if (stream && object.GetType() == GLOB_TypeDict)
            object = doc.NewStream(GLOB_StreamData(std::string()), object);
        if (op == 7) {
            Search(resources, object);
            if (object.GetType() == GLOB_TypeStream)
                ReadForm(object);
            continue;
        }
        const std::string name = Add(resources, op, object);
        if (SignatureOf(op, object, CPDF_RCO_All) != 0 && Add(resources, op, object) != name)
            std::abort();
    }
    CPDF_ResourceList nested;
    resources.GetNestedResources(nested, 15);
    std::vector<std::string> colorants;
    resources.GetUsedColorants(colorants, false, true, true);
    CPDF_ColorSpaceList colorSpaces;
    resources.GetUsedColorSpaces(colorSpaces, false, true);
    CPDF_ResourcesDict copy = CPDF_ResourcesDict::MakeShallowCopy(resources, false);
    copy.AddExtGState(doc.NewDict(), "GS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const GLIB_LogHandler previous = GLIB_SetLogHandler(Quiet);
    (void)previous;
    try {
        Run(Split(data, size));
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    return 0;
}
