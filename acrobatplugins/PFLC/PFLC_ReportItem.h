#pragma once
// PFLC_ReportItem: the problem of a preflight report that a report link names,
// as the locator found it: the problem element, what its attributes and
// message say, and its occurrences on the page, one of which is current.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PFLC/PFLC_Rect.h"
#include "PPRP/PPRP_XmlElement.h"

// Report levels of a problem ("ReportLevel"); anything else reads as none.
enum PFLC_ReportLevel : int32_t {
    PFLC_LevelNone = 0,
    PFLC_LevelInformation = 1,
    PFLC_LevelWarning = 2,
    PFLC_LevelError = 3
};
PFLC_ReportLevel PFLC_ReportLevelFromText(const std::string& text);

// Category codes of the category elements of a page ("PageGlobalInfo" 2 ...).
enum PFLC_ReportCategory : int32_t {
    PFLC_CategoryPage = 2,
    PFLC_CategoryFont = 3,
    PFLC_CategoryColor = 4,
    PFLC_CategoryImage = 6,
    PFLC_CategoryOPI = 7,
    PFLC_CategoryText = 8,
    PFLC_CategoryPDFX = 9
};

// What a problem element says about itself.
struct PFLC_ProblemRecord {
    int32_t category = -1;
    int32_t errorCode = -1;
    int32_t level = PFLC_LevelInformation;
    bool fixed = false;
    bool fixFailed = false;
    std::wstring message;
};

class PFLC_ReportItem {
public:
    PFLC_ReportItem() { Reset(); }

    void Reset();
    // The current rectangle becomes the first lying within 0.001 of the
    // destination rectangle in every coordinate, else the first.
    void Set(const PPRP_XmlElement& problem, const PFLC_ProblemRecord& record, int32_t page,
             const std::string& fileName, const PFLC_Rect& destination, const std::vector<PFLC_Rect>& rects);
    // Makes the first rectangle within 0.001 of the given one current; false when none is.
    bool SelectRect(const PFLC_Rect& rect);

    bool HasPrevious() const { return !mRects.empty() && mCurrent > 0; }
    bool HasNext() const { return !mRects.empty() && mCurrent + 1 < mRects.size(); }
    // Move by one (not past either end) and return the new current rectangle.
    PFLC_Rect Previous();
    PFLC_Rect Next();
    // 1 to count; false (nothing changes) otherwise.
    bool SelectByNumber(int32_t number);
    // 1-based; -1 for a problem without rectangles.
    int32_t GetCurrentNumber() const;
    // The current rectangle; a zero rectangle when there is none.
    PFLC_Rect GetCurrentRect() const;
    // "Information", "Warning", "Error" for levels 1 to 3, else empty.
    std::string GetLevelText() const;

    const PPRP_XmlElement& GetElement() const { return mElement; }
    const PFLC_ProblemRecord& GetRecord() const { return mRecord; }
    int32_t GetCategory() const { return mRecord.category; }
    int32_t GetErrorCode() const { return mRecord.errorCode; }
    int32_t GetLevel() const { return mRecord.level; }
    bool IsFixed() const { return mRecord.fixed; }
    bool IsFixFailed() const { return mRecord.fixFailed; }
    const std::wstring& GetMessage() const { return mRecord.message; }
    int32_t GetPage() const { return mPage; }
    const std::string& GetFileName() const { return mFileName; }
    const PFLC_Rect& GetDestination() const { return mDestination; }
    std::size_t GetRectCount() const { return mRects.size(); }
    const std::vector<PFLC_Rect>& GetRects() const { return mRects; }

private:
    PPRP_XmlElement mElement;
    PFLC_ProblemRecord mRecord;
    std::vector<PFLC_Rect> mRects;
    std::size_t mCurrent = 0;
    int32_t mPage = -1;
    std::string mFileName;
    PFLC_Rect mDestination;
};
