#pragma once
// PPTL_Types: the enumerations of a preflight profile's choices, and the
// converters between a value and the PDF name (without its slash) under which
// a profile stores it. Names compare exactly (length and bytes, case-sensitive).
// A name or value outside an enumeration is a fatal error: the converter logs
// it at level FATAL, which throws GLIB_FatalException, so bad input never
// yields a value.

#include <cstdint>
#include <string>

// The report level of a check, stored as /Ignore, /Notify, /Warning or /Error.
// The profile class names it PPTL_Params::ReportLevel.
enum class PPTL_ReportLevel : int32_t { Ignore = 0, Notify = 1, Warning = 2, Error = 3 };

struct PPTL_Types {
    using ReportLevel = PPTL_ReportLevel;

    // Starts at 1.
    enum class ComparisonFunction : int32_t {
        Equal = 1,
        NotEqual = 2,
        MoreThan = 3,
        MoreThanOrEqual = 4,
        LessThan = 5,
        LessThanOrEqual = 6,
        Contains = 7,
        NotContains = 8
    };
    // The colour-space family codes; -1 is "null".
    enum class ColorSpaceFamily : int32_t {
        Null = -1,
        DeviceCMYK = 0,
        DeviceGray = 1,
        DeviceRGB = 2,
        Separation = 3,
        DeviceN = 4,
        ICCBased = 5,
        Indexed = 6,
        CalGray = 7,
        CalRGB = 8,
        Lab = 9,
        Pattern = 10
    };
    enum class PageAlignment : int32_t { LowerLeft = 0, LowerRight, UpperLeft, UpperRight, Center, ScaleToFit };
    enum class PageSizeCheck : int32_t { IsNotEqualInAllPages = 0, IsNotXY };
    enum class PageSizeFix : int32_t { SetToXY = 0, SetToEnclosingBBox };
    enum class PageOrientationFix : int32_t { SetToPortrait = 0, SetToLandscape };
    // PDF stream filters; -1 is "null" (no filter).
    enum class FilterType : int32_t {
        Null = -1,
        ASCIIHexDecode = 0,
        ASCII85Decode,
        CCITTFaxDecode,
        DCTDecode,
        FlateDecode,
        LZWDecode,
        RunLengthDecode,
        JBIG2Decode
    };
    enum class PDFXVersion : int32_t { PDFX1_2001 = 0, PDFX1a_2001, PDFX3_2002 };
    enum class OutputIntents : int32_t { UseDefault = 0, UseStandard, UseCustom };
    enum class PDFVersion : int32_t { PDFVersion13 = 0, PDFVersion14, PDFVersion15 };
    enum class OPIVersion : int32_t { OPIVersion13 = 0, OPIVersion20, OPIVersion13And20 };
    enum class Downsampling : int32_t { Average = 0, Bicubic };
    enum class JPEGQuality : int32_t { MaximumQuality = 0, HighQuality, MediumQuality, LowQuality, MinimumQuality };
    enum class Compression : int32_t { CCITTG4 = 0, JBIG, JPEG, LZW, RLE, ZIP, NotCompressed };
    enum class TrapFlag : int32_t { Trapped = 0, NotTrapped, Unknown };
    enum class ICCOperation : int32_t { NoOperation = 0, RemoveEmbedded, TagICC, MatchEmbedded, MatchSelected };
    enum class AnnotationComparison : int32_t { AnyAnnotation = 0, ExceptPrintersMarkAndTrapNet };
    enum class AnnotationOperation : int32_t { NoAnnotationOperation = 0, SetAnnotaionNotToPrint, RemoveAnnotation };
    // The filter of the alternate images that the image checks create; the
    // image group converts it itself.
    enum class AltImageFilterType : int32_t { Flate = 1, DCT = 2 };

    static ReportLevel ReportLevelFromName(const std::string& name);
    static std::string ReportLevelName(ReportLevel value);
    static ComparisonFunction ComparisonFunctionFromName(const std::string& name);
    static std::string ComparisonFunctionName(ComparisonFunction value);
    static ColorSpaceFamily ColorSpaceFamilyFromName(const std::string& name);
    static std::string ColorSpaceFamilyName(ColorSpaceFamily value);
    static PageAlignment PageAlignmentFromName(const std::string& name);
    static std::string PageAlignmentName(PageAlignment value);
    static PageSizeCheck PageSizeCheckFromName(const std::string& name);
    static std::string PageSizeCheckName(PageSizeCheck value);
    static PageSizeFix PageSizeFixFromName(const std::string& name);
    static std::string PageSizeFixName(PageSizeFix value);
    static PageOrientationFix PageOrientationFixFromName(const std::string& name);
    static std::string PageOrientationFixName(PageOrientationFix value);
    static FilterType FilterTypeFromName(const std::string& name);
    static std::string FilterTypeName(FilterType value);
    static PDFXVersion PDFXVersionFromName(const std::string& name);
    static std::string PDFXVersionName(PDFXVersion value);
    static OutputIntents OutputIntentsFromName(const std::string& name);
    static std::string OutputIntentsName(OutputIntents value);
    static PDFVersion PDFVersionFromName(const std::string& name);
    static std::string PDFVersionName(PDFVersion value);
    static OPIVersion OPIVersionFromName(const std::string& name);
    static std::string OPIVersionName(OPIVersion value);
    static Downsampling DownsamplingFromName(const std::string& name);
    static std::string DownsamplingName(Downsampling value);
    static JPEGQuality JPEGQualityFromName(const std::string& name);
    static std::string JPEGQualityName(JPEGQuality value);
    static Compression CompressionFromName(const std::string& name);
    static std::string CompressionName(Compression value);
    static TrapFlag TrapFlagFromName(const std::string& name);
    static std::string TrapFlagName(TrapFlag value);
    static ICCOperation ICCOperationFromName(const std::string& name);
    static std::string ICCOperationName(ICCOperation value);
    static AnnotationComparison AnnotationComparisonFromName(const std::string& name);
    static std::string AnnotationComparisonName(AnnotationComparison value);
    static AnnotationOperation AnnotationOperationFromName(const std::string& name);
    static std::string AnnotationOperationName(AnnotationOperation value);

    // The filter that implements a compression word: "ZIP" is FlateDecode,
    // "NotCompressed" no filter (-1).
    static FilterType CompressionToFilterType(const std::string& name);
};
