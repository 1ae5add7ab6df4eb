// The host back end: reading a large stream through the host in 64 KiB
// blocks, making a stream through the read procedure, and dictionary
// lookups and enumeration through the host tables.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"

namespace {

struct Host {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    ~Host() { COSF_ResetPDFLibrary(); }
};

GLOB_Doc NewHostDoc()
{
    GLOB_Doc doc = COSF_NewDoc();
    doc.Create("%PDF-1.4", 0);
    return doc;
}

std::string Payload(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 7);
    return bytes;
}

void BM_ReadHostStream(benchmark::State& state)
{
    Host host;
    GLOB_Doc doc = NewHostDoc();
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const GLOB_Object stream = doc.NewStream(GLOB_StreamData(Payload(size)), GLOB_Object());
    const GLOB_StreamData data = stream.GetStreamData();
    for (auto _ : state) {
        const GLOB_StreamReadState read = data.OpenRead(0);
        std::size_t total = 0;
        for (;;) {
            FILT_FilterBuffer& output = data.Read(read);
            if (output.IsExhausted() && output.IsEndOfData())
                break;
            total += output.DataAvailable();
            output.Consume(output.DataAvailable());
        }
        data.CloseRead(read);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadHostStream)->Arg(1 << 20)->Arg(16 << 20);

void BM_MakeHostStream(benchmark::State& state)
{
    Host host;
    GLOB_Doc doc = NewHostDoc();
    const GLOB_StreamData data(Payload(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.NewStream(data, GLOB_Object()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MakeHostStream)->Arg(1 << 20);

void BM_DictionaryThroughHost(benchmark::State& state)
{
    Host host;
    GLOB_Doc doc = NewHostDoc();
    const GLOB_Object dict = doc.NewDict(0, true);
    for (int i = 0; i < 64; ++i)
        dict.PutInteger("Key" + std::to_string(i), i);
    GLOB_Impl* impl = doc.GetImpl();
    GLOB_KeyValueList entries;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.GetRequiredInteger("Key17"));
        impl->DictGetKeyValues(dict, entries, false);
        benchmark::DoNotOptimize(entries.size());
    }
}
BENCHMARK(BM_DictionaryThroughHost);

}  // namespace
