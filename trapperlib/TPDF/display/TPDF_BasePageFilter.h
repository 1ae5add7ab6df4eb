#pragma once
// TPDF_BasePageFilter: rewrites a page's content into the base page the
// trap viewer draws from. It can hide traps (every path, image and shading
// inside a trap's marked content is dropped) and hide inks: every colour is
// stripped of a list of colorants. An object that paints nothing else and
// overprints disappears; one that knocks out stays, white or with the inks
// that remain. Images and shadings that lose all their colorants become
// white DeviceGray substitutes (or vanish when they overprint); those that
// keep some get a DeviceN space in which the removed colorants are "None".
//
// Fill and stroke are stripped each on their own; an element that both
// fills and strokes is dropped only when both sides go, and otherwise loses
// the painting of a side that went. Form XObjects and paths that neither fill
// nor stroke are dropped. New objects are made in the target page's
// document; the source content is never changed.
//
// A colour space that cannot be expressed as colorant tints throws the
// colour service's coded exception when the filter has colorants.

#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_GraphicsState;

class TPDF_BasePageFilter : public CPDE_ElementProcessorBase {
public:
    // The outcome of stripping one side of an element's paint.
    struct StripResult {
        bool changed = false;
        bool drop = false;
    };

    TPDF_BasePageFilter(const std::vector<std::string>& colorants, bool trapsHidden, const CPDF_Page& targetPage);
    TPDF_BasePageFilter(const TPDF_BasePageFilter& other);
    ~TPDF_BasePageFilter() override;

    void ProcessFormXObject(CPDE_Element& element) override;
    void ProcessImageXObject(CPDE_Element& element) override;
    void ProcessInlineImage(CPDE_Element& element) override;
    void ProcessPath(CPDE_Element& element) override;
    void ProcessShading(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

    // Strips the fill (or stroke) side of the state; a changed colour and
    // space are written into that side only.
    StripResult StripColor(CPDF_GraphicsState& state, bool fill) const;
    // Strips an image's or shading's colour space: changed tells whether any
    // colorant was removed (or was "None"), allRemoved whether none remains;
    // otherwise replacement is the space with the removed ones as "None".
    bool StripImageColorSpace(const CPDF_ColorSpace& space, bool& allRemoved, CPDF_ColorSpace& replacement) const;
    // A DeviceN space over the names with a DeviceCMYK alternate, made in
    // the target document; replaced gives the full-tint colours of a DeviceN
    // space's colorants, else the first four names are the process colorants.
    CPDF_ColorSpace MakeDeviceNReplacement(const std::vector<std::string>& names,
                                           const CPDF_ColorSpace& replaced) const;

private:
    struct Replacement {
        std::vector<std::string> names;
        CPDF_ColorSpace replaced;
        CPDF_ColorSpace space;
    };

    bool IsListed(const std::string& name) const;
    void ProcessImage(CPDE_Element& element, bool inlineImage);
    // Strips the sides a path or text string paints. Returns false to drop
    // the element; keepFill and keepStroke tell which sides remain.
    bool StripSides(CPDF_GraphicsState& state, bool fills, bool strokes, bool& changed, bool& keepFill,
                    bool& keepStroke) const;

    GLOB_Doc m_Doc;
    CPDF_Page m_Page;
    std::vector<std::string> m_Colorants;
    bool m_HasColorants = false;
    bool m_TrapsHidden = false;
    // DeviceN replacements made so far, shared by the filter's copies.
    std::shared_ptr<std::vector<Replacement>> m_Replacements;
};
