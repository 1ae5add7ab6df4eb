// Slicing of Indexed spaces (one DeviceGray palette per component of the
// base) and shadings (a sliced Function, or one mesh per colour component
// read through a reversed Decode).

#include "CSEP/CSEP_SliceConverter.h"

#include <memory>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingCore.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "FILT/FILT_Filter.h"
#include "GLOB/stream/GLOB_FilteredStreamReader.h"
#include "GLOB/stream/GLOB_FilteredStreamWriter.h"
#include "PDFU/PDFU_DeviceGrayObjectUtils.h"

void CSEP_SliceConverter::SliceIndexedSpace(const CPDF_ColorSpace& space, std::vector<GLOB_Object>& components,
                                            bool keep)
{
    const CPDF_IndexedColorSpace indexed = space.GetIndexedColorSpace();
    int32_t entries = indexed.GetNumEntries();
    if (entries < 1)
        entries = 1;
    if (entries > CPDF_IndexedColorSpace::kMaxEntries)
        entries = CPDF_IndexedColorSpace::kMaxEntries;
    const CPDF_ColorSpace base = space.GetBaseColorSpace();
    const int32_t count = base.GetCore() ? base.GetCore()->GetNumComponents() : 0;
    if (count < 1)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);

    std::vector<GLOB_StreamData> streams = iCSEP_PlainStreams(static_cast<size_t>(count));
    std::vector<GLOB_FilteredStreamWriter> writers;
    for (const GLOB_StreamData& data : streams)
        writers.emplace_back(data, nullptr);
    GLOB_FilteredStreamReader reader(indexed.GetLookupData(), nullptr);
    SplitByteSamples(reader, writers, 1, keep);
    reader.Close();

    const GLOB_Doc doc = GetTargetDoc();
    std::vector<GLOB_Object> made;
    for (const GLOB_StreamData& data : streams)
        made.push_back(CPDF_IndexedColorSpace(doc, CPDF_ColorSpace::MakeDeviceGray(), entries, data).GetObject());
    components.insert(components.end(), made.begin(), made.end());
}

void CSEP_SliceConverter::SliceShading(const GLOB_Object& object, std::vector<GLOB_Object>& components)
{
    const CPDF_Shading shading(object);
    const CPDF_ColorSpace space = shading.GetColorSpace();
    const int32_t count = space.GetCore() ? space.GetCore()->GetNumComponents() : 0;
    if (count < 1)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrShading, __FILE__, __LINE__);
    const GLOB_Doc doc = GetTargetDoc();
    std::vector<GLOB_Object> made;

    GLOB_Object function;
    if (shading.GetCore()->FindFunction(&function)) {
        std::vector<GLOB_Object> slices;
        SliceFunction(function, slices);
        if (static_cast<int32_t>(slices.size()) < count)
            iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        for (int32_t k = 0; k < count; ++k) {
            // Mesh data of a shading with a Function holds parametric
            // values: it serves every plate unchanged.
            const GLOB_Object sliced = shading.IsMeshShading()
                                           ? doc.NewStream(shading.AsMeshShading().GetStreamData(),
                                                           doc.NewDict(0, false))
                                           : doc.NewDict(4, true);
            PDFU_MakeDeviceGrayShading(object, sliced);
            iCSEP_Put(sliced, "Function", slices[static_cast<size_t>(k)]);
            made.push_back(sliced);
        }
    } else {
        if (!shading.IsMeshShading())
            throw GLIB_Exception(iCSEP_kErrShading, "Shading types 1 - 3 require a Function entry.", __FILE__,
                                 __LINE__);
        const CPDF_MeshShading mesh = shading.AsMeshShading();
        const CPDF_MeshEncoding encoding = mesh.GetMeshEncoding();
        const CPDF_DecodeArray decode = encoding.GetDecodeValues();
        if (decode.GetNumPairs() < 2 + count)
            iCSEP_ThrowInvalidParameters(iCSEP_kErrShading, __FILE__, __LINE__);

        std::vector<GLOB_StreamData> streams = iCSEP_PlainStreams(static_cast<size_t>(count));
        std::vector<CPDF_DecodeArray> ranges;
        {
            std::vector<std::unique_ptr<CPDF_MeshWriter>> writers;
            for (int32_t k = 0; k < count; ++k) {
                const double values[6] = {decode.GetLow(0),      decode.GetHigh(0),      decode.GetLow(1),
                                          decode.GetHigh(1),     decode.GetLow(2 + k),   decode.GetHigh(2 + k)};
                ranges.emplace_back(values, 3);
                const CPDF_MeshEncoding plateEncoding(encoding.GetBitsPerFlag(), encoding.GetBitsPerCoordinate(),
                                                      encoding.GetBitsPerComponent(), ranges.back(),
                                                      encoding.GetVerticesPerRow());
                writers.push_back(std::make_unique<CPDF_MeshWriter>(streams[static_cast<size_t>(k)], plateEncoding));
            }
            CPDF_MeshReader reader(mesh.GetStreamData(), shading.Type(), encoding);
            CPDF_MeshVertex record;
            // One record per plate, reused: its colours are changed in place.
            std::vector<CPDF_MeshVertex> plates(static_cast<size_t>(count));
            while (reader.ReadVertex(record)) {
                for (int32_t k = 0; k < count; ++k) {
                    CPDF_MeshVertex& plate = plates[static_cast<size_t>(k)];
                    plate.flag = record.flag;
                    plate.numComponents = 1;
                    plate.points = record.points;
                    while (plate.colors.size() < record.colors.size())
                        plate.colors.emplace_back(1);
                    plate.colors.resize(record.colors.size());
                    for (size_t c = 0; c < record.colors.size(); ++c) {
                        const CPDF_Color& colour = record.colors[c];
                        plate.colors[c].SetComponent(0, k < colour.GetNumComponents() ? colour.GetComponent(k) : 0.0);
                    }
                    writers[static_cast<size_t>(k)]->WriteVertex(plate);
                }
            }
            for (auto& writer : writers)
                writer->Flush();
        }
        for (int32_t k = 0; k < count; ++k) {
            GLOB_StreamData& data = streams[static_cast<size_t>(k)];
            data.FinishWriting();
            const GLOB_Object sliced = doc.NewStream(data, doc.NewDict(0, false));
            PDFU_MakeDeviceGrayShading(object, sliced);
            const CPDF_DecodeArray& range = ranges[static_cast<size_t>(k)];
            iCSEP_Put(sliced, "Decode",
                      iCSEP_RealArray(doc, {range.GetLow(0), range.GetHigh(0), range.GetLow(1), range.GetHigh(1),
                                            range.GetHigh(2), range.GetLow(2)}));
            made.push_back(sliced);
        }
    }

    CPDF_Color background;
    if (shading.GetCore()->GetBackground(&background)) {
        const bool gray = space.GetFamily() == CPDF_CST_DeviceGray;
        for (int32_t k = 0; k < count; ++k) {
            const double tint = k < background.GetNumComponents() ? background.GetComponent(k) : 0.0;
            iCSEP_Put(made[static_cast<size_t>(k)], "Background", iCSEP_RealArray(doc, {gray ? tint : 1.0 - tint}));
        }
    }
    components.insert(components.end(), made.begin(), made.end());
}
