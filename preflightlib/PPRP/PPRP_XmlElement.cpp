#include "PPRP/PPRP_XmlElement.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "GLIB/GLIB_TextConversion.h"
#include "PPRP/PPRP_ReportLevel.h"
#include "PPRP/PPRP_XmlLexer.h"

const char* const PPRP_XmlElement::kPlaceholderName = "RootElement";

namespace {
constexpr double kPprpNoCoordinate = -999999.0;
// 0.01, bounds included; the slack absorbs the binary rounding of decimal
// coordinates so that a difference written as exactly 0.01 still matches.
constexpr double kPprpMatchTolerance = 0.01 + 1e-9;

struct PprpBox {
    double top = kPprpNoCoordinate;
    double left = kPprpNoCoordinate;
    double bottom = kPprpNoCoordinate;
    double right = kPprpNoCoordinate;
    bool any = false;
};

bool PprpReadCoordinate(const std::string& name, const std::string& value, PprpBox& box)
{
    double* slot = nullptr;
    if (name == "top") {
        slot = &box.top;
    } else if (name == "left") {
        slot = &box.left;
    } else if (name == "bottom") {
        slot = &box.bottom;
    } else if (name == "right") {
        slot = &box.right;
    }
    if (slot == nullptr) {
        return false;
    }
    *slot = std::atof(value.c_str());
    return true;
}

// A key that two tags share exactly when they are equal: name and attributes
// in order, each string preceded by its length.
std::string PprpTagKey(const PPRP_XmlElementTag& tag)
{
    std::string key;
    const auto add = [&key](const std::string& text) {
        key += std::to_string(text.size());
        key += ':';
        key += text;
    };
    add(tag.GetName());
    for (const auto& [name, value] : tag.GetAttributes()) {
        add(name);
        add(value);
    }
    return key;
}

bool PprpWithin(double a, double b)
{
    const double d = a - b;
    return d >= -kPprpMatchTolerance && d <= kPprpMatchTolerance;
}
}  // namespace

PPRP_XmlElement::PPRP_XmlElement() : mTag(kPlaceholderName) {}

PPRP_XmlElement::PPRP_XmlElement(const PPRP_XmlElementTag& tag, PPRP_XmlElement* parent)
    : mTag(tag), mParent(parent)
{
}

PPRP_XmlElement::PPRP_XmlElement(const PPRP_XmlElement& other)
    : mTag(other.mTag), mText(other.mText), mParent(other.mParent)
{
    CopyChildrenFrom(other);
}

PPRP_XmlElement& PPRP_XmlElement::operator=(const PPRP_XmlElement& other)
{
    if (this != &other) {
        mTag = other.mTag;
        mText = other.mText;
        mParent = other.mParent;
        CopyChildrenFrom(other);
    }
    return *this;
}

void PPRP_XmlElement::CopyChildrenFrom(const PPRP_XmlElement& other)
{
    mChildren = other.mChildren;
    InvalidateIndex();
    mCurrentChild = nullptr;
    auto source = other.mChildren.begin();
    for (PPRP_XmlElement& child : mChildren) {
        child.mParent = this;
        if (&*source == other.mCurrentChild) {
            mCurrentChild = &child;
        }
        ++source;
    }
}

const PPRP_XmlElement* PPRP_XmlElement::FindChild(const std::string& name) const
{
    for (const PPRP_XmlElement& child : mChildren) {
        if (child.mTag.GetName() == name) {
            return &child;
        }
    }
    return nullptr;
}

void PPRP_XmlElement::InvalidateIndex()
{
    mIndexValid = false;
    mByTag.clear();
    mByName.clear();
}

void PPRP_XmlElement::IndexChild(PPRP_XmlElement& child)
{
    // emplace keeps an existing entry: the key goes on naming its first child.
    mByTag.emplace(PprpTagKey(child.mTag), &child);
    mByName.emplace(child.mTag.GetName(), &child);
}

PPRP_XmlElement* PPRP_XmlElement::FindEqualChild(const PPRP_XmlElementTag& tag, bool byName)
{
    if (!mIndexValid) {
        for (PPRP_XmlElement& child : mChildren) {
            IndexChild(child);
        }
        mIndexValid = true;
    }
    if (byName) {
        const auto it = mByName.find(tag.GetName());
        return it == mByName.end() ? nullptr : it->second;
    }
    const auto it = mByTag.find(PprpTagKey(tag));
    return it == mByTag.end() ? nullptr : it->second;
}

PPRP_XmlElement* PPRP_XmlElement::AddChild(const PPRP_XmlElementTag& tag, bool byName)
{
    if (mTag.GetName() == kPlaceholderName) {
        mTag = tag;
        if (mParent != nullptr) {
            mParent->InvalidateIndex();
        }
    }
    if (PPRP_XmlElement* child = FindEqualChild(tag, byName)) {
        if (byName && !(child->mTag == tag)) {
            child->mTag = tag;
            InvalidateIndex();
        }
        mCurrentChild = child;
        return child;
    }
    mChildren.emplace_back(tag, this);
    PPRP_XmlElement& child = mChildren.back();
    if (mIndexValid) {
        IndexChild(child);
    }
    mCurrentChild = &child;
    return mCurrentChild;
}

bool PPRP_XmlElement::MatchTag(const PPRP_XmlElementTag& tag)
{
    if (mTag.GetName() == kPlaceholderName) {
        mTag = tag;
        if (mParent != nullptr) {
            mParent->InvalidateIndex();
        }
        return true;
    }
    return mTag == tag;
}

bool PPRP_XmlElement::FindElement(const PPRP_XmlElementTag& query, const PPRP_XmlElement*& out) const
{
    for (const PPRP_XmlElement& candidate : mChildren) {
        bool pass = true;
        PprpBox have;
        PprpBox want;
        for (const auto& [name, value] : candidate.mTag.GetAttributes()) {
            if (name == "destination-file-name" || name == "page-index") {
                if (value != query.GetAttribute(name)) {
                    pass = false;
                    break;
                }
            } else if (PprpReadCoordinate(name, value, have)) {
                have.any = true;
                if (PprpReadCoordinate(name, query.GetAttribute(name), want)) {
                    want.any = true;
                }
            }
        }
        if (pass) {
            const bool haveOne = have.top != kPprpNoCoordinate || have.left != kPprpNoCoordinate ||
                                 have.bottom != kPprpNoCoordinate || have.right != kPprpNoCoordinate;
            pass = haveOne && want.any;
        }
        if (pass) {
            pass = PprpWithin(have.top, want.top) && PprpWithin(have.bottom, want.bottom) &&
                   PprpWithin(have.right, want.right) && PprpWithin(have.left, want.left);
        }
        if (pass) {
            pass = mParent != nullptr &&
                   std::atol(query.GetAttribute("PPTL_ErrorCode").c_str()) ==
                       std::atol(mParent->mTag.GetAttribute("PPTL_ErrorCode").c_str());
        }
        if (pass) {
            out = &candidate;
            return true;
        }
        if (candidate.FindElement(query, out)) {
            return true;
        }
    }
    return false;
}

void PPRP_XmlElement::Write(std::ostream& out, int depth) const
{
    const std::string indent(static_cast<std::size_t>(depth < 0 ? 0 : depth), '\t');
    out << indent << '<' << mTag.ToText();
    if (mText.empty() && mChildren.empty()) {
        out << "/>\n";
        out.flush();
        return;
    }
    out << ">\n";
    out.flush();
    if (!mText.empty()) {
        // The whole text is written; nothing is cut at a buffer size.
        out << indent << '\t' << GLIB_WideToNarrow(PPRP_EscapeText(mText)) << '\n';
    }
    for (const PPRP_XmlElement& child : mChildren) {
        child.Write(out, depth + 1);
    }
    out << indent << "</" << mTag.GetName() << ">\n";
    out.flush();
}

void PPRP_XmlElement::CountProblems(PPRP_ProblemCounts& errors, PPRP_ProblemCounts& warnings,
                                    PPRP_ProblemCounts& information) const
{
    for (const PPRP_XmlElement& child : mChildren) {
        int32_t level = 0;
        PPRP_ReportLevelFromText(child.mTag.GetAttribute("ReportLevel"), level);
        if (level == 0) {
            child.CountProblems(errors, warnings, information);
            continue;
        }
        PPRP_ProblemCounts& counts = level == 3 ? errors : (level == 2 ? warnings : information);
        int32_t occurrences = 1;
        const PPRP_XmlElement* list = child.FindChild("Referred_Messages_BB_List");
        if (list != nullptr && !list->mChildren.empty()) {
            occurrences = static_cast<int32_t>(list->mChildren.size());
        }
        const std::string fix = child.mTag.GetAttribute("Fix");
        if (fix == "Failed") {
            counts.failed += occurrences;
        } else if (fix == "Yes") {
            counts.fixed += occurrences;
        } else if (fix == "No") {
            counts.notFixed += occurrences;
        } else {
            continue;
        }
        counts.all += occurrences;
    }
}
