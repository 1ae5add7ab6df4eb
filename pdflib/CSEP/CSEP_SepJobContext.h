#pragma once
// CSEP_SepJobContext: what every piece of one separation job shares: the
// target document that receives the plate pages, the plates (Cyan, Magenta,
// Yellow, Black, then the job's named inks), four option words, the
// temporary files that hold plate data, the progress monitor and the largest
// image that may be written inline.
//
// A value handle: copies share one counted body (32-bit count). The plates'
// temporary files live as long as any holder does; the last holder's release
// deletes them, then the body. Setters store what they are given; readers
// test the temporary-files word for non-zero and the other option words for
// equal to 1.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/progress/GLOB_DocProgressMonitor.h"
#include "GLOB/GLOB_Impl.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class GLOB_Object;
class GNRC_CancelCallback;

// The shared body of a separation job context.
class iCSEP_SepJobContextCore {
public:
    iCSEP_SepJobContextCore();

    std::vector<std::string> m_ColorantNames;
    CPDF_Doc m_TargetDoc;
    std::vector<GFIL_FileSpec> m_TempFiles;
    int32_t m_UseTempFiles = 0;
    int32_t m_SkipMarkedContent = 0;
    int32_t m_UseViewAlternates = 0;
    GLOB_DocProgressMonitor m_Monitor;
    int32_t m_Uncompressed = 0;
    uint32_t m_MaxInlineImageSize = 4096;
    uint32_t m_NestingDepth = 0;
    // Per source back end, its indirect objects already copied into the
    // target by CopyShared.
    std::map<GLOB_Impl*, GLOB_CopyMapHolder> m_SharedCopies;
};

class CSEP_SepJobContext {
public:
    static constexpr uint32_t kDefaultMaxInlineImageSize = 4096;

    // A new body with the defaults: no plates, no target, options 0, limit
    // 4096 bytes, a monitor without target reporting every 0.5 s over 0..1.
    CSEP_SepJobContext();
    CSEP_SepJobContext(const CSEP_SepJobContext& other);
    CSEP_SepJobContext& operator=(const CSEP_SepJobContext& other);
    // The last holder deletes the temporary files first.
    ~CSEP_SepJobContext();

    // Sets the target and the plates: the four process plates, then each
    // given name that is neither "All" nor "None" nor already a plate (names
    // compared byte-wise). Deletes the files of an earlier job on this body;
    // options and progress target stay.
    void Init(const CPDF_Doc& target, const std::vector<std::string>& colorantNames);

    CPDF_Doc GetTargetDoc() const;
    uint32_t GetNumColorants() const;
    // The index must be below GetNumColorants.
    std::string GetColorantName(uint32_t index) const;
    std::vector<std::string> GetColorantNames() const;

    void SetUseTempFiles(int32_t value);
    int32_t GetUseTempFiles() const;
    void SetSkipMarkedContent(int32_t value);
    int32_t GetSkipMarkedContent() const;
    void SetUseViewAlternates(int32_t value);
    int32_t GetUseViewAlternates() const;
    void SetUncompressed(int32_t value);
    int32_t GetUncompressed() const;
    void SetMaxInlineImageSize(uint32_t bytes);
    uint32_t GetMaxInlineImageSize() const;

    // The option words as the separators read them.
    bool UsesTempFiles() const { return GetUseTempFiles() != 0; }
    bool SkipsMarkedContent() const { return GetSkipMarkedContent() == 1; }
    bool UsesViewAlternates() const { return GetUseViewAlternates() == 1; }
    bool IsUncompressed() const { return GetUncompressed() == 1; }

    // Registers a file made to hold plate data.
    void AddTempFile(const GFIL_FileSpec& file);
    const std::vector<GFIL_FileSpec>& GetTempFiles() const;
    // A copy of an image's stream in the target document, its data spooled
    // (still encoded) to a registered temporary file when the job uses them.
    GLOB_Object CopyImageStream(const CPDF_Image& image);
    // A copy of a source object in the target document in which every
    // indirect object reached is the job's one copy of it: the first call
    // that meets it copies it, later calls refer to that copy. For objects
    // that stay as they were copied (a soft mask's group, a function); a copy
    // that is changed afterwards must not come from here.
    GLOB_Object CopyShared(const GLOB_Object& source);
    // Deletes every registered file that still exists (a failure is logged
    // as an ERROR and the next file is handled), then empties the list.
    void ReleaseResources();

    // Restarts the monitor for the range.
    void SetProgressRange(double start, double end);
    // The monitor also follows the reading of these streams (a stream or an
    // array of streams).
    void AttachStream(const GLOB_Object& streams);
    // The monitor's progress target (not owned) and report interval.
    void SetProgressCallback(GNRC_CancelCallback* callback, double intervalSeconds);
    bool IsCancelRequested() const;
    GLOB_DocProgressMonitor& GetProgressMonitor() const;

    // Nested content (forms, patterns, Type 3 fonts inside content being
    // separated) counts its levels here: Enter answers the new depth,
    // Leave undoes one Enter.
    uint32_t EnterNestedContent() { return ++m_Core->m_NestingDepth; }
    void LeaveNestedContent() { --m_Core->m_NestingDepth; }

    // The number of handles sharing this body.
    uint32_t GetShareCount() const { return m_Core.GetCount(); }
    bool SharesBodyWith(const CSEP_SepJobContext& other) const { return m_Core == other.m_Core; }

private:
    TMPL_ReferenceCountPointer<iCSEP_SepJobContextCore> m_Core;
};
