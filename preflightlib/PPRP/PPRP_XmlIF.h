#pragma once
// The preflight report's own use of the XML layer: builds the element tree
// of "vaxo_pfc_report" from what a reader delivers, keeping the document
// information and the current page, and writes a report tree.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "PPRP/PPRP_XmlCallbacks.h"
#include "PPRP/PPRP_XmlManager.h"

class PPRP_XmlIF : public PPRP_XmlCallbacks {
public:
    static const char* const kRootTag;  // "vaxo_pfc_report"
    // The deepest nesting read, the root counted as the first level. A report
    // nests six levels (root, page, category, problem, occurrence list,
    // occurrence); a start tag below this depth is refused and marks the
    // report as too deep, so that hostile nesting costs neither time nor
    // stack in the walks over the tree.
    static constexpr std::size_t kMaxDepth = 64;

    PPRP_XmlIF();
    ~PPRP_XmlIF() override;

    bool OnStartTag(const PPRP_XmlElementTag& tag) override;
    bool OnCharacterData(const std::wstring& text) override;
    bool OnEndTag(const PPRP_XmlElementTag& tag) override;

    // Writing side. The problem and occurrence operations work on the page,
    // category and problem added last.
    void WriteGlobalDocInfo(const std::string& fullPath);
    void AddPageInfo(int32_t page);
    // False for a code that has no category element.
    bool AddCategory(int32_t category);
    bool AddProblem(const PPRP_XmlElementTag& tag);
    bool SetMessageText(const std::wstring& text);
    bool SetInternalMessageText(const std::wstring& text);
    bool AddBoundingBox(double left, double bottom, double right, double top);
    // XML declaration, then the tree.
    void Write(std::ostream& out) const;
    void CountProblems(PPRP_ProblemCounts& errors, PPRP_ProblemCounts& warnings,
                       PPRP_ProblemCounts& information) const;
    void SetDisplayName(const std::string& name) { mDisplayName = name; }
    void SetProfileName(const std::string& name) { mProfileName = name; }

    const std::string& GetFullPath() const { return mFullPath; }
    const std::string& GetDisplayName() const { return mDisplayName; }
    const std::string& GetProfileName() const { return mProfileName; }
    int32_t GetPageIndex() const { return mPageIndex; }
    const std::string& GetPageIndexText() const { return mPageIndexText; }
    PPRP_XmlManager* GetManager() const { return mManager.get(); }
    const PPRP_XmlPath& GetCurrentPath() const { return mCurrentPath; }
    // True once a start tag was refused for nesting deeper than kMaxDepth.
    bool IsTooDeep() const { return mTooDeep; }

    // Element name of a category code; null for codes without one.
    static const char* CategoryElementName(int32_t category);

protected:
    // The start-tag steps; keepProfileName chooses whether "pfc_profile_name"
    // of the document information is kept.
    bool StartTag(const PPRP_XmlElementTag& tag, bool keepProfileName);
    void ResetPaths(const PPRP_XmlPath& path);

private:
    PPRP_XmlElementTag RootTag() const;

    PPRP_XmlPath mPreviousPath;
    PPRP_XmlPath mCurrentPath;
    std::string mFullPath;
    std::string mDisplayName;
    std::string mProfileName;
    int32_t mPageIndex = -1;
    std::string mPageIndexText = "-1";
    std::unique_ptr<PPRP_XmlManager> mManager;
    bool mTooDeep = false;
    // Writing: where the page, category and problem added last are.
    PPRP_XmlPath mPagePath;
    PPRP_XmlPath mCategoryPath;
    PPRP_XmlPath mProblemPath;
};
