#pragma once
// CSEP_SliceConverter: the converter base that slices colour-carrying
// objects into DeviceGray objects, one per plate or per component of the
// source space: every plate is painted at the level 1 - tint.
//
// - Functions of n outputs become n functions computing 1 - output k: Types
//   2 and 3 by changing coefficients, Type 0 by splitting its samples and
//   inverting Decode, Type 4 by appending a tail to the program.
// - Images of one colorant are copied to their plate undecoded, with an
//   inverted Decode; images of several components are split into one
//   complemented image per component.
// - Indexed spaces are split into one DeviceGray palette per component,
//   shadings get a sliced Function or one mesh per component.
// - Plates without ink get white blanks.
//
// Samples stream through one 8192-byte buffer per output: nothing is held in
// proportion to an image. Objects are made in the job's target document;
// with the job's temporary-files option, plate image data goes to
// temporary files that the job deletes. Counts that do not match the
// outputs (short Decode, Range, C0/C1, stitched sub-functions, mesh Decode)
// are refused with 1128008 (1128012 for shadings), never read past.

#include <cstdint>
#include <string>
#include <vector>

#include "CSEP/CSEP_ToPressSpaceConverter.h"

class GLOB_FilteredStreamReader;
class GLOB_FilteredStreamWriter;

class CSEP_SliceConverter : public CSEP_ToPressSpaceConverter {
public:
    static constexpr size_t kChunkSize = 8192;

    // Functions. SliceFunction empties the list; the others append to it.
    void SliceFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices);
    void SliceSampledFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices);
    void SliceCalculatorFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices);

    // Deal interleaved samples (one component per writer) out to the
    // writers, which are finished at the end. Packed samples keep their
    // values; whole-byte samples are complemented unless keep is set.
    static void SplitPackedSamples(GLOB_FilteredStreamReader& reader, std::vector<GLOB_FilteredStreamWriter>& writers,
                                   unsigned bitsPerSample);
    static void SplitByteSamples(GLOB_FilteredStreamReader& reader, std::vector<GLOB_FilteredStreamWriter>& writers,
                                 unsigned bytesPerSample, bool keep);

    // White blanks for plates without ink; each call makes a new object.
    GLOB_Object MakeBlankImage();
    CPDF_InlineImage MakeBlankInlineImage();
    GLOB_Object MakeBlankIndexedSpace(int32_t entries);
    GLOB_Object MakeBlankShading(const GLOB_Object& shading);

    // Image XObjects. SliceImageForColorant sizes the list to the plate
    // count; SliceImage empties it and fills one image per component.
    void SliceImageForColorant(const CPDF_Image& image, const std::string& colorant, std::vector<GLOB_Object>& plates,
                               bool keep);
    void SliceImage(const CPDF_Image& image, std::vector<GLOB_Object>& components);
    void ChoosePlateStreamFilter(const CPDF_Image& image, GLOB_Object& filter, GLOB_Object& parameters);

    // Inline images.
    void SliceInlineImageForColorant(const CPDF_InlineImage& image, const std::string& colorant,
                                     std::vector<CPDF_InlineImage>& plates, bool keep);
    void ReplicateInlineImage(const CPDF_InlineImage& image, uint32_t count, std::vector<CPDF_InlineImage>& plates,
                              bool keep);
    CPDF_InlineImage CopyInlineImageForPlate(const CPDF_InlineImage& image, bool keep);
    void SliceInlineImage(const CPDF_InlineImage& image, std::vector<CPDF_InlineImage>& components);

    // Indexed spaces and shadings, one object per component, appended.
    void SliceIndexedSpace(const CPDF_ColorSpace& space, std::vector<GLOB_Object>& components, bool keep);
    void SliceShading(const GLOB_Object& shading, std::vector<GLOB_Object>& components);

private:
    void SliceFunctionAt(const GLOB_Object& function, std::vector<GLOB_Object>& slices, int depth);
    void SliceExponential(const GLOB_Object& function, int32_t outputs, std::vector<GLOB_Object>& slices);
    void SliceStitching(const GLOB_Object& function, int32_t outputs, std::vector<GLOB_Object>& slices, int depth);
    bool Compresses() const { return !GetJobContext().IsUncompressed(); }
};
