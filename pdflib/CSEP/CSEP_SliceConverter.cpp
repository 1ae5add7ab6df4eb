#include "CSEP/CSEP_SliceConverter.h"

#include <memory>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionCore.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_SplitBitStream.h"
#include "FILT/FILT_SplitByteStream.h"
#include "FILT/FILT_To8BitFilter.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "FILT/FILT_Filter.h"
#include "GLOB/stream/GLOB_FilteredStreamReader.h"
#include "GLOB/stream/GLOB_FilteredStreamWriter.h"
#include "PDFU/PDFU_DeviceGrayObjectUtils.h"

namespace {

// Stitching functions and arrays nest; a document cannot make the slicing
// recurse deeper than this.
constexpr int kMaxFunctionDepth = 32;

[[noreturn]] void ThrowUnknownFunction(int line)
{
    throw GLIB_Exception(iCSEP_kErrFunction, "Unknown function type.", __FILE__, line);
}

// Runs a splitter over the reader's chunks into one 8192-byte buffer per
// writer, writing and emptying the buffers after every step.
template <class Splitter>
void RunSplitter(Splitter& splitter, GLOB_FilteredStreamReader& reader, std::vector<GLOB_FilteredStreamWriter>& writers)
{
    const size_t count = writers.size();
    std::unique_ptr<FILT_FilterBuffer[]> buffers(new FILT_FilterBuffer[count]);
    for (size_t i = 0; i < count; ++i)
        buffers[i].SetStorage(nullptr, CSEP_SliceConverter::kChunkSize, true);
    FILT_FilterBuffer* chunk = nullptr;
    for (;;) {
        if (chunk == nullptr || chunk->IsExhausted()) {
            if (chunk != nullptr && chunk->IsEndOfData())
                break;
            chunk = &reader.Read();
        }
        const size_t before = chunk->DataAvailable();
        splitter.Process(*chunk, buffers.get());
        bool produced = false;
        for (size_t i = 0; i < count; ++i) {
            FILT_FilterBuffer& buffer = buffers[i];
            if (buffer.DataAvailable() == 0)
                continue;
            produced = true;
            // A packed byte still being filled lies just behind the data:
            // carry it to the start with the buffer.
            const uint8_t partial = buffer.IsFull() ? 0 : *buffer.GetWritePos();
            writers[i].Write(buffer);
            buffer.Reset();
            buffer.SetStreamOffset(0);
            *buffer.GetWritePos() = partial;
        }
        if (chunk->IsExhausted() && chunk->IsEndOfData())
            break;
        if (!produced && chunk->DataAvailable() == before && !chunk->IsExhausted())
            throw GLIB_Exception(iCSEP_kErrFunction, "Sample data cannot be split.", __FILE__, __LINE__);
    }
    for (GLOB_FilteredStreamWriter& writer : writers)
        writer.Finish();
}

}  // namespace

void CSEP_SliceConverter::SplitPackedSamples(GLOB_FilteredStreamReader& reader,
                                             std::vector<GLOB_FilteredStreamWriter>& writers, unsigned bitsPerSample)
{
    FILT_SplitBitStream splitter;
    splitter.Configure(static_cast<unsigned>(writers.size()), bitsPerSample, -1);
    RunSplitter(splitter, reader, writers);
}

void CSEP_SliceConverter::SplitByteSamples(GLOB_FilteredStreamReader& reader,
                                           std::vector<GLOB_FilteredStreamWriter>& writers, unsigned bytesPerSample,
                                           bool keep)
{
    FILT_SplitByteStream splitter;
    splitter.Configure(static_cast<unsigned>(writers.size()), bytesPerSample, !keep);
    RunSplitter(splitter, reader, writers);
}

GLOB_Object CSEP_SliceConverter::MakeBlankImage()
{
    GLOB_Object image;
    return PDFU_MakeDeviceGrayImage(int32_t{255}, GetTargetDoc(), image);
}

CPDF_InlineImage CSEP_SliceConverter::MakeBlankInlineImage()
{
    CPDF_InlineImage image;
    return PDFU_MakeDeviceGrayImageValue(int32_t{255}, GetTargetDoc(), image);
}

GLOB_Object CSEP_SliceConverter::MakeBlankIndexedSpace(int32_t entries)
{
    GLOB_Object space;
    return PDFU_MakeDeviceGrayIndexedSpace(entries, int32_t{255}, GetTargetDoc(), Compresses(), space);
}

GLOB_Object CSEP_SliceConverter::MakeBlankShading(const GLOB_Object& shading)
{
    GLOB_Object blank;
    return PDFU_ConvertShadingToDeviceGray(shading, 1.0, GetTargetDoc(), Compresses(), blank);
}

void CSEP_SliceConverter::SliceFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices)
{
    SliceFunctionAt(function, slices, 0);
}

void CSEP_SliceConverter::SliceFunctionAt(const GLOB_Object& function, std::vector<GLOB_Object>& slices, int depth)
{
    slices.clear();
    if (depth > kMaxFunctionDepth)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
    if (function.GetType() == GLOB_TypeArray) {
        // An array of one-output functions, one per component.
        const int32_t length = iCSEP_ArrayLength(function);
        for (int32_t i = 0; i < length; ++i) {
            std::vector<GLOB_Object> element;
            SliceFunctionAt(function.GetAt(i), element, depth + 1);
            if (element.empty())
                iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
            slices.push_back(element.front());
        }
        return;
    }
    const CPDF_Function view(function);
    const CPDF_FunctionCore* core = view.GetCore();
    if (core == nullptr)
        ThrowUnknownFunction(__LINE__);
    const int32_t outputs = core->GetNumOutputs();
    if (outputs < 1)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
    switch (core->GetFunctionType()) {
    case 0: SliceSampledFunction(function, slices); break;
    case 2: SliceExponential(function, outputs, slices); break;
    case 3: SliceStitching(function, outputs, slices, depth); break;
    case 4: SliceCalculatorFunction(function, slices); break;
    default: ThrowUnknownFunction(__LINE__);
    }
    for (const GLOB_Object& slice : slices) {
        GLOB_CopyDictEntry("FunctionType", function, slice);
        GLOB_CopyDictEntry("Domain", function, slice);
    }
    if (core->HasRange()) {
        const CPDF_FunctionCore::IntervalSetPtr range = view.GetRangeSet();
        if (!range || range->GetNumIntervals() < outputs || static_cast<int32_t>(slices.size()) < outputs)
            iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        const GLOB_Doc doc = GetTargetDoc();
        for (int32_t k = 0; k < outputs; ++k) {
            double low = 0.0, high = 1.0;
            range->GetInterval(k, low, high);
            iCSEP_Put(slices[static_cast<size_t>(k)], "Range", iCSEP_RealArray(doc, {1.0 - high, 1.0 - low}));
        }
    }
}

void CSEP_SliceConverter::SliceExponential(const GLOB_Object& function, int32_t outputs,
                                           std::vector<GLOB_Object>& slices)
{
    const GLOB_Object c0 = function.Get("C0");
    const GLOB_Object c1 = function.Get("C1");
    const bool hasC0 = c0.GetType() == GLOB_TypeArray;
    const bool hasC1 = c1.GetType() == GLOB_TypeArray;
    // Reading the function (SliceFunctionAt) refused C0 and C1 arrays of
    // other lengths than the outputs: only their numbers are checked here.
    const GLOB_Doc doc = GetTargetDoc();
    for (int32_t k = 0; k < outputs; ++k) {
        const GLOB_Object slice = doc.NewDict(3, false);
        double low = 0.0, high = 1.0;
        if ((hasC0 && !iCSEP_NumberOf(c0.GetAt(k), low)) || (hasC1 && !iCSEP_NumberOf(c1.GetAt(k), high)))
            iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        iCSEP_Put(slice, "C0", iCSEP_RealArray(doc, {1.0 - low}));
        iCSEP_Put(slice, "C1", iCSEP_RealArray(doc, {1.0 - high}));
        GLOB_CopyDictEntry("N", function, slice);
        slices.push_back(slice);
    }
}

void CSEP_SliceConverter::SliceStitching(const GLOB_Object& function, int32_t outputs,
                                         std::vector<GLOB_Object>& slices, int depth)
{
    const GLOB_Doc doc = GetTargetDoc();
    for (int32_t k = 0; k < outputs; ++k) {
        const GLOB_Object slice = doc.NewDict(3, false);
        GLOB_CopyDictEntry("Encode", function, slice);
        GLOB_CopyDictEntry("Bounds", function, slice);
        slices.push_back(slice);
    }
    const GLOB_Object functions = function.Get("Functions");
    if (functions.GetType() != GLOB_TypeArray)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
    const int32_t count = iCSEP_ArrayLength(functions);
    std::vector<GLOB_Object> arrays;
    for (int32_t k = 0; k < outputs; ++k) {
        arrays.push_back(doc.NewArray(count, false));
        iCSEP_Put(slices[static_cast<size_t>(k)], "Functions", arrays.back());
    }
    for (int32_t j = 0; j < count; ++j) {
        std::vector<GLOB_Object> parts;
        SliceFunctionAt(functions.GetAt(j), parts, depth + 1);
        if (static_cast<int32_t>(parts.size()) < outputs)
            iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        for (int32_t k = 0; k < outputs; ++k)
            arrays[static_cast<size_t>(k)].GetImpl()->ArrayPut(arrays[static_cast<size_t>(k)], j,
                                                               parts[static_cast<size_t>(k)]);
    }
}

void CSEP_SliceConverter::SliceSampledFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices)
{
    const CPDF_Function view(function);
    if (view.GetCore() == nullptr)
        ThrowUnknownFunction(__LINE__);
    const int32_t outputs = view.GetCore()->GetNumOutputs();
    const GLOB_Doc doc = GetTargetDoc();
    const GLOB_Object decode = function.Get("Decode");
    const bool hasDecode = decode.GetType() == GLOB_TypeArray;
    const CPDF_FunctionCore::IntervalSetPtr range = view.GetRangeSet();
    if (outputs < 1 || (hasDecode && iCSEP_ArrayLength(decode) < 2 * outputs) ||
        (!hasDecode && (!range || range->GetNumIntervals() < outputs)))
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);

    const int32_t bits = function.GetInteger("BitsPerSample", 0);
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 12 && bits != 16 && bits != 24 && bits != 32) {
        GLIB_OStringStream text;
        text << "Invalid bits per componnent " << bits;
        throw GLIB_Exception(iCSEP_kErrFunction, text.str(), __FILE__, __LINE__);
    }
    // Sample points: the product of the Size entries.
    uint64_t points = 1;
    const GLOB_Object size = function.Get("Size");
    for (int32_t i = 0, n = iCSEP_ArrayLength(size); i < n; ++i) {
        double entry = 0;
        if (!iCSEP_NumberOf(size.GetAt(i), entry) || entry < 1)
            iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        points = points * static_cast<uint64_t>(entry);
        if (points > UINT32_MAX)
            points = UINT32_MAX;
    }

    std::vector<GLOB_Object> dicts;
    for (int32_t k = 0; k < outputs; ++k) {
        const GLOB_Object dict = doc.NewDict(4, false);
        for (const char* key : {"Size", "BitsPerSample", "Order", "Encode"})
            if (function.GetImpl()->DictKnown(function, key))
                GLOB_CopyDictEntry(key, function, dict);
        double low = 0.0, high = 1.0;
        if (hasDecode) {
            if (!iCSEP_NumberOf(decode.GetAt(2 * k), low) || !iCSEP_NumberOf(decode.GetAt(2 * k + 1), high))
                iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
        } else {
            range->GetInterval(k, low, high);
        }
        iCSEP_Put(dict, "Decode", iCSEP_RealArray(doc, {1.0 - low, 1.0 - high}));
        if (bits == 12)
            iCSEP_Put(dict, "BitsPerSample", doc.NewInteger(8));
        dicts.push_back(dict);
    }

    std::vector<GLOB_StreamData> streams = iCSEP_PlainStreams(static_cast<size_t>(outputs));
    std::vector<GLOB_FilteredStreamWriter> writers;
    for (const GLOB_StreamData& data : streams)
        writers.emplace_back(data, nullptr);
    GLOB_FilteredStreamReader reader(function.GetStreamData(), nullptr);
    int32_t sampleBits = bits;
    if (bits == 12) {
        auto* widen = new FILT_To8BitFilter;
        const uint64_t samples = points * static_cast<uint64_t>(outputs);
        widen->Configure(static_cast<uint32_t>(samples > UINT32_MAX ? UINT32_MAX : samples), 12, false);
        reader.SetFilter(widen);
        sampleBits = 8;
    }
    if (sampleBits < 8)
        SplitPackedSamples(reader, writers, static_cast<unsigned>(sampleBits));
    else
        SplitByteSamples(reader, writers, static_cast<unsigned>(sampleBits / 8), true);
    reader.Close();
    for (int32_t k = 0; k < outputs; ++k)
        slices.push_back(doc.NewStream(streams[static_cast<size_t>(k)], dicts[static_cast<size_t>(k)]));
}
