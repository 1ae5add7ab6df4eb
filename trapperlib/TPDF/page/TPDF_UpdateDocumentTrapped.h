#pragma once
// Sets the document information's "Trapped" from the trap state of its
// pages: "True" when every page group is trapped (a document without pages
// included), "False" when none is, "Unknown" otherwise. Pages are grouped as
// the separation layer groups them; of a composite page the page itself
// counts, while a set of plate pages is never counted as trapped. own
// selects the own trap state ("HasTraps"); otherwise a page counts as
// trapped when the other trapper saved its contents ("SaveContents").

class CPDF_Doc;

void TPDF_UpdateDocumentTrapped(const CPDF_Doc& doc, bool own);
