#pragma once
// iTENG_ImageProcessorCore: the processor core of an image XObject, an inline
// image, or a shading that is sampled rather than evaluated. The object is
// held as a raster of one byte per component, rows top to bottom, in the
// image's colour space (an Indexed image in its base space), decoded lazily
// at the engine's sampling resolution: an image much finer than needed is
// sub-sampled while it is decoded, so that no more samples are held than
// the engine can use. Trap output may raise the resolution later, never
// beyond the image's own.
//
// The raster answers the colour questions (nominal, a 512-sample average,
// the colour at a point) and supplies the samples of sample traps: image
// XObjects cut from the raster, reduced to the trap's colorants and clipped
// to the trap's outline.
//
// Only colour spaces whose colours are tints of named colorants are taken
// (DeviceCMYK, DeviceGray, Separation, DeviceN, Indexed over one of these);
// anything else is refused with 1227002. A raster is never larger than
// TENG_MaxRasterBytes(); a bigger one is refused with 1227001.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"

class FILT_FilterPipe;

class iTENG_ImageProcessorCore : public iTENG_ProcessorCoreBase {
public:
    // An image XObject (kind 2), inline image (3) or shading (8) element;
    // resolution in dots per inch. Throws 1227001 for an image mask XObject,
    // 1227002 for an unsupported colour space.
    iTENG_ImageProcessorCore(const std::vector<std::string>& separationNames,
                             const std::vector<CPDF_ColorSpace>& separationSpaces,
                             const std::vector<CPDF_Color>& separationColors, const CPDE_Element& element,
                             double resolution);
    // A shading with its own state (used unchanged) and CTM (kept as the
    // shading matrix).
    iTENG_ImageProcessorCore(const std::vector<std::string>& separationNames,
                             const std::vector<CPDF_ColorSpace>& separationSpaces,
                             const std::vector<CPDF_Color>& separationColors, const CPDF_Shading& shading,
                             const CPDF_GraphicsState& state, const GRPH_Matrix& ctm, double resolution);
    ~iTENG_ImageProcessorCore() override;

    int32_t GetElementKind() const override { return m_Kind; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase& other) const override;
    bool GetFillOverprint() const override;
    GRPH_Matrix GetMatrix() override;
    GRPH_Matrix GetInverseMatrix() override;
    CPDF_GraphicsState GetGraphicsState() const override { return m_State; }
    void GetNominalColor(TENG_TintVector& out) const override;
    void GetAverageColor(TENG_TintVector& out) override;
    void GetColorAt(const GRPH_Point& point, TENG_TintVector& out) override;
    void WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution, int32_t mode,
                   const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                   std::vector<CPDE_Element>& out) override;
    uint64_t GetRasterSize() const override;
    void ReleaseRaster() override;

    // Raises the resolution of the raster to hold (dots per inch); the raster
    // is dropped when the gain exceeds 1 / 0.97.
    void SetResolution(double dpi);
    // Decodes, renders or reloads the raster.
    void LoadRaster();

    // One image element of a sample trap for a group of at most eight
    // separations; the empty element when the group selects no component.
    CPDE_Element WriteSampleTrap(const GRPH_Rect& box, const GRPH_Point& offset, int32_t mode,
                                 const TENG_TintVector& group, const CPDF_Color* sampleWeights,
                                 CPDF_ResourcesDict& resources);
    // The colour space of a sample trap of the group and the raster
    // components it keeps; false when it keeps none.
    bool SelectSampleColorSpace(const TENG_TintVector& group, CPDF_ResourcesDict& resources, CPDF_ColorSpace& space,
                                std::vector<uint8_t>& selected);

    // State, for the engine's tests and diagnostics.
    bool IsLoaded() const { return m_Loaded; }
    // Pixels per user unit.
    double GetResolution() const { return m_Resolution; }
    double GetNativeResolution() const { return m_NativeResolution; }
    // The sub-sampling step of the last decode (1: none).
    int64_t GetSampleStep() const { return m_SampleStep; }
    uint32_t GetRasterWidth() const { return m_Width; }
    uint32_t GetRasterHeight() const { return m_Height; }
    uint32_t GetRasterComponents() const { return m_Components; }
    const std::vector<uint8_t>& GetRaster() const { return m_Raster; }
    const CPDF_ImageParams& GetRasterParams() const { return m_RasterParams; }
    // Per separation, the raster component that carries it, or -1.
    const std::vector<int32_t>& GetComponentOfSeparation() const { return m_ComponentOfSeparation; }
    bool IsAllColorantMode() const { return m_AllColorants; }
    // The raster is the image the engine rendered of a blend: its steps, one
    // colour a sample at the sampling resolution. Trap samples written from
    // it take, on each plate, the most ink of each sample and its eight
    // neighbours: a step's edge lies anywhere within a sample, and a renderer
    // draws the image smoothed between its samples, so the steps' own image
    // holds less ink than the steps within a sample of their edges.
    void SetBlendImage(bool blend) { m_BlendImage = blend; }
    bool IsBlendImage() const { return m_BlendImage; }

private:
    void Construct(const CPDF_ColorSpace& space);
    void SetupColorants(const CPDF_ColorSpace& space);
    void DecodeImage();
    void RenderShadingRaster();
    void SizeRaster(uint32_t width, uint32_t height, uint32_t components);
    void DropRaster();
    void ReadDecodeRanges();
    int32_t SourceTag() const { return m_Kind == 8 ? 3 : 1; }

    int32_t m_Kind = 0;
    CPDF_Image m_Image;
    CPDF_InlineImage m_InlineImage;
    CPDF_ImageParams m_InlineParams;
    CPDF_Shading m_Shading;
    CPDF_GraphicsState m_State;
    GRPH_Matrix m_ShadingMatrix;
    double m_NativeResolution = 15.0;
    double m_Resolution = 0.0;
    int64_t m_SampleStep = 1;
    bool m_Loaded = false;
    // Rows top to bottom, width x components bytes each.
    std::vector<uint8_t> m_Raster;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_Components = 0;
    GRPH_Matrix m_ImageMatrix;
    CPDF_ImageParams m_RasterParams;
    std::vector<double> m_DecodeLow;
    std::vector<double> m_DecodeHigh;
    GLOB_StreamData m_SavedSamples;
    bool m_AverageKnown = false;
    TENG_TintVector m_NominalColor;
    bool m_AllColorants = false;
    bool m_GrayInverted = false;
    bool m_BlendImage = false;
    std::vector<int32_t> m_ComponentOfSeparation;
};

// Pixels per user unit along the image's two axes: width over the length of
// the matrix's image of (0,0)-(1,0), height over that of (0,0)-(0,1).
GRPH_Point TENG_ImageResolution(double width, double height, const GRPH_Matrix& matrix);

// Appends the filters that turn an image's samples into raster bytes (to 8
// bits, sub-sampled by the steps, Indexed looked up in its base) and writes
// the raster's parameters; the image matrix follows the sub-sampling.
// Returns the raster's width and height.
void TENG_BuildSamplePipeline(const CPDF_ImageParams& input, int64_t xStep, int64_t yStep, CPDF_ImageParams& output,
                              FILT_FilterPipe& pipe, GRPH_Matrix& imageMatrix);

// Renders a shading into a full-colour raster that covers the shading and
// the clip with a margin of 15 units, bleeding colour into the uncovered
// pixels. M is the CTM, S the shading matrix, r pixels per unit.
void TENG_RasterizeShading(const CPDF_Shading& shading, const GRPH_Matrix& M, const GRPH_Matrix& S, double r,
                           double flatness, const CPDF_PathList& clip, std::vector<uint8_t>& raster,
                           uint32_t& width, uint32_t& height, CPDF_ImageParams& params, GRPH_Matrix& imageMatrix);

// The matrix that places a sub-image of w' x h' pixels, from column x0 and
// row y0 of a w x h raster, under the raster's image matrix.
GRPH_Matrix TENG_SubImageMatrix(const GRPH_Matrix& imageMatrix, double w, double h, double x0, double y0, double w2,
                                double h2);

// The cutWidth x cutHeight samples at column x0 and row y0 of a raster of
// rows of width samples of components bytes; a row the raster does not hold
// whole comes back as zeros.
std::string TENG_CutSamples(const std::string& bytes, int64_t width, uint32_t components, int64_t x0, int64_t y0,
                            int64_t cutWidth, int64_t cutHeight);

// (value - low) / (high - low) on 0..n: 0 at or below 0, n at or above 1,
// else rounded.
uint32_t TENG_Quantize(double value, double low, double high, uint32_t n);

// The largest raster a core builds, in bytes; tests may lower it (0 restores
// the default of 512 MiB).
uint64_t TENG_MaxRasterBytes();
void TENG_SetMaxRasterBytes(uint64_t bytes);

// An image element whose Width or Height is 0 or less paints nothing: it is
// logged at WARNING and gets no processor. True for such an element.
bool TENG_SkipEmptyImage(const CPDE_Element& element);
