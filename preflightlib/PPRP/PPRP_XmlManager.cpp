#include "PPRP/PPRP_XmlManager.h"

#include <algorithm>

PPRP_XmlManager::PPRP_XmlManager()
{
    mRoots.emplace_back();
}

bool PPRP_XmlManager::AddElement(const PPRP_XmlPath& path, const PPRP_XmlElementTag& tag, bool byName)
{
    if (!tag.IsValid()) {
        return false;
    }
    if (mCurrentPath.size() == path.size() + 1 && mCurrentPath.back() == tag &&
        std::equal(path.begin(), path.end(), mCurrentPath.begin())) {
        return true;
    }
    PPRP_XmlElement& root = GetRoot();
    if (path.empty()) {
        if (!root.MatchTag(tag)) {
            return false;
        }
        mCurrent = &root;
        mCurrentPath.assign(1, tag);
        return true;
    }
    if (byName) {
        mByNameUsed = true;
    }
    if (!byName && !mByNameUsed && mCurrent != nullptr && path.size() < mCurrentPath.size() &&
        std::equal(path.begin(), path.end(), mCurrentPath.begin())) {
        // The path leads to an element of the current chain, as after an end
        // tag: climbing to it finds the element the walk from the root would,
        // since every element of a tree built without by-name adds is the
        // first child of its parent with its tag.
        PPRP_XmlElement* element = mCurrent;
        for (std::size_t i = path.size(); i < mCurrentPath.size(); ++i) {
            element = element->GetParent();
        }
        mCurrent = element->AddChild(tag, false);
        mCurrentPath.resize(path.size());
        mCurrentPath.push_back(tag);
        return true;
    }
    if (!root.MatchTag(path.front())) {
        return false;
    }
    PPRP_XmlElement* element = &root;
    for (std::size_t i = 1; i < path.size(); ++i) {
        element = element->AddChild(path[i], byName);
    }
    mCurrent = element->AddChild(tag, byName);
    mCurrentPath = path;
    mCurrentPath.push_back(tag);
    return true;
}

bool PPRP_XmlManager::SetElementText(const PPRP_XmlPath& path, const PPRP_XmlElementTag& tag,
                                     const std::wstring& text, bool byName)
{
    if (!AddElement(path, tag, byName)) {
        return false;
    }
    mCurrent->SetText(text);
    return true;
}
