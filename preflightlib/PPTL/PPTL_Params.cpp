#include "PPTL/PPTL_Params.h"

#include "COSF/COSF_PDFL_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"
#include "PPTL/PPTL_Exception.h"

namespace {
const char kParamsSource[] = "PPTL_Params";
const char kPrefsHeader[] = "%VaxoPrefs-1.0";
const char kSectionName[] = "PPTL";
constexpr int kUnexpectedKey = 1151029;
// Saved in full; version code 0 keeps the header line as created.
constexpr int32_t kSaveVersion = 0;
constexpr int32_t kSaveFlags = 4;

std::string ParamsTypeText()
{
    std::string text = "<</ParamsType<</Types[/Dict]/Values<</Dict<<";
    for (const char* key : {"EnableDocumentInfoParams", "EnableDocumentParams", "EnablePageInfoParams",
                            "EnableFontParams", "EnableColorParams", "EnableImageParams", "EnableOPIParams",
                            "EnableTextLineArtParams", "EnablePDFXParams"})
        text += std::string("/") + key + "<</Required true/Types[/Boolean]>>";
    const std::pair<const char*, const char*> groups[] = {
        {"COLOR_PARAMS", "ColorParamsType"},           {"TEXT_LINE_ART_PARAMS", "TextLineArtParamsType"},
        {"IMAGE_PARAMS", "ImageParamsType"},           {"DOCUMENT_INFO_PARAMS", "DocumentInfoParamsType"},
        {"DOCUMENT_PARAMS", "DocumentParamsType"},     {"PAGE_PARAMS", "PageParamsType"},
        {"SPOT_COLOR_PARAMS", "SpotColorParamsType"},  {"PDFX_PARAMS", "PDFXParamsType"},
        {"FONTS_PARAMS", "FontsParamsType"},           {"OPI_PARAMS", "OPIParamsType"},
        {"PROFILE_INFO_PARAMS", "ProfileInfoParamsType"}, {"METADATA_PARAMS", "MetadataParamsType"}};
    for (const auto& [key, type] : groups) {
        const bool required = std::string(key) != "PROFILE_INFO_PARAMS" && std::string(key) != "METADATA_PARAMS";
        text += std::string("/") + key + (required ? "<</Required true" : "<</Required false") + "/Types[/" + type +
                "]>>";
    }
    return text + ">>>>>>>>";
}

GLOB_PreferencesValidator& ProfileValidator()
{
    static GLOB_PreferencesValidator validator(PPTL_Params::GetSpecification());
    return validator;
}
}  // namespace

GLOB_Object PPTL_Params::GetSpecification()
{
    static const GLOB_Object specification = [] {
        const GLOB_Object merged = GLOB_GetDefaultDoc().ParseObject(ParamsTypeText().c_str(), iPPTL_kParseAll);
        for (const GLOB_Object& group :
             {PPTL_ColorParams::GetSpecification(), PPTL_TextLineArtParams::GetSpecification(),
              PPTL_ImageParams::GetSpecification(), PPTL_DocumentInfoParams::GetSpecification(),
              PPTL_DocumentParams::GetSpecification(), PPTL_PageParams::GetSpecification(),
              PPTL_SpotColorParams::GetSpecification(), PPTL_PDFXParams::GetSpecification(),
              PPTL_FontsParams::GetSpecification(), PPTL_OPIParams::GetSpecification(),
              PPTL_ProfileInfoParams::GetSpecification(), PPTL_MetadataParams::GetSpecification()})
            PPTL_MergeDictionary(group, merged);
        return merged;
    }();
    return specification;
}

std::string PPTL_Params::GetDefaultsText()
{
    static const std::string text =
        "<</EnableDocumentInfoParams false/EnableDocumentParams     false/EnablePageInfoParams     false"
        "/EnableFontParams         false/EnableColorParams        false/EnableImageParams        false"
        "/EnableOPIParams          false/EnableTextLineArtParams  false/EnablePDFXParams         false"
        "/COLOR_PARAMS" + PPTL_ColorParams::GetDefaultsText() +
        "/TEXT_LINE_ART_PARAMS" + PPTL_TextLineArtParams::GetDefaultsText() +
        "/IMAGE_PARAMS" + PPTL_ImageParams::GetDefaultsText() +
        "/DOCUMENT_INFO_PARAMS" + PPTL_DocumentInfoParams::GetDefaultsText() +
        "/DOCUMENT_PARAMS" + PPTL_DocumentParams::GetDefaultsText() +
        "/PAGE_PARAMS" + PPTL_PageParams::GetDefaultsText() +
        "/SPOT_COLOR_PARAMS" + PPTL_SpotColorParams::GetDefaultsText() +
        "/PDFX_PARAMS" + PPTL_PDFXParams::GetDefaultsText() +
        "/FONTS_PARAMS" + PPTL_FontsParams::GetDefaultsText() +
        "/OPI_PARAMS" + PPTL_OPIParams::GetDefaultsText() +
        "/PROFILE_INFO_PARAMS" + PPTL_ProfileInfoParams::GetDefaultsText() +
        "/METADATA_PARAMS" + PPTL_MetadataParams::GetDefaultsText() + ">>";
    return text;
}

PPTL_Params::PPTL_Params(const PPTL_Params& other) : GLOB_PreferencesDoc(other)
{
    ApplyDefaults();
    ValidateProfile();
}

PPTL_Params::PPTL_Params(GLOB_Doc doc, const GFIL_FileSpec& file)
{
    doc.CreateForFile(file, kPrefsHeader, 0);
    Bind(doc, kSectionName, nullptr, 0);
    ApplyDefaults();
    ValidateProfile();
}

PPTL_Params::PPTL_Params(const GLOB_Doc& doc) { Bind(doc, kSectionName, nullptr, 0); }

GLOB_Object PPTL_Params::GetEntry(const std::string& key) const { return GetSection().GetPath(key.c_str()); }

void PPTL_Params::PutBoolean(const std::string& key, bool value) const
{
    GetSection().PutPath(key.c_str(), GetDoc().NewBoolean(value));
}

void PPTL_Params::ApplyDefaults() { MergeDefaultsFromText(GetDefaultsText().c_str(), true); }

void PPTL_Params::ValidateProfile() const
{
    GLOB_PreferencesValidator& validator = ProfileValidator();
    if (validator.Validate(GetSection(), PPTL_NameParamsType))
        return;
    for (size_t i = 0; i < validator.GetErrorCount(); ++i) {
        const GLIB_Exception error = validator.GetError(i);
        if (error.GetCode() != kUnexpectedKey)
            throw error;
    }
}

GLOB_Object PPTL_Params::RequiredGroup(const std::string& key, const char* message, int line) const
{
    GLOB_Object entry;
    if (!GetSection().GetPathIfKnown(key.c_str(), &entry)) {
        PPTL_Exception error(PPTL_kErrMissingParams, message, kParamsSource, line);
        error.SetParameter(0, "/" + key);
        throw error;
    }
    return entry;
}

#define iPPTL_DEFINE_GROUP_ACCESS(Group, Class, Key, message)                                 \
    bool PPTL_Params::Has##Group() const { return GetEntry(Key).GetType() != GLOB_TypeNull; } \
    Class PPTL_Params::Get##Group() const { return Class(RequiredGroup(Key, message, __LINE__), false); } \
    void PPTL_Params::Set##Group(const Class& group) const { GetSection().PutPath(Key.c_str(), group.GetDict()); }

iPPTL_DEFINE_GROUP_ACCESS(ColorParams, PPTL_ColorParams, COLOR_PARAMS, "There is no color params defined.")
iPPTL_DEFINE_GROUP_ACCESS(TextLineArtParams, PPTL_TextLineArtParams, TEXT_LINE_ART_PARAMS,
                          "There are no text and line art params defined.")
iPPTL_DEFINE_GROUP_ACCESS(ImageParams, PPTL_ImageParams, IMAGE_PARAMS, "There is no image params defined.")
iPPTL_DEFINE_GROUP_ACCESS(DocumentInfoParams, PPTL_DocumentInfoParams, DOCUMENT_INFO_PARAMS,
                          "There are no document info parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(DocumentParams, PPTL_DocumentParams, DOCUMENT_PARAMS,
                          "There are no document parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(PageParams, PPTL_PageParams, PAGE_PARAMS, "There are no page params defined.")
iPPTL_DEFINE_GROUP_ACCESS(SpotColorParams, PPTL_SpotColorParams, SPOT_COLOR_PARAMS,
                          "There are no spot color parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(PDFXParams, PPTL_PDFXParams, PDFX_PARAMS, "There are no PDFX parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(FontsParams, PPTL_FontsParams, FONTS_PARAMS, "There are no fonts parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(OPIParams, PPTL_OPIParams, OPI_PARAMS, "There are no OPI parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(ProfileInfoParams, PPTL_ProfileInfoParams, PROFILE_INFO_PARAMS,
                          "There are no profile info parameters defined.")
iPPTL_DEFINE_GROUP_ACCESS(MetadataParams, PPTL_MetadataParams, METADATA_PARAMS,
                          "There are no metadata parameters defined.")
#undef iPPTL_DEFINE_GROUP_ACCESS

#define iPPTL_DEFINE_SWITCH(Category)                                                              \
    bool PPTL_Params::GetEnable##Category() const                                                  \
    {                                                                                              \
        const GLOB_Object entry = GetSection().Get("Enable" #Category);                            \
        return entry.GetType() == GLOB_TypeBoolean && entry.GetImpl()->BooleanValue(entry);        \
    }                                                                                              \
    void PPTL_Params::SetEnable##Category(bool value) const                                        \
    {                                                                                              \
        PutBoolean("Enable" #Category, value);                                                     \
        ValidateProfile();                                                                         \
    }

iPPTL_DEFINE_SWITCH(DocumentInfoParams)
iPPTL_DEFINE_SWITCH(DocumentParams)
iPPTL_DEFINE_SWITCH(PageInfoParams)
iPPTL_DEFINE_SWITCH(FontParams)
iPPTL_DEFINE_SWITCH(ColorParams)
iPPTL_DEFINE_SWITCH(ImageParams)
iPPTL_DEFINE_SWITCH(OPIParams)
iPPTL_DEFINE_SWITCH(TextLineArtParams)
iPPTL_DEFINE_SWITCH(PDFXParams)
#undef iPPTL_DEFINE_SWITCH

void PPTL_Params::Save() const
{
    GLOB_Doc doc = GetDoc();
    if (doc.IsValid() && doc.GetImplementationType() != GLOB_ImplNone)
        doc.Save(kSaveVersion, kSaveFlags);
}

PPTL_Params PPTL_Params::CopyToMemory() const
{
    GLOB_Doc memory = GLOB_NewMemoryDoc();
    memory.Create(kPrefsHeader, 0);
    const PPTL_Params copy(memory);
    PPTL_MergeDictionaryCopying(GetSection(), copy.GetSection());
    return PPTL_Params(copy);
}

void PPTL_Params::SaveAs(const GFIL_FileSpec& file)
{
    Save();
    const PPTL_Params copy = CopyToMemory();
    GLOB_Doc doc = GetDoc();
    doc.Close();
    WriteProfileFile(copy, file);
}

void PPTL_Params::WriteProfileFile(const PPTL_Params& profile, const GFIL_FileSpec& file)
{
    GLOB_Doc out = COSF_NewDoc();
    out.CreateForFile(file, kPrefsHeader, 0);
    const PPTL_Params target(out);
    target.GetRootPrefs().PutCopied(kSectionName, profile.GetSection());
    out.Save(kSaveVersion, kSaveFlags);
    out.Close();
}
