#pragma once
// Object tags and trap tags: the marked-content tags that label painted
// objects with their object ID ("VAXO_o17", "VAXO_obe17", "VAXO_obl17") and
// traps with the boundary they lie on ("VAXO_t3:7_12": side 1 = [3, 7],
// side 2 = [12]); trap marks, whose inline "P" entry holds the trap's
// properties; screening marks; and the queries and edits over one content
// element's marks.
//
// Nothing here throws on bad content: an unreadable object tag reads as ID
// 0, an unreadable trap tag as an empty boundary ID and an unreadable trap
// mark as the all-defaults record. Readers walk their text once and never
// read past its end; writers take any number of IDs or colour entries. The
// element edits build the new mark list apart and install it last, so an
// edit that fails (out of memory) leaves the element's list as it was.

#include <cstdint>
#include <string>

#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/mark/TPDF_TrapMark.h"

class CPDE_Element;
class CPDF_Mark;
class GLOB_Doc;
class GLOB_Object;

// The tag of an object: kind 1 a blend member other than the last, kind 2
// the last member of a blend, any other kind an ordinary object.
std::string TPDF_MakeObjectTag(int32_t objectID, int32_t kind);
// The same into out, whose storage is reused.
void TPDF_MakeObjectTag(int32_t objectID, int32_t kind, std::string& out);
// True for any name beginning with "VAXO_o", whatever follows.
bool TPDF_IsObjectTag(const std::string& tag);
// The object ID of an object tag (0 when the name is none); kind, when
// given, receives 0, 1 or 2 for a readable tag. Digits beyond the 32-bit
// range give 2147483647.
int32_t TPDF_ParseObjectTag(const std::string& tag, int32_t* kind = nullptr);
// "VAXO_t" followed by a digit, or by "_" and a digit.
bool TPDF_IsTrapTag(const std::string& tag);
std::string TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary);
void TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary, std::string& out);
// The boundary of a trap tag; empty when the name is no valid trap tag.
TPDF_BoundaryID TPDF_ParseTrapTag(const std::string& tag);
// The largest number after the "VAXO_t" prefix of a name of at least 7
// characters; 0 otherwise.
int32_t TPDF_GetTrapTagMaxID(const std::string& tag);
// The one ID when both sides together hold exactly one, else 0.
int32_t TPDF_GetSingleObjectID(const TPDF_BoundaryID& boundary);

// The compact text of a record's properties ("!!12 0.25 0.25 4 .+*+~/1~*0"),
// into out (its storage is reused). A line join other than miter with a
// miter limit outside [1, 100] writes the limit as 5.
void TPDF_WriteTrapProperties(const TPDF_TrapMark& mark, std::string& out);
// Reads a compact text into the record's properties and owner (the boundary
// is left alone); false, with the record's properties unspecified, when the
// text is no readable compact form. Colour entries are reused in place, so
// a record read into again allocates nothing for the same entry count.
// Values keep within +-2147483647, the range the writer keeps.
bool TPDF_ReadTrapProperties(const std::string& text, TPDF_TrapMark& mark);

// The trap record of a mark: its tag's boundary and the compact or array
// form of its "P" entry; the all-defaults record when the mark is no
// readable trap mark.
TPDF_TrapMark TPDF_ParseTrapMark(const CPDF_Mark& mark);
// A mark tagged with the record's trap tag whose inline dictionary, made in
// the document, holds the compact form under "P".
CPDF_Mark TPDF_BuildTrapMarkEntry(const TPDF_TrapMark& record, const GLOB_Doc& doc);
// The owner object ID a mark's "P" names (a compact string's number, or the
// array form's "O" entry); 0 when none.
int32_t TPDF_GetTrapMarkOwnerID(const CPDF_Mark& mark);

// Queries over an element's marks, outermost first.
int32_t TPDF_GetElementObjectID(const CPDE_Element& element, int32_t* kind = nullptr);
bool TPDF_HasObjectTag(const CPDE_Element& element);
bool TPDF_HasTrapTag(const CPDE_Element& element);
TPDF_BoundaryID TPDF_GetElementBoundaryID(const CPDE_Element& element);
// The first readable trap mark (a boundary or colour entries); all defaults
// when none.
TPDF_TrapMark TPDF_GetElementTrapMark(const CPDE_Element& element);
// The first non-zero owner ID of the marks; 0 when none.
int32_t TPDF_GetElementTrapOwnerID(const CPDE_Element& element);
// The largest ID in the marks' trap tags; 0 when none.
int32_t TPDF_GetElementMaxTrapTagID(const CPDE_Element& element);
// The boundary names exactly one object and the trap mark has kind 2.
bool TPDF_IsSingleObjectKind2Trap(const CPDE_Element& element);
// The object of a trap around one object (kind 1 or 2, kind to *kind);
// 0 otherwise, *kind untouched.
int32_t TPDF_GetSingleObjectTrapInfo(const CPDE_Element& element, int32_t* kind = nullptr);
// A screening mark ("VAXO_ElementScreened" or "VAXO_PageScreened") is on
// the element; *screenName receives the first one's screen name, or "".
bool TPDF_IsElementScreened(const CPDE_Element& element, std::string* screenName = nullptr);

// Edits of an element's marks.
// Labels the element with the object tag, in place of its first object tag
// (further object tags go) or innermost when it has none; false, element
// unchanged, when it carries a trap tag.
bool TPDF_SetElementObjectTag(const std::string& tag, CPDE_Element& element);
// Puts the record's trap mark (made in the default document) in place of the
// element's first trap tag, or innermost when it has none; every object tag
// and every further trap tag goes. Returns the new mark.
CPDF_Mark TPDF_MakeTrapMark(const TPDF_TrapMark& record, CPDE_Element& element);
// Removes every mark whose tag begins with "VAXO_t".
void TPDF_RemoveTrapTags(CPDE_Element& element);
void TPDF_RemoveObjectAndTrapTags(CPDE_Element& element);
// Replaces the element's "VAXO_ElementScreened" marks by one, innermost,
// with the properties inline.
void TPDF_SetElementScreened(CPDE_Element& element, const GLOB_Object& properties);
void TPDF_RemoveElementScreenedMarks(CPDE_Element& element);
