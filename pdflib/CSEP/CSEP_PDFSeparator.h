#pragma once
// CSEP_PDFSeparator: separates one composite page into plate pages in the
// job's target document. The page content is read once and written as one
// DeviceGray stream per plate; the resources it uses are then converted per
// plate; only when all of that succeeded are the plate pages made, each
// with a "SeparationInfo" naming its colorant and the pages of its set.
// Form XObjects, coloured tiling patterns and Type 3 fonts that content
// uses are separated the same way, recursively, by separators sharing the
// job. All state lives in the shared job context.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GLOB/GLOB_Object.h"
#include "GNRC/GNRC_CancelCallback.h"

class CPDF_GraphicsState;
class CPDF_Page;
class GLOB_StreamData;

// The code of a cancel that surfaced while a page was separated (text
// "Cancel Requested").
inline constexpr int CSEP_kErrCancelRequested = GNRC_kCancelCode;
// Levels of nested content (a form in a form ...) a job separates at most;
// deeper content, such as a form that paints itself, fails with
// CSEP_kErrUnsupported.
inline constexpr uint32_t CSEP_kMaxNestingDepth = 32;
// Forms of the page's own XObject resources whose reading counts for
// progress, at most.
inline constexpr int32_t CSEP_kMaxWatchedForms = 50;

// The CMYK equivalent of the colorant at full tint: the process colorants
// directly, a named ink from the first colour space of the resources (or of
// any resources nested in them) that names it. False when none does.
bool CSEP_FindColorantRecipe(const std::string& colorant, const CPDF_ResourcesDict& resources, CPDF_Color& recipe);

class CSEP_PDFSeparator {
public:
    CSEP_PDFSeparator() = default;

    void SetJobContext(const CSEP_SepJobContext& context) { m_JobContext = context; }
    const CSEP_SepJobContext& GetJobContext() const { return m_JobContext; }
    CPDF_Doc GetTargetDoc() const { return m_JobContext.GetTargetDoc(); }

    // Separates the page into N plate pages inserted at the index (appended
    // at or past the page count); the result holds them in plate order.
    // Progress follows the reading of the page contents and of up to 50 of
    // its forms; a cancel gives 1206003 "Cancel Requested" and no page.
    void Separate(const CPDF_Page& page, int32_t insertAt, std::vector<GLOB_Object>& result);
    // The separation proper, without the progress set-up.
    void MakePlatePages(const CPDF_Page& page, int32_t insertAt, std::vector<GLOB_Object>& result);
    // One content stream with its resources into plate streams and plate
    // resources.
    void SeparateContent(const GLOB_StreamData& content, const CPDF_ResourcesDict& resources,
                         const CPDF_GraphicsState& initialState, std::vector<GLOB_Object>& plateStreams,
                         std::vector<CPDF_ResourcesDict>& plateResources);
    // The plate resources of what the cache recorded, with the source's
    // /ProcSet and /Properties copied to every plate.
    void SeparateResources(const CSEP_ResourceCache& cache, const CPDF_ResourcesDict& resources,
                           std::vector<CPDF_ResourcesDict>& plateResources);
    GLOB_Object MakeSeparationInfo(const std::string& colorant, const CPDF_ResourcesDict& resources,
                                   const GLOB_Object& pagesArray);

    // Nested content: one object per plate, in plate order.
    void SeparateForm(const GLOB_Object& form, const CPDF_ResourcesDict& resources, const CPDF_GraphicsState& state,
                      std::vector<GLOB_Object>& plateForms);
    void SeparateTilingPattern(const GLOB_Object& pattern, std::vector<GLOB_Object>& platePatterns);
    void SeparateType3Font(const GLOB_Object& font, const CPDF_ResourcesDict& resources,
                           std::vector<GLOB_Object>& plateFonts);

private:
    CSEP_SepJobContext m_JobContext;
};
