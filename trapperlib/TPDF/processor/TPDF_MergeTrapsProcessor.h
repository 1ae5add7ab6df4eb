#pragma once
// TPDF_MergeTrapsProcessor: writes newly generated traps into a page's
// content, each right behind the last element of the object it belongs to
// (its owner ID). New traps arrive through the chain; the old content is
// read through a parser of its own, in which a copy of a delete processor
// removes old traps on the way. A text object is cut in two around a trap
// whose owner is one of its strings. A trap without an owner, or whose owner
// has already gone out, goes out at once; one whose owner names no object
// goes out right before the text object it cannot enter.
//
// An arriving element that carries an object ID replaces that object of the
// page: the page elements painted before the original go out first, the
// replacement takes the original's place, and every replaced original is
// dropped.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"

class TPDF_MergeTrapsProcessor : public CPDE_ElementProcessorBase {
public:
    TPDF_MergeTrapsProcessor(const CPDF_Page& page, const TPDF_DeleteTrapsProcessor& deleter);
    // The page's objects of the two lists also get (or lose) overprint on
    // the way (TPDF_OverprintApplier).
    TPDF_MergeTrapsProcessor(const CPDF_Page& page, const TPDF_DeleteTrapsProcessor& deleter,
                             const TPDF_ObjectIDList& overprintOn, const TPDF_ObjectIDList& overprintOff);
    // Copies all but the parser, which the copy makes for itself.
    TPDF_MergeTrapsProcessor(const TPDF_MergeTrapsProcessor& other);
    ~TPDF_MergeTrapsProcessor() override;

    void ProcessElement(CPDE_Element& element) override;
    // Passes on the rest of the page content.
    void EndOfContent() override;
    CPDE_ElementProcessorBase* Clone() const override;

private:
    void OpenPageContent();
    // The pending element (the rest of a held text object), else the next
    // page element; false at the end.
    bool TakeNext(CPDE_Element& element);
    // Page elements go out until the owner has (trap mode), or until the
    // next would be the replaced object or one after it (replacement mode).
    void EmitUpTo(int32_t id, bool replacement);
    // The held text object's strings go out up to the limit, as one part;
    // true when strings past it stay held. A text object is split once into
    // its strings, however many traps go between them.
    bool EmitHeldTextUpTo(int32_t id);
    bool IsReplaced(int32_t id) const { return id != 0 && m_Replaced.count(id) != 0; }

    CPDF_Page m_Page;
    std::unique_ptr<CPDE_ElementParser> m_Parser;
    TPDF_DeleteTrapsProcessor m_Deleter;
    TPDF_ObjectIDList m_OverprintOn;
    TPDF_ObjectIDList m_OverprintOff;
    int32_t m_LastEmitted = 0;
    CPDE_Element m_Pending;
    // A text object whose strings go out part by part: the object, its
    // strings and the first not yet out.
    CPDE_Element m_Held;
    std::vector<CPDE_Element> m_HeldStrings;
    size_t m_HeldAt = 0;
    std::set<int32_t> m_Replaced;
};
