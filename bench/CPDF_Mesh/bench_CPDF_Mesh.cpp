// Mesh data of 100,000 tensor-product patches (type 7) with 16-bit
// coordinates and 8-bit colours, every third patch flagged, written through
// the mesh writer and read back record by record in 4 KB chunks. Counters:
// MB/s of mesh data each way and heap allocations per record. When poppler's
// private headers are installed, the same bytes also go through poppler's
// patch-mesh parser (GfxPatchMeshShading::parse), for comparison only.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamReadState.h"

#ifdef VX_HAVE_POPPLER
// poppler's headers include each other by bare name.
#include <Object.h>
#include <Array.h>
#include <Dict.h>
#include <Stream.h>
#include <GfxState.h>
#include <Page.h>
#include <GlobalParams.h>
#endif

namespace {

constexpr int kPatches = 100000;

CPDF_MeshEncoding Encoding()
{
    const double ranges[] = {0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1};
    return CPDF_MeshEncoding(8, 16, 8, CPDF_DecodeArray(ranges, 5), 0);
}

std::vector<CPDF_MeshVertex> Records()
{
    std::vector<CPDF_MeshVertex> records(3);
    for (int32_t flag = 0; flag < 3; ++flag) {
        CPDF_MeshVertex& r = records[static_cast<size_t>(flag)];
        r.Resize(flag, flag ? 12 : 16, flag ? 2 : 4, 3);
        for (size_t p = 0; p < r.points.size(); ++p)
            r.points[p] = GRPH_Point(static_cast<double>(p * 37 % 1000), static_cast<double>(p * 91 % 1000));
        for (CPDF_Color& c : r.colors)
            c.SetComponent(1, 0.5);
    }
    return records;
}

// Stored records 0, 1, 2, 0, 1, 2 ...: unflagged, then flags 1 and 2.
const CPDF_MeshVertex& RecordOf(const std::vector<CPDF_MeshVertex>& records, int i)
{
    return records[static_cast<size_t>(i % 3)];
}

std::string WriteMesh()
{
    const std::vector<CPDF_MeshVertex> records = Records();
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    {
        CPDF_MeshWriter writer(data, Encoding());
        for (int i = 0; i < kPatches; ++i)
            writer.WriteVertex(RecordOf(records, i));
        writer.Flush();
    }
    data.FinishWriting();
    const GLOB_StreamReadState state = data.OpenRead(0);
    std::string out;
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        out.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return out;
}

// The mesh handed to the reader in chunks of 4096 bytes, read in place.
class ChunkedReader : public CPDF_MeshReader {
public:
    ChunkedReader(const std::string& bytes, const CPDF_MeshEncoding& encoding) : m_Bytes(bytes)
    {
        AttachChunks(7, encoding);
    }

protected:
    void NextChunk(const uint8_t** data, size_t* size, bool* final) override
    {
        const size_t take = std::min<size_t>(4096, m_Bytes.size() - m_Offset);
        *data = reinterpret_cast<const uint8_t*>(m_Bytes.data()) + m_Offset;
        *size = take;
        m_Offset += take;
        *final = m_Offset >= m_Bytes.size();
    }

private:
    const std::string& m_Bytes;
    size_t m_Offset = 0;
};

void BM_WriteTensorMesh(benchmark::State& state)
{
    const std::vector<CPDF_MeshVertex> records = Records();
    const CPDF_MeshEncoding encoding = Encoding();
    const size_t bytes = WriteMesh().size();
    uint64_t allocations = 0;
    for (auto _ : state) {
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        CPDF_MeshWriter writer(data, encoding);
        const uint64_t before = VX_AllocationCount();
        for (int i = 0; i < kPatches; ++i)
            writer.WriteVertex(RecordOf(records, i));
        allocations += VX_AllocationCount() - before;
        writer.Flush();
        data.FinishWriting();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["allocs/record"] = static_cast<double>(allocations) / (state.iterations() * kPatches);
}

void BM_ReadTensorMesh(benchmark::State& state)
{
    const std::string mesh = WriteMesh();
    const CPDF_MeshEncoding encoding = Encoding();
    uint64_t allocations = 0;
    int records = 0;
    for (auto _ : state) {
        ChunkedReader reader(mesh, encoding);
        CPDF_MeshVertex record;
        records = 0;
        reader.ReadVertex(record);  // shapes the record
        ++records;
        const uint64_t before = VX_AllocationCount();
        while (reader.ReadVertex(record))
            ++records;
        allocations += VX_AllocationCount() - before;
        benchmark::DoNotOptimize(record.points.data());
    }
    if (records != kPatches)
        state.SkipWithError("wrong record count");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mesh.size()));
    state.counters["allocs/record"] = static_cast<double>(allocations) / (state.iterations() * kPatches);
}

#ifdef VX_HAVE_POPPLER
Object PopplerNumbers(std::initializer_list<double> values)
{
    Array* array = new Array(static_cast<XRef*>(nullptr));
    for (double v : values)
        array->add(Object(v));
    return Object(array);
}

// poppler parses the whole stream into its patch array in one call; the
// timing covers that call on the same bytes the reader above walks.
void BM_PopplerParseTensorMesh(benchmark::State& state)
{
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    const std::string mesh = WriteMesh();
    Dict* dict = new Dict(static_cast<XRef*>(nullptr));
    dict->add("ShadingType", Object(7));
    dict->add("ColorSpace", Object(objName, "DeviceRGB"));
    dict->add("BitsPerCoordinate", Object(16));
    dict->add("BitsPerComponent", Object(8));
    dict->add("BitsPerFlag", Object(8));
    dict->add("Decode", PopplerNumbers({0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1}));
    Object dictObject(dict);
    // The colour space is looked up through a graphics state's defaults.
    const PDFRectangle page(0, 0, 1000, 1000);
    GfxState gfx(72, 72, &page, 0, false);
    uint64_t allocations = 0;
    int patches = 0;
    for (auto _ : state) {
        MemStream stream(mesh.data(), 0, static_cast<Goffset>(mesh.size()), Object(objNull));
        const uint64_t before = VX_AllocationCount();
        GfxPatchMeshShading* shading = GfxPatchMeshShading::parse(nullptr, 7, dict, &stream, nullptr, &gfx);
        allocations += VX_AllocationCount() - before;
        if (!shading) {
            state.SkipWithError("poppler could not parse the mesh");
            return;
        }
        patches = shading->getNPatches();
        delete shading;
    }
    if (patches != kPatches)
        state.SkipWithError("poppler read a different patch count");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mesh.size()));
    state.counters["allocs/record"] = static_cast<double>(allocations) / (state.iterations() * kPatches);
}
#endif

}  // namespace

BENCHMARK(BM_WriteTensorMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTensorMesh)->Unit(benchmark::kMillisecond);
#ifdef VX_HAVE_POPPLER
BENCHMARK(BM_PopplerParseTensorMesh)->Unit(benchmark::kMillisecond);
#endif
