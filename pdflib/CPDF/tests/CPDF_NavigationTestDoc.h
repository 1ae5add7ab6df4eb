#pragma once
// A small in-memory document for the destination, label and outline tests:
// a catalog with a flat page tree of n pages.

#include <string>
#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

struct NavTestDoc {
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::vector<GLOB_Object> pages;

    explicit NavTestDoc(int count)
    {
        const GLOB_Object root = doc.GetRoot();
        const GLOB_Object tree = doc.NewDict(0, true);
        const GLOB_Object kids = doc.NewArray(0, false);
        tree.PutCopied("Type", doc.NewName("Pages"));
        for (int i = 0; i < count; ++i) {
            const GLOB_Object page = doc.NewDict(0, true);
            page.PutCopied("Type", doc.NewName("Page"));
            page.PutCopied("Parent", tree);
            kids.GetImpl()->ArrayPut(kids, i, page);
            pages.push_back(page);
        }
        tree.PutCopied("Kids", kids);
        tree.PutInteger("Count", count);
        root.PutCopied("Pages", tree);
    }

    GLOB_Object Array(const std::vector<GLOB_Object>& items) const
    {
        const GLOB_Object array = doc.NewArray(0, false);
        for (size_t i = 0; i < items.size(); ++i)
            array.GetImpl()->ArrayPut(array, static_cast<int32_t>(i), items[i]);
        return array;
    }
    // [page /XYZ 0 792 0] or another fit with its numbers.
    GLOB_Object Dest(int page, const std::string& fit = "XYZ", int numbers = 3) const
    {
        std::vector<GLOB_Object> items{pages[page], doc.NewName(fit)};
        for (int i = 0; i < numbers; ++i)
            items.push_back(doc.NewInteger(i == 1 ? 792 : 0));
        return Array(items);
    }
};
