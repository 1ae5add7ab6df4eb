#include "PPTL/PPTL_DocumentInfoParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string DocumentInfoSpecification()
{
    return iPPTL_SpecText(PPTL_NameDocumentInfoParamsType)
        .Level("ReportTitle")
        .Names("TitleComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedTitle")
        .Boolean("ChangeTitle")
        .String("NewTitle")
        .Level("ReportAuthor")
        .Names("AuthorComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedAuthor")
        .Boolean("ChangeAuthor")
        .String("NewAuthor")
        .Level("ReportSubject")
        .Names("SubjectComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedSubject")
        .Boolean("ChangeSubject")
        .String("NewSubject")
        .Level("ReportKeywords")
        .Names("KeywordsComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedKeywords")
        .Boolean("ChangeKeywords")
        .String("NewKeywords")
        .Level("ReportCreator")
        .Names("CreatorComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedCreator")
        .Boolean("ChangeCreator")
        .String("NewCreator")
        .Level("ReportProducer")
        .Names("ProducerComparisonFunction", {"Equal", "NotEqual", "Contains", "NotContains"})
        .String("UserTypedProducer")
        .Boolean("ChangeProducer")
        .String("NewProducer")
        .Level("ReportMissingDates")
        .Boolean("SetMissingDates")
        .Level("ReportTrapFlag")
        .Names("TrapFlagIsSetToChoice", {"Trapped", "NotTrapped", "Unknown"})
        .Boolean("FixSetTrapFlagTo")
        .Names("FixSetTrapFlagToChoice", {"Trapped", "NotTrapped", "Unknown"})
        .Text();
}

const char kDocumentInfoDefaults[] =
    "<<"
    "/ReportTitle /Ignore/TitleComparisonFunction /NotEqual/UserTypedTitle ()/ChangeTitle false/NewTitle ()"
    "/ReportAuthor /Ignore/AuthorComparisonFunction /NotEqual/UserTypedAuthor ()/ChangeAuthor false/NewAuthor ()"
    "/ReportSubject /Ignore/SubjectComparisonFunction /NotEqual/UserTypedSubject ()/ChangeSubject false/NewSubject ()"
    "/ReportKeywords /Ignore/KeywordsComparisonFunction /NotEqual/UserTypedKeywords ()/ChangeKeywords false/NewKeywords ()"
    "/ReportCreator /Ignore/CreatorComparisonFunction /NotEqual/UserTypedCreator ()/ChangeCreator false/NewCreator (UnKnown)"
    "/ReportProducer /Ignore/ProducerComparisonFunction /NotEqual/UserTypedProducer ()/ChangeProducer false/NewProducer (Vaxo PreFlight)"
    "/ReportMissingDates /Ignore/SetMissingDates false"
    "/ReportTrapFlag /Ignore/TrapFlagIsSetToChoice /Unknown/FixSetTrapFlagTo false/FixSetTrapFlagToChoice /Unknown>>";
}  // namespace

iPPTL_GroupStatics& PPTL_DocumentInfoParams::Statics()
{
    static iPPTL_GroupStatics statics(DocumentInfoSpecification, iPPTL_kParseAll, kDocumentInfoDefaults);
    return statics;
}

#define C PPTL_DocumentInfoParams
iPPTL_DEFINE_LEVEL(C, ReportTitle, true)
iPPTL_DEFINE_ENUM(C, TitleComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedTitle, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeTitle, true)
iPPTL_DEFINE_STRING(C, NewTitle, true)
iPPTL_DEFINE_LEVEL(C, ReportAuthor, true)
iPPTL_DEFINE_ENUM(C, AuthorComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedAuthor, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeAuthor, true)
iPPTL_DEFINE_STRING(C, NewAuthor, true)
iPPTL_DEFINE_LEVEL(C, ReportSubject, true)
iPPTL_DEFINE_ENUM(C, SubjectComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedSubject, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeSubject, true)
iPPTL_DEFINE_STRING(C, NewSubject, true)
iPPTL_DEFINE_LEVEL(C, ReportKeywords, true)
iPPTL_DEFINE_ENUM(C, KeywordsComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedKeywords, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeKeywords, true)
iPPTL_DEFINE_STRING(C, NewKeywords, true)
iPPTL_DEFINE_LEVEL(C, ReportCreator, true)
iPPTL_DEFINE_ENUM(C, CreatorComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedCreator, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeCreator, true)
iPPTL_DEFINE_STRING(C, NewCreator, true)
iPPTL_DEFINE_LEVEL(C, ReportProducer, true)
iPPTL_DEFINE_ENUM(C, ProducerComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_STRING(C, UserTypedProducer, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeProducer, true)
iPPTL_DEFINE_STRING(C, NewProducer, true)
iPPTL_DEFINE_LEVEL(C, ReportMissingDates, true)
iPPTL_DEFINE_BOOLEAN(C, SetMissingDates, true)
iPPTL_DEFINE_LEVEL(C, ReportTrapFlag, true)
iPPTL_DEFINE_ENUM(C, TrapFlagIsSetToChoice, TrapFlag, true, true)
iPPTL_DEFINE_BOOLEAN(C, FixSetTrapFlagTo, true)
iPPTL_DEFINE_ENUM(C, FixSetTrapFlagToChoice, TrapFlag, true, true)
#undef C
