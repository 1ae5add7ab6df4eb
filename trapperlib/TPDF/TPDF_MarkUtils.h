#pragma once
// Object tags and trap tags: the marked-content tags that label painted
// objects with their object ID ("VAXO_o17", "VAXO_obe17", "VAXO_obl17") and
// traps with the boundary they lie on ("VAXO_t3:7_12": side 1 = [3, 7],
// side 2 = [12]), and the queries over one content element's marks.
//
// Nothing here throws on bad content: an unreadable object tag reads as ID
// 0 and an unreadable trap tag as an empty boundary ID.

#include <cstdint>
#include <string>

#include "TPDF/TPDF_BoundaryID.h"

class CPDE_Element;

// The tag of an object: kind 1 a blend member other than the last, kind 2
// the last member of a blend, any other kind an ordinary object.
std::string TPDF_MakeObjectTag(int32_t objectID, int32_t kind);
// True for any name beginning with "VAXO_o", whatever follows.
bool TPDF_IsObjectTag(const std::string& tag);
// The object ID of an object tag (0 when the name is none); kind, when
// given, receives 0, 1 or 2 for a readable tag.
int32_t TPDF_ParseObjectTag(const std::string& tag, int32_t* kind = nullptr);
// "VAXO_t" followed by a digit, or by "_" and a digit.
bool TPDF_IsTrapTag(const std::string& tag);
std::string TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary);
// The boundary of a trap tag; empty when the name is no valid trap tag.
TPDF_BoundaryID TPDF_ParseTrapTag(const std::string& tag);
// The largest number after the "VAXO_t" prefix of a name of at least 7
// characters; 0 otherwise.
int32_t TPDF_GetTrapTagMaxID(const std::string& tag);
// The one ID when both sides together hold exactly one, else 0.
int32_t TPDF_GetSingleObjectID(const TPDF_BoundaryID& boundary);

// Queries over an element's marks, outermost first.
int32_t TPDF_GetElementObjectID(const CPDE_Element& element, int32_t* kind = nullptr);
bool TPDF_HasObjectTag(const CPDE_Element& element);
bool TPDF_HasTrapTag(const CPDE_Element& element);
TPDF_BoundaryID TPDF_GetElementBoundaryID(const CPDE_Element& element);
