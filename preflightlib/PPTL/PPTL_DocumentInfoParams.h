#pragma once
// The document-information checks of a preflight profile: for each of six
// information entries, whether and how to compare it with a text the user
// typed and whether to replace it; missing dates; the trapped flag. Every
// setter validates the group.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameDocumentInfoParamsType = "DocumentInfoParamsType";

class PPTL_DocumentInfoParams : public iPPTL_GroupBase<PPTL_DocumentInfoParams> {
public:
    PPTL_DocumentInfoParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_DocumentInfoParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameDocumentInfoParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportTitle)
    iPPTL_ENUM_PAIR(TitleComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedTitle)
    iPPTL_BOOLEAN_PAIR(ChangeTitle)
    iPPTL_STRING_PAIR(NewTitle)
    iPPTL_LEVEL_PAIR(ReportAuthor)
    iPPTL_ENUM_PAIR(AuthorComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedAuthor)
    iPPTL_BOOLEAN_PAIR(ChangeAuthor)
    iPPTL_STRING_PAIR(NewAuthor)
    iPPTL_LEVEL_PAIR(ReportSubject)
    iPPTL_ENUM_PAIR(SubjectComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedSubject)
    iPPTL_BOOLEAN_PAIR(ChangeSubject)
    iPPTL_STRING_PAIR(NewSubject)
    iPPTL_LEVEL_PAIR(ReportKeywords)
    iPPTL_ENUM_PAIR(KeywordsComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedKeywords)
    iPPTL_BOOLEAN_PAIR(ChangeKeywords)
    iPPTL_STRING_PAIR(NewKeywords)
    iPPTL_LEVEL_PAIR(ReportCreator)
    iPPTL_ENUM_PAIR(CreatorComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedCreator)
    iPPTL_BOOLEAN_PAIR(ChangeCreator)
    iPPTL_STRING_PAIR(NewCreator)
    iPPTL_LEVEL_PAIR(ReportProducer)
    iPPTL_ENUM_PAIR(ProducerComparisonFunction, ComparisonFunction)
    iPPTL_STRING_PAIR(UserTypedProducer)
    iPPTL_BOOLEAN_PAIR(ChangeProducer)
    iPPTL_STRING_PAIR(NewProducer)
    iPPTL_LEVEL_PAIR(ReportMissingDates)
    iPPTL_BOOLEAN_PAIR(SetMissingDates)
    iPPTL_LEVEL_PAIR(ReportTrapFlag)
    iPPTL_ENUM_PAIR(TrapFlagIsSetToChoice, TrapFlag)
    iPPTL_BOOLEAN_PAIR(FixSetTrapFlagTo)
    iPPTL_ENUM_PAIR(FixSetTrapFlagToChoice, TrapFlag)
};
