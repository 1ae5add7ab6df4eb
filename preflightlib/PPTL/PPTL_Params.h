#pragma once
// PPTL_Params: a whole preflight profile, the section "PPTL" of a document's
// private preferences. The section holds nine switches that turn check
// categories on and one dictionary per parameter group. The class makes
// profiles with factory settings, completes and validates them, hands out
// views on the groups, and writes profiles to preferences files
// ("%VaxoPrefs-1.0", catalog key "VAXO_Preferences").
//
// Validation of a whole profile tolerates keys its schema does not
// list (a newer writer's); the group views do not.

#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"
#include "PPTL/PPTL_ColorParams.h"
#include "PPTL/PPTL_DocumentInfoParams.h"
#include "PPTL/PPTL_DocumentParams.h"
#include "PPTL/PPTL_FontsParams.h"
#include "PPTL/PPTL_ImageParams.h"
#include "PPTL/PPTL_MetadataParams.h"
#include "PPTL/PPTL_OPIParams.h"
#include "PPTL/PPTL_PDFXParams.h"
#include "PPTL/PPTL_PageParams.h"
#include "PPTL/PPTL_ProfileInfoParams.h"
#include "PPTL/PPTL_SpotColorParams.h"
#include "PPTL/PPTL_TextLineArtParams.h"
#include "PPTL/PPTL_Types.h"

inline const std::string PPTL_NameParamsType = "ParamsType";

#define iPPTL_GROUP_ACCESS(Group, Class) \
    bool Has##Group() const;             \
    Class Get##Group() const;            \
    void Set##Group(const Class& group) const;
#define iPPTL_SWITCH_ACCESS(Category)   \
    bool GetEnable##Category() const;   \
    void SetEnable##Category(bool value) const;

class PPTL_Params : public GLOB_PreferencesDoc {
public:
    using ReportLevel = PPTL_ReportLevel;

    // The keys of the groups in the section.
    static inline const std::string COLOR_PARAMS = "COLOR_PARAMS";
    static inline const std::string TEXT_LINE_ART_PARAMS = "TEXT_LINE_ART_PARAMS";
    static inline const std::string IMAGE_PARAMS = "IMAGE_PARAMS";
    static inline const std::string DOCUMENT_INFO_PARAMS = "DOCUMENT_INFO_PARAMS";
    static inline const std::string DOCUMENT_PARAMS = "DOCUMENT_PARAMS";
    static inline const std::string PAGE_PARAMS = "PAGE_PARAMS";
    static inline const std::string SPOT_COLOR_PARAMS = "SPOT_COLOR_PARAMS";
    static inline const std::string PDFX_PARAMS = "PDFX_PARAMS";
    static inline const std::string FONTS_PARAMS = "FONTS_PARAMS";
    static inline const std::string OPI_PARAMS = "OPI_PARAMS";
    static inline const std::string PROFILE_INFO_PARAMS = "PROFILE_INFO_PARAMS";
    static inline const std::string METADATA_PARAMS = "METADATA_PARAMS";

    // Shares the other profile's document and section, then completes and
    // validates it.
    PPTL_Params(const PPTL_Params& other);
    PPTL_Params& operator=(const PPTL_Params& other) = default;
    // Makes the document a new empty preferences document for the file and
    // fills its section with the factory settings (validated).
    PPTL_Params(GLOB_Doc doc, const GFIL_FileSpec& file);
    // Binds the section of an existing document, creating what is missing;
    // neither completes nor validates.
    explicit PPTL_Params(const GLOB_Doc& doc);

    static GLOB_Object GetSpecification();
    static std::string GetDefaultsText();

    GLOB_Object GetEntry(const std::string& key) const;
    void PutBoolean(const std::string& key, bool value) const;
    // Every missing entry gets its default, also inside groups that are present.
    void ApplyDefaults();
    // Throws the first error other than an unexpected key.
    void ValidateProfile() const;

    iPPTL_GROUP_ACCESS(ColorParams, PPTL_ColorParams)
    iPPTL_GROUP_ACCESS(TextLineArtParams, PPTL_TextLineArtParams)
    iPPTL_GROUP_ACCESS(ImageParams, PPTL_ImageParams)
    iPPTL_GROUP_ACCESS(DocumentInfoParams, PPTL_DocumentInfoParams)
    iPPTL_GROUP_ACCESS(DocumentParams, PPTL_DocumentParams)
    iPPTL_GROUP_ACCESS(PageParams, PPTL_PageParams)
    iPPTL_GROUP_ACCESS(SpotColorParams, PPTL_SpotColorParams)
    iPPTL_GROUP_ACCESS(PDFXParams, PPTL_PDFXParams)
    iPPTL_GROUP_ACCESS(FontsParams, PPTL_FontsParams)
    iPPTL_GROUP_ACCESS(OPIParams, PPTL_OPIParams)
    iPPTL_GROUP_ACCESS(ProfileInfoParams, PPTL_ProfileInfoParams)
    iPPTL_GROUP_ACCESS(MetadataParams, PPTL_MetadataParams)

    iPPTL_SWITCH_ACCESS(DocumentInfoParams)
    iPPTL_SWITCH_ACCESS(DocumentParams)
    iPPTL_SWITCH_ACCESS(PageInfoParams)
    iPPTL_SWITCH_ACCESS(FontParams)
    iPPTL_SWITCH_ACCESS(ColorParams)
    iPPTL_SWITCH_ACCESS(ImageParams)
    iPPTL_SWITCH_ACCESS(OPIParams)
    iPPTL_SWITCH_ACCESS(TextLineArtParams)
    iPPTL_SWITCH_ACCESS(PDFXParams)

    // Saves the document in place when it has a back end.
    void Save() const;
    // A validated copy of the profile in a new in-memory document.
    PPTL_Params CopyToMemory() const;
    // Saves, copies, closes this profile's document and writes the copy to
    // the file. This profile is not to be used afterwards.
    void SaveAs(const GFIL_FileSpec& file);
    // Writes the profile's section as the "PPTL" section of a new
    // preferences file.
    static void WriteProfileFile(const PPTL_Params& profile, const GFIL_FileSpec& file);

private:
    GLOB_Object RequiredGroup(const std::string& key, const char* message, int line) const;
};

#undef iPPTL_GROUP_ACCESS
#undef iPPTL_SWITCH_ACCESS
