#pragma once
// Whether a page's content begins with a labelled object: the first element
// that decides (marked-content points and kept operators are passed over,
// and a text object is decided by its first text string) carries an object
// tag or a trap tag. Content without such an element gives false.

class CPDF_Page;

bool TPDF_ContentHasMarks(const CPDF_Page& page);
