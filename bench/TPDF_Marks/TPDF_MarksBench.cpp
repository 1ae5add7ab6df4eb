// Reading and writing one million marked-content tags (object tags and
// two-object trap tags) and one million compact "P" texts of trap marks,
// and GLOB_StreamLexer tokenising the same bytes as the comparison.
// Counters: items per second (the time per item is its inverse) and heap
// allocations per item.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr size_t kItems = 1000000;

// Every other tag an object tag, the rest trap tags between two objects.
const std::vector<std::string>& Tags()
{
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> out;
        out.reserve(kItems);
        for (size_t i = 0; i < kItems; ++i) {
            const int32_t id = static_cast<int32_t>(i % 50000) + 1;
            out.push_back(i % 2 ? TPDF_MakeObjectTag(id, static_cast<int32_t>(i % 3))
                                : "VAXO_t" + std::to_string(id) + "_" + std::to_string(id + 17));
        }
        return out;
    }();
    return tags;
}

// Trap records of four separations, one per owner.
TPDF_TrapMark Record(size_t i)
{
    TPDF_TrapMark mark;
    const double tint = static_cast<double>(i % 100) / 100.0;
    mark.Set(TPDF_BoundaryID(std::vector<int32_t>{static_cast<int32_t>(i % 50000) + 1},
                             std::vector<int32_t>{static_cast<int32_t>(i % 50000) + 18}),
             0, 0.25, 0.3, 1, static_cast<int32_t>(i % 3), 4.0, 1, 0, static_cast<int32_t>(i % 4), 0,
             {TPDF_TintRecord{tint, 1, 0}, TPDF_TintRecord{1.0 - tint, 1, 1}, TPDF_TintRecord{0.0, 0, 0},
              TPDF_TintRecord{0.5, 1, 3}},
             static_cast<int32_t>(i % 50000) + 1);
    return mark;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        out.reserve(kItems);
        std::string text;
        for (size_t i = 0; i < kItems; ++i) {
            TPDF_WriteTrapProperties(Record(i), text);
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

const std::vector<TPDF_BoundaryID>& Boundaries()
{
    static const std::vector<TPDF_BoundaryID> boundaries = [] {
        std::vector<TPDF_BoundaryID> out;
        out.reserve(kItems);
        for (const std::string& tag : Tags())
            out.push_back(tag[5] == 't' ? TPDF_ParseTrapTag(tag) : TPDF_BoundaryID());
        return out;
    }();
    return boundaries;
}

void Finish(benchmark::State& state, uint64_t allocations)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kItems));
    state.counters["allocs_per_item"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kItems);
}

void BM_ReadTags(benchmark::State& state)
{
    const std::vector<std::string>& tags = Tags();
    uint64_t allocations = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        for (const std::string& tag : tags) {
            if (tag[5] == 'o')
                sum += TPDF_ParseObjectTag(tag);
            else
                sum += TPDF_ParseTrapTag(tag).GetSide1Count();
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    Finish(state, allocations);
}
BENCHMARK(BM_ReadTags)->Unit(benchmark::kMillisecond);

void BM_WriteTags(benchmark::State& state)
{
    const std::vector<TPDF_BoundaryID>& boundaries = Boundaries();
    uint64_t allocations = 0;
    size_t length = 0;
    std::string tag;
    tag.reserve(64);
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        for (size_t i = 0; i < kItems; ++i) {
            if (boundaries[i].IsEmpty())
                TPDF_MakeObjectTag(static_cast<int32_t>(i % 50000) + 1, 0, tag);
            else
                TPDF_MakeTrapTag(boundaries[i], tag);
            length += tag.size();
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(length);
    Finish(state, allocations);
}
BENCHMARK(BM_WriteTags)->Unit(benchmark::kMillisecond);

void BM_ReadProperties(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    uint64_t allocations = 0;
    TPDF_TrapMark mark;
    mark.m_Colors.reserve(8);
    double sum = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        for (const std::string& text : texts)
            if (TPDF_ReadTrapProperties(text, mark))
                sum += mark.m_Colors[0].m_Tint;
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    Finish(state, allocations);
}
BENCHMARK(BM_ReadProperties)->Unit(benchmark::kMillisecond);

void BM_WriteProperties(benchmark::State& state)
{
    std::vector<TPDF_TrapMark> records;
    records.reserve(kItems);
    for (size_t i = 0; i < kItems; ++i)
        records.push_back(Record(i));
    uint64_t allocations = 0;
    std::string text;
    text.reserve(256);
    size_t length = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        for (const TPDF_TrapMark& record : records) {
            TPDF_WriteTrapProperties(record, text);
            length += text.size();
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(length);
    Finish(state, allocations);
}
BENCHMARK(BM_WriteProperties)->Unit(benchmark::kMillisecond);

// The lexer over the same texts as they stand in content: tags as names,
// "P" texts as strings, one a line.
void LexJoined(benchmark::State& state, const std::vector<std::string>& items, const char* open, const char* close)
{
    std::string joined;
    for (const std::string& item : items) {
        joined += open;
        joined += item;
        joined += close;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(joined.data());
    uint64_t allocations = 0;
    uint64_t tokens = 0;
    for (auto _ : state) {
        GLOB_StreamLexer lexer(std::make_shared<GLOB_MemoryLexerInput>(bytes, joined.size(), 65536));
        const uint64_t before = VX_AllocationCount();
        while (lexer.NextToken() != GLOB_LexEndOfData)
            ++tokens;
        allocations += VX_AllocationCount() - before;
    }
    state.counters["tokens_per_item"] =
        static_cast<double>(tokens) / static_cast<double>(state.iterations() * kItems);
    Finish(state, allocations);
}

void BM_LexTags(benchmark::State& state)
{
    LexJoined(state, Tags(), "/", "\n");
}
BENCHMARK(BM_LexTags)->Unit(benchmark::kMillisecond);

void BM_LexProperties(benchmark::State& state)
{
    LexJoined(state, Texts(), "(", ")\n");
}
BENCHMARK(BM_LexProperties)->Unit(benchmark::kMillisecond);

} // namespace
