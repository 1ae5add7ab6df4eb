#include "PPRP/PPRP_XmlIF.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

const char* const PPRP_XmlIF::kRootTag = "vaxo_pfc_report";

namespace {
struct PprpCategoryName {
    int32_t code;
    const char* name;
};
const PprpCategoryName kPprpCategoryNames[] = {
    {2, "PageGlobalInfo"}, {3, "FontInfo"}, {4, "ColorInfo"}, {6, "ImageInfo"},
    {7, "OPIInfo"},        {8, "TextInfo"}, {9, "PDFXInfo"},
};

std::string PprpNumberText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
}  // namespace

PPRP_XmlIF::PPRP_XmlIF() : mManager(std::make_unique<PPRP_XmlManager>()) {}

PPRP_XmlIF::~PPRP_XmlIF() = default;

const char* PPRP_XmlIF::CategoryElementName(int32_t category)
{
    for (const PprpCategoryName& entry : kPprpCategoryNames) {
        if (entry.code == category) {
            return entry.name;
        }
    }
    return nullptr;
}

PPRP_XmlElementTag PPRP_XmlIF::RootTag() const
{
    return PPRP_XmlElementTag(kRootTag);
}

bool PPRP_XmlIF::OnStartTag(const PPRP_XmlElementTag& tag)
{
    return StartTag(tag, true);
}

bool PPRP_XmlIF::StartTag(const PPRP_XmlElementTag& tag, bool keepProfileName)
{
    if (!mManager || !tag.IsValid()) {
        return false;
    }
    bool result = true;
    const std::string& name = tag.GetName();
    if (name == kRootTag) {
        // Names the root when nothing has yet; the root adds no element.
        if (mManager->GetCurrentPath().empty()) {
            result = mManager->AddElement(PPRP_XmlPath(), tag, false);
        }
    } else if (name == "global_doc_info" || name == "page_info") {
        result = mManager->AddElement(PPRP_XmlPath{RootTag()}, tag, false);
        if (name == "global_doc_info") {
            mFullPath = tag.GetAttribute("full_path");
            mDisplayName = tag.GetAttribute("name_to_display");
            if (keepProfileName) {
                mProfileName = tag.GetAttribute("pfc_profile_name");
            }
        } else {
            const std::string pageId = tag.GetAttribute("pageId");
            if (pageId.size() > 5) {
                const long number = std::strtol(pageId.c_str() + 5, nullptr, 10);
                if (number - 1 >= 0 && number - 1 <= INT32_MAX) {
                    mPageIndex = static_cast<int32_t>(number - 1);
                    mPageIndexText = std::to_string(mPageIndex);
                }
            }
        }
    } else {
        if (mCurrentPath.size() >= kMaxDepth) {
            mTooDeep = true;
            return false;
        }
        result = mManager->AddElement(mCurrentPath, tag, false);
    }
    mCurrentPath = mManager->GetCurrentPath();
    mPreviousPath = mCurrentPath;
    return result;
}

bool PPRP_XmlIF::OnCharacterData(const std::wstring& text)
{
    if (!mManager) {
        return false;
    }
    if (mCurrentPath.empty()) {
        // Text outside every element belongs nowhere, not even to a root
        // that no tag has named yet.
        return false;
    }
    const PPRP_XmlPath parent(mCurrentPath.begin(), mCurrentPath.end() - 1);
    return mManager->SetElementText(parent, mCurrentPath.back(), text, false);
}

bool PPRP_XmlIF::OnEndTag(const PPRP_XmlElementTag&)
{
    if (mCurrentPath.empty()) {
        return false;
    }
    mCurrentPath.pop_back();
    if (mPreviousPath.size() > mCurrentPath.size()) {
        mPreviousPath.resize(mCurrentPath.size());
    }
    return true;
}

void PPRP_XmlIF::ResetPaths(const PPRP_XmlPath& path)
{
    mCurrentPath = path;
    mPreviousPath = path;
}

void PPRP_XmlIF::WriteGlobalDocInfo(const std::string& fullPath)
{
    mFullPath = fullPath;
    PPRP_XmlElementTag tag("global_doc_info");
    tag.SetAttribute("full_path", mFullPath);
    tag.SetAttribute("name_to_display", mDisplayName);
    tag.SetAttribute("pfc_profile_name", mProfileName);
    mManager->AddElement(PPRP_XmlPath(), RootTag(), false);
    mManager->AddElement(PPRP_XmlPath{RootTag()}, tag, true);
}

void PPRP_XmlIF::AddPageInfo(int32_t page)
{
    mPageIndex = page;
    mPageIndexText = std::to_string(page);
    PPRP_XmlElementTag tag("page_info");
    tag.SetAttribute("pageId", "Page " + std::to_string(static_cast<int64_t>(page) + 1));
    mManager->AddElement(PPRP_XmlPath(), RootTag(), false);
    mManager->AddElement(PPRP_XmlPath{RootTag()}, tag, false);
    mPagePath = mManager->GetCurrentPath();
    mCategoryPath.clear();
    mProblemPath.clear();
}

bool PPRP_XmlIF::AddCategory(int32_t category)
{
    const char* name = CategoryElementName(category);
    if (name == nullptr || mPagePath.empty()) {
        return false;
    }
    if (!mManager->AddElement(mPagePath, PPRP_XmlElementTag(name), false)) {
        return false;
    }
    mCategoryPath = mManager->GetCurrentPath();
    mProblemPath.clear();
    return true;
}

bool PPRP_XmlIF::AddProblem(const PPRP_XmlElementTag& tag)
{
    if (mCategoryPath.empty() || !mManager->AddElement(mCategoryPath, tag, false)) {
        return false;
    }
    mProblemPath = mManager->GetCurrentPath();
    return true;
}

bool PPRP_XmlIF::SetMessageText(const std::wstring& text)
{
    return !mProblemPath.empty() &&
           mManager->SetElementText(mProblemPath, PPRP_XmlElementTag("Report_Message_Text"), text, true);
}

bool PPRP_XmlIF::SetInternalMessageText(const std::wstring& text)
{
    return !mProblemPath.empty() &&
           mManager->SetElementText(mProblemPath, PPRP_XmlElementTag("Report_Internal_Message_Text"),
                                    text, true);
}

bool PPRP_XmlIF::AddBoundingBox(double left, double bottom, double right, double top)
{
    if (mProblemPath.empty()) {
        return false;
    }
    PPRP_XmlPath listPath = mProblemPath;
    listPath.emplace_back("Referred_Messages_BB_List");
    PPRP_XmlElementTag box("Bounding_Box_Struct");
    box.SetAttribute("destination-file-name", mFullPath);
    box.SetAttribute("page-index", mPageIndexText);
    box.SetAttribute("top", PprpNumberText(top));
    box.SetAttribute("left", PprpNumberText(left));
    box.SetAttribute("bottom", PprpNumberText(bottom));
    box.SetAttribute("right", PprpNumberText(right));
    return mManager->AddElement(listPath, box, false);
}

void PPRP_XmlIF::Write(std::ostream& out) const
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    mManager->Write(out);
}

void PPRP_XmlIF::CountProblems(PPRP_ProblemCounts& errors, PPRP_ProblemCounts& warnings,
                               PPRP_ProblemCounts& information) const
{
    mManager->CountProblems(errors, warnings, information);
}
