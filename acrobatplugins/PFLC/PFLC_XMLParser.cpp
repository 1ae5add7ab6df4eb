#include "PFLC/PFLC_XMLParser.h"

#include "GLIB/GLIB_Log.h"
#include "PFLC/PFLC_Exception.h"
#include "PFLC/PFLC_XMLReader.h"
#include "PPRP/PPRP_XmlFileReader.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
struct PflcCategory {
    const char* name;
    int32_t code;
};
// Tried in this order.
const PflcCategory kPflcCategories[] = {
    {"PageGlobalInfo", PFLC_CategoryPage}, {"FontInfo", PFLC_CategoryFont}, {"ColorInfo", PFLC_CategoryColor},
    {"ImageInfo", PFLC_CategoryImage},     {"OPIInfo", PFLC_CategoryOPI},   {"TextInfo", PFLC_CategoryText},
    {"PDFXInfo", PFLC_CategoryPDFX},
};

std::string PflcFormat(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
}  // namespace

PFLC_XMLParser::PFLC_XMLParser(PFLC_XMLReader& reader)
{
    Build([&reader](PPRP_XmlCallbacks& callbacks) {
        reader.SetCallbacks(&callbacks);
        reader.ReadReport();
    });
}

PFLC_XMLParser::PFLC_XMLParser(PPRP_XmlFileReader& reader)
{
    Build([&reader](PPRP_XmlCallbacks& callbacks) {
        reader.SetCallbacks(&callbacks);
        reader.ReadReport();
    });
}

PFLC_XMLParser::PFLC_XMLParser(const std::function<void(PPRP_XmlCallbacks&)>& read) { Build(read); }

void PFLC_XMLParser::Build(const std::function<void(PPRP_XmlCallbacks&)>& read)
{
    mItem.Reset();
    PPRP_XmlManager* manager = GetManager();
    if (manager == nullptr) {
        throw PFLC_Exception(PFLC_kErrNoXmlManager, "XML manager is not initialized.", __FILE__, __LINE__);
    }
    const PPRP_XmlElementTag root(kRootTag);
    manager->AddElement(PPRP_XmlPath(), root, false);
    ResetPaths(PPRP_XmlPath{root});
    read(*this);
    if (IsTooDeep()) {
        throw PFLC_Exception(PFLC_kErrReportTooDeep,
                             ("Preflight xml report nests deeper than " + std::to_string(kMaxDepth) + " levels")
                                 .c_str(),
                             __FILE__, __LINE__);
    }
    ResetPaths(PPRP_XmlPath{root});
    mTree = manager->GetRootList();
}

bool PFLC_XMLParser::OnStartTag(const PPRP_XmlElementTag& tag) { return StartTag(tag, false); }

bool PFLC_XMLParser::FindReportItems(int32_t page, int32_t errorCode, int32_t left, int32_t top, int32_t right,
                                     int32_t bottom, const std::string& fileName, PFLC_ReportItem*& out)
{
    if (mTree.empty() || !mTree.front().MatchTag(PPRP_XmlElementTag(kRootTag))) {
        return false;
    }
    mItem.Reset();
    PFLC_Rect destination;
    destination.left = left / 65536.0;
    destination.bottom = bottom / 65536.0;
    destination.right = right / 65536.0;
    destination.top = top / 65536.0;

    PPRP_XmlElementTag query("Bounding_Box_Struct");
    query.SetAttribute("destination-file-name", fileName);
    query.SetAttribute("page-index", std::to_string(page));
    query.SetAttribute("top", PflcFormat("%lf", destination.top));
    query.SetAttribute("left", PflcFormat("%lf", destination.left));
    query.SetAttribute("bottom", PflcFormat("%lf", destination.bottom));
    query.SetAttribute("right", PflcFormat("%lf", destination.right));
    query.SetAttribute("PPTL_ErrorCode", std::to_string(static_cast<long>(errorCode)));

    const PPRP_XmlElement* match = nullptr;
    if (!mTree.front().FindElement(query, match) || match == nullptr) {
        return false;
    }
    const PPRP_XmlElement* list = match->GetParent();
    const PPRP_XmlElement* problem = list != nullptr ? list->GetParent() : nullptr;
    const PPRP_XmlElement* category = problem != nullptr ? problem->GetParent() : nullptr;
    if (category == nullptr) {
        return false;
    }

    PFLC_ProblemRecord record;
    for (const auto& [name, value] : problem->GetTag().GetAttributes()) {
        if (name == "PPTL_ErrorCode") {
            record.errorCode = std::atoi(value.c_str());
        } else if (name == "ReportLevel") {
            record.level = PFLC_ReportLevelFromText(value);
        } else if (name == "Fix") {
            if (value == "Yes") {
                record.fixed = true;
            } else if (value == "No") {
                record.fixed = false;
            } else if (value == "Failed") {
                record.fixFailed = true;
            } else {
                GLIB_LogMessage(GLIB_LOG_ERROR, "Can not get information of whether we should fix it or not.",
                                __FILE__, __LINE__);
                record.fixed = false;
            }
        }
    }
    const PPRP_XmlElement* message = problem->FindChild("Report_Message_Text");
    if (message == nullptr) {
        return false;
    }
    record.message = message->GetText();

    for (const PflcCategory& entry : kPflcCategories) {
        if (category->GetTag().GetName() == entry.name) {
            record.category = entry.code;
            break;
        }
    }
    if (record.category < 0) {
        return false;
    }

    const std::list<PPRP_XmlElement>& occurrences = list->Children();
    std::vector<PFLC_Rect> rects;
    if (occurrences.empty()) {
        return false;
    }
    if (occurrences.size() == 1) {
        rects.push_back(destination);
    } else {
        for (const PPRP_XmlElement& box : occurrences) {
            const PPRP_XmlElementTag& tag = box.GetTag();
            PFLC_Rect rect;
            rect.left = std::atof(tag.GetAttribute("left").c_str());
            rect.bottom = std::atof(tag.GetAttribute("bottom").c_str());
            rect.right = std::atof(tag.GetAttribute("right").c_str());
            rect.top = std::atof(tag.GetAttribute("top").c_str());
            rects.push_back(rect);
        }
    }
    mItem.Set(*problem, record, page, fileName, destination, rects);
    out = &mItem;
    return true;
}
