#include "PPTL/PPTL_Types.h"

#include <utility>

#include "GLOB/GLOB_Names.h"
#include "PPTL/PPTL_Names.h"
#include "PPTL/iPPTL_Fatal.h"

namespace {
const char kTypesSource[] = "PPTL_Types";

// The fatal message of one direction of a converter: prefix, the offending
// text or value, suffix.
struct TypesMessage {
    const char* prefix;
    const char* suffix;
};

template <class E>
struct TypesEntry {
    E value;
    const std::string* name;
};

template <class E, std::size_t N>
E TypesFromName(const TypesEntry<E> (&table)[N], const std::string& name, TypesMessage bad)
{
    for (const TypesEntry<E>& entry : table)
        if (*entry.name == name)
            return entry.value;
    iPPTL_Fatal(std::string(bad.prefix) + name + bad.suffix, kTypesSource, __LINE__);
}

template <class E, std::size_t N>
std::string TypesToName(const TypesEntry<E> (&table)[N], E value, TypesMessage bad)
{
    for (const TypesEntry<E>& entry : table)
        if (entry.value == value)
            return *entry.name;
    iPPTL_Fatal(std::string(bad.prefix) + std::to_string(static_cast<int32_t>(value)) + bad.suffix, kTypesSource,
                __LINE__);
}

using T = PPTL_Types;

const TypesEntry<T::ReportLevel> kReportLevels[] = {{T::ReportLevel::Ignore, &PPTL_NameIgnore},
                                                    {T::ReportLevel::Notify, &PPTL_NameNotify},
                                                    {T::ReportLevel::Warning, &PPTL_NameWarning},
                                                    {T::ReportLevel::Error, &PPTL_NameError}};
const TypesEntry<T::ComparisonFunction> kComparisons[] = {
    {T::ComparisonFunction::Equal, &PPTL_NameEqual},
    {T::ComparisonFunction::NotEqual, &PPTL_NameNotEqual},
    {T::ComparisonFunction::MoreThan, &PPTL_NameMoreThan},
    {T::ComparisonFunction::MoreThanOrEqual, &PPTL_NameMoreThanOrEqual},
    {T::ComparisonFunction::LessThan, &PPTL_NameLessThan},
    {T::ComparisonFunction::LessThanOrEqual, &PPTL_NameLessThanOrEqual},
    {T::ComparisonFunction::Contains, &PPTL_NameContains},
    {T::ComparisonFunction::NotContains, &PPTL_NameNotContains}};
const TypesEntry<T::ColorSpaceFamily> kFamilies[] = {
    {T::ColorSpaceFamily::Null, &GLOB_TokenNull},
    {T::ColorSpaceFamily::DeviceCMYK, &PPTL_NameDeviceCMYK},
    {T::ColorSpaceFamily::DeviceGray, &PPTL_NameDeviceGray},
    {T::ColorSpaceFamily::DeviceRGB, &PPTL_NameDeviceRGB},
    {T::ColorSpaceFamily::Separation, &PPTL_NameSeparation},
    {T::ColorSpaceFamily::DeviceN, &PPTL_NameDeviceN},
    {T::ColorSpaceFamily::ICCBased, &PPTL_NameICCBased},
    {T::ColorSpaceFamily::Indexed, &PPTL_NameIndexed},
    {T::ColorSpaceFamily::CalGray, &PPTL_NameCalGray},
    {T::ColorSpaceFamily::CalRGB, &PPTL_NameCalRGB},
    {T::ColorSpaceFamily::Lab, &PPTL_NameLab},
    {T::ColorSpaceFamily::Pattern, &PPTL_NamePattern}};
const TypesEntry<T::PageAlignment> kAlignments[] = {{T::PageAlignment::LowerLeft, &PPTL_NameLowerLeft},
                                                    {T::PageAlignment::LowerRight, &PPTL_NameLowerRight},
                                                    {T::PageAlignment::UpperLeft, &PPTL_NameUpperLeft},
                                                    {T::PageAlignment::UpperRight, &PPTL_NameUpperRight},
                                                    {T::PageAlignment::Center, &PPTL_NameCenter},
                                                    {T::PageAlignment::ScaleToFit, &PPTL_NameScaleToFit}};
const TypesEntry<T::PageSizeCheck> kSizeChecks[] = {
    {T::PageSizeCheck::IsNotEqualInAllPages, &PPTL_NameIsNotEqualInAllPages},
    {T::PageSizeCheck::IsNotXY, &PPTL_NameIsNotXY}};
const TypesEntry<T::PageSizeFix> kSizeFixes[] = {{T::PageSizeFix::SetToXY, &PPTL_NameSetToXY},
                                                 {T::PageSizeFix::SetToEnclosingBBox, &PPTL_NameSetToEnclosingBBox}};
const TypesEntry<T::PageOrientationFix> kOrientationFixes[] = {
    {T::PageOrientationFix::SetToPortrait, &PPTL_NameSetToPortrait},
    {T::PageOrientationFix::SetToLandscape, &PPTL_NameSetToLandscape}};
const TypesEntry<T::FilterType> kFilters[] = {{T::FilterType::Null, &GLOB_TokenNull},
                                              {T::FilterType::ASCIIHexDecode, &GLOB_NameASCIIHexDecode},
                                              {T::FilterType::ASCII85Decode, &GLOB_NameASCII85Decode},
                                              {T::FilterType::CCITTFaxDecode, &GLOB_NameCCITTFaxDecode},
                                              {T::FilterType::DCTDecode, &GLOB_NameDCTDecode},
                                              {T::FilterType::FlateDecode, &GLOB_NameFlateDecode},
                                              {T::FilterType::LZWDecode, &GLOB_NameLZWDecode},
                                              {T::FilterType::RunLengthDecode, &GLOB_NameRunLengthDecode},
                                              {T::FilterType::JBIG2Decode, &GLOB_NameJBIG2Decode}};
const TypesEntry<T::PDFXVersion> kPdfxVersions[] = {{T::PDFXVersion::PDFX1_2001, &PPTL_NamePDFX_1_2001},
                                                    {T::PDFXVersion::PDFX1a_2001, &PPTL_NamePDFX_1a_2001},
                                                    {T::PDFXVersion::PDFX3_2002, &PPTL_NamePDFX_3_2002}};
const TypesEntry<T::OutputIntents> kOutputIntents[] = {{T::OutputIntents::UseDefault, &PPTL_NameUseDefault},
                                                       {T::OutputIntents::UseStandard, &PPTL_NameUseStandard},
                                                       {T::OutputIntents::UseCustom, &PPTL_NameUseCustom}};
const TypesEntry<T::PDFVersion> kPdfVersions[] = {{T::PDFVersion::PDFVersion13, &PPTL_NamePDFVersion13},
                                                  {T::PDFVersion::PDFVersion14, &PPTL_NamePDFVersion14},
                                                  {T::PDFVersion::PDFVersion15, &PPTL_NamePDFVersion15}};
const TypesEntry<T::OPIVersion> kOpiVersions[] = {{T::OPIVersion::OPIVersion13, &PPTL_NameOPIVersion13},
                                                  {T::OPIVersion::OPIVersion20, &PPTL_NameOPIVersion20},
                                                  {T::OPIVersion::OPIVersion13And20, &PPTL_NameOPIVersion13And20}};
const TypesEntry<T::Downsampling> kDownsampling[] = {{T::Downsampling::Average, &PPTL_NameAverage},
                                                     {T::Downsampling::Bicubic, &PPTL_NameBicubic}};
const TypesEntry<T::JPEGQuality> kQualities[] = {{T::JPEGQuality::MaximumQuality, &PPTL_NameMaximumQuality},
                                                 {T::JPEGQuality::HighQuality, &PPTL_NameHighQuality},
                                                 {T::JPEGQuality::MediumQuality, &PPTL_NameMediumQuality},
                                                 {T::JPEGQuality::LowQuality, &PPTL_NameLowQuality},
                                                 {T::JPEGQuality::MinimumQuality, &PPTL_NameMinimumQuality}};
const TypesEntry<T::Compression> kCompressions[] = {{T::Compression::CCITTG4, &PPTL_NameCCITTG4},
                                                    {T::Compression::JBIG, &PPTL_NameJBIG},
                                                    {T::Compression::JPEG, &PPTL_NameJPEG},
                                                    {T::Compression::LZW, &PPTL_NameLZW},
                                                    {T::Compression::RLE, &PPTL_NameRLE},
                                                    {T::Compression::ZIP, &PPTL_NameZIP},
                                                    {T::Compression::NotCompressed, &PPTL_NameNotCompressed}};
const TypesEntry<T::FilterType> kCompressionFilters[] = {{T::FilterType::CCITTFaxDecode, &PPTL_NameCCITTG4},
                                                         {T::FilterType::JBIG2Decode, &PPTL_NameJBIG},
                                                         {T::FilterType::DCTDecode, &PPTL_NameJPEG},
                                                         {T::FilterType::LZWDecode, &PPTL_NameLZW},
                                                         {T::FilterType::RunLengthDecode, &PPTL_NameRLE},
                                                         {T::FilterType::FlateDecode, &PPTL_NameZIP},
                                                         {T::FilterType::Null, &PPTL_NameNotCompressed}};
const TypesEntry<T::TrapFlag> kTrapFlags[] = {{T::TrapFlag::Trapped, &PPTL_NameTrapped},
                                              {T::TrapFlag::NotTrapped, &PPTL_NameNotTrapped},
                                              {T::TrapFlag::Unknown, &PPTL_NameUnknown}};
const TypesEntry<T::ICCOperation> kIccOperations[] = {{T::ICCOperation::NoOperation, &PPTL_NameNoOperation},
                                                      {T::ICCOperation::RemoveEmbedded, &PPTL_NameRemoveEmbedded},
                                                      {T::ICCOperation::TagICC, &PPTL_NameTagICC},
                                                      {T::ICCOperation::MatchEmbedded, &PPTL_NameMatchEmbedded},
                                                      {T::ICCOperation::MatchSelected, &PPTL_NameMatchSelected}};
const TypesEntry<T::AnnotationComparison> kAnnotationComparisons[] = {
    {T::AnnotationComparison::AnyAnnotation, &PPTL_NameAnyAnnotation},
    {T::AnnotationComparison::ExceptPrintersMarkAndTrapNet, &PPTL_NameExceptPrintersMarkAndTrapNet}};
const TypesEntry<T::AnnotationOperation> kAnnotationOperations[] = {
    {T::AnnotationOperation::NoAnnotationOperation, &PPTL_NameNoAnnotationOperation},
    {T::AnnotationOperation::SetAnnotaionNotToPrint, &PPTL_NameSetAnnotaionNotToPrint},
    {T::AnnotationOperation::RemoveAnnotation, &PPTL_NameRemoveAnnotation}};

const TypesMessage kBadComparisonName{"Invalid comparion function: '", "'is illegal"};
const TypesMessage kBadComparisonValue{"Invalid comparison function enum value '", "' encountered."};
}  // namespace

// Each pair of converters: the table, the message of a bad name, the message of a bad value.
#define PPTL_TYPES_CONVERTERS(Enum, table, badName, badValue)                                        \
    T::Enum T::Enum##FromName(const std::string& name) { return TypesFromName(table, name, badName); } \
    std::string T::Enum##Name(Enum value) { return TypesToName(table, value, badValue); }

PPTL_TYPES_CONVERTERS(ReportLevel, kReportLevels,
                      TypesMessage({"Invalid report level PPTL_Params::ReportLevel name value '", "' encountered."}),
                      TypesMessage({"Invalid report level PPTL_ColorParams::ReportLevel enum value '", "' encountered."}))
PPTL_TYPES_CONVERTERS(ComparisonFunction, kComparisons, kBadComparisonName, kBadComparisonValue)
PPTL_TYPES_CONVERTERS(ColorSpaceFamily, kFamilies, kBadComparisonName,
                      TypesMessage({"Unexpected color space type: ", ""}))
PPTL_TYPES_CONVERTERS(PageAlignment, kAlignments, TypesMessage({"Invalid page alignment option '", "' encountered."}),
                      TypesMessage({"Invalid page alignment option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(PageSizeCheck, kSizeChecks, TypesMessage({"Invalid page size check option '", "' encountered."}),
                      TypesMessage({"Invalid page size check option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(PageSizeFix, kSizeFixes, TypesMessage({"Invalid page size fix option '", "' encountered."}),
                      TypesMessage({"Invalid page size fix option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(PageOrientationFix, kOrientationFixes,
                      TypesMessage({"Invalid page orientation fix option '", "' encountered."}),
                      TypesMessage({"Invalid page orientation fix option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(FilterType, kFilters, kBadComparisonName, TypesMessage({"Unexpected filter type: ", ""}))
PPTL_TYPES_CONVERTERS(PDFXVersion, kPdfxVersions, TypesMessage({"Invalid PDFX vesrion option '", "' encountered."}),
                      TypesMessage({"Invalid PDFX version option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(OutputIntents, kOutputIntents, TypesMessage({"Invalid Output type option '", "' encountered."}),
                      TypesMessage({"Invalid Output Intents option, '", "' is illegal."}))
PPTL_TYPES_CONVERTERS(PDFVersion, kPdfVersions, TypesMessage({"Invalid PDF version option '", "' encountered."}),
                      TypesMessage({"Invalid PDF version option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(OPIVersion, kOpiVersions, TypesMessage({"Invalid OPI version option '", "' encountered."}),
                      TypesMessage({"Invalid OPI version option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(Downsampling, kDownsampling,
                      TypesMessage({"Invalid image downsampling option '", "' encountered."}),
                      TypesMessage({"Invalid image downsampling option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(JPEGQuality, kQualities,
                      TypesMessage({"Invalid JPEG compression quality option '", "' encountered."}),
                      TypesMessage({"Invalid JPEG compression quality option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(Compression, kCompressions, TypesMessage({"Invalid compression option '", "' encountered."}),
                      TypesMessage({"Invalid compression option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(TrapFlag, kTrapFlags, TypesMessage({"Invalid trap flag option '", "' encountered."}),
                      TypesMessage({"Invalid trap flag option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(ICCOperation, kIccOperations, TypesMessage({"Invalid ICC operation option '", "' encountered."}),
                      TypesMessage({"Invalid ICC operation option '", "' encountered."}))
PPTL_TYPES_CONVERTERS(AnnotationComparison, kAnnotationComparisons, kBadComparisonName, kBadComparisonValue)
PPTL_TYPES_CONVERTERS(AnnotationOperation, kAnnotationOperations, kBadComparisonName, kBadComparisonValue)

#undef PPTL_TYPES_CONVERTERS

T::FilterType T::CompressionToFilterType(const std::string& name)
{
    return TypesFromName(kCompressionFilters, name, {"Invalid compression option '", "' encountered."});
}
