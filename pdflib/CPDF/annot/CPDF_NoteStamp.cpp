#include "CPDF/annot/CPDF_NoteStamp.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/document/CPDF_PageAnnotations.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "CPDF/annot/CPDF_StampAnnot.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_DateTime.h"

const GRPH_Rect CPDF_NoteIconBox(0, 0, 20, 20);
const std::string CPDF_NoteStampPopupSuffix = CPDF_PdfKeyPopup;

const std::string CPDF_NoteIconInfo =
    "0 0 0 0 k\n0 0 20.5 20 re\nf\n"
    "1 0 0 1 -282.0000 -402.000 cm\n"
    "0.25 0.125 0 0 k\n0 0 0 1 K\n"
    "0 i 1 w 4 M 0 j 0 J []0 d\n"
    "283.30322 411.72803 m\n"
    "283.30322 416.91455 287.50781 421.11914 292.69434 421.11914 c\n"
    "297.88086 421.11914 302.08545 416.91455 302.08545 411.72803 c\n"
    "302.08545 406.5415 297.88086 402.33691 292.69434 402.33691 c\n"
    "287.50781 402.33691 283.30322 406.5415 283.30322 411.72803 c\n"
    "h\nB\n"
    "0 0 0 1 k\n"
    "291.5 404.5 m\n294.5 404.5 l\n294.5 405.3 l\n293.6 405.3 l\n293.6 411.8 l\n290.9 411.8 l\n"
    "290.9 411 l\n291.8 411 l\n291.8 405.3 l\n291.5 405.3 l\nh\nf\n"
    "292.69 414.2 m\n292.69 415.04 293.37 415.72 294.21 415.72 c\n"
    "293.37 415.72 292.69 416.4 292.69 417.24 c\n292.69 416.4 292.01 415.72 291.17 415.72 c\n"
    "292.01 415.72 292.69 415.04 292.69 414.2 c\nh\nf\nS\n";

const std::string CPDF_NoteIconWarning =
    "0 0 0 0 k\n0 0 20.5 20 re\nf\n"
    "1 0 0 1 -282.0000 -402.000 cm\n"
    "0 0 1 0 k\n0 0 0 1 K\n"
    "0 i 1 w 4 M 1 j 0 J []0 d\n"
    "292.2583 421.0586 m\n283.6621 402.6689 l\n301.6162 402.6689 l\n292.2583 421.0586 l\n"
    "h\nB\n"
    "0 0 0 1 k\n"
    "291.2 416.5 m\n293.3 416.5 l\n292.7 408.2 l\n291.8 408.2 l\nh\nf\n"
    "292.25 404.3 m\n292.25 405.05 292.86 405.66 293.61 405.66 c\n"
    "292.86 405.66 292.25 406.27 292.25 407.02 c\n292.25 406.27 291.64 405.66 290.89 405.66 c\n"
    "291.64 405.66 292.25 405.05 292.25 404.3 c\nh\nf\nS\n";

const std::string CPDF_NoteIconStop =
    "0 0 0 0 k\n0 0 20.5 20 re\nf\n"
    "1 0 0 1 -282.0000 -402.000 cm\n"
    "0 0.75 0.75 0 k\n0 0 0 1 K\n"
    "0 i 1 w 4 M 0 j 0 J []0 d\n"
    "288.9873 402.89795 m\n283.74512 408.14014 l\n283.74512 415.5542 l\n288.9873 420.79639 l\n"
    "296.40137 420.79639 l\n301.64355 415.5542 l\n301.64355 408.14014 l\n296.40137 402.89795 l\n"
    "288.9873 402.89795 l\nh\nB\n"
    "0 0 0 1 k\n"
    "289.2 406.5 m\n290.4 406.5 l\n292.7 410.2 l\n295 406.5 l\n296.2 406.5 l\n293.3 411.1 l\n"
    "296.2 415.7 l\n295 415.7 l\n292.7 412 l\n290.4 415.7 l\n289.2 415.7 l\n292.1 411.1 l\nh\nf\nh\nf\nS\n";

namespace {

// Number of colour components a note stamp's colour takes (RGB).
constexpr int kStampColorComponents = 3;

}  // namespace

void CPDF_AddNoteStamp(const CPDF_Page& page, const std::string& contents, bool open, const std::string& name,
                       const std::string& title, const std::string& appearance, int32_t flags, const double* color,
                       const GRPH_Rect& rect, const GRPH_Rect& appearanceBox, double popupScale)
{
    CPDF_RemoveNoteStamps(name, page);

    GRPH_Rect visible = page.GetMediaBox();
    visible.Intersect(page.GetCropBox());
    GLOB_Doc doc = page.GetDict().GetDoc();

    const double lift = visible.y1 - (rect.y1 - rect.y0);
    const GRPH_Rect placed(rect.x0 + visible.x0, rect.y0 + lift, rect.x1 + visible.x0, rect.y1 + lift);
    CPDF_StampAnnot stamp(doc, placed, "Stamp");
    stamp.SetFlags(flags);
    stamp.SetContents(contents);
    stamp.SetName(name);
    stamp.SetTitle(title);
    stamp.SetColor(color ? CPDF_Color(color, kStampColorComponents) : CPDF_Color());

    const GLOB_StreamData data(appearance.c_str(), GLOB_SourceModeCopy, GLOB_StreamMemoryLimit);
    const GLOB_Object form = doc.NewStream(data, doc.NewDict(0, false));
    stamp.SetAppearance(CPDF_PdfKeyN, CPDF_FormXObject(form, appearanceBox, GRPH_Matrix()));
    stamp.SetAppearanceState(CPDF_PdfKeyN);
    stamp.SetModDate(GNRC_DateTime().Format(GNRC_DateTime::kLocal));

    const double s = popupScale;
    const double bw = visible.x1 - visible.x0;
    const double bh = visible.y1 - visible.y0;
    const double px0 = s * visible.x0;
    const double py0 = s * (visible.y1 - bh * s);
    CPDF_PopupAnnot popup(doc, GRPH_Rect(px0, py0, px0 + bw * s, py0 + bh * s), "Popup");
    popup.SetName(name + CPDF_NoteStampPopupSuffix);
    popup.SetOpen(open);
    popup.SetParent(stamp);
    stamp.SetPopup(popup);

    CPDF_AddAnnotation(page.GetDict(), stamp);
    CPDF_AddAnnotation(page.GetDict(), popup);
}

void CPDF_RemoveNoteStamps(const std::string& name, const CPDF_Page& page)
{
    CPDF_RemoveAnnotationByName(page.GetDict(), name);
    CPDF_RemoveAnnotationByName(page.GetDict(), name + CPDF_NoteStampPopupSuffix);
}

void CPDF_SetNoteStampDate(const std::string& name, const CPDF_Page& page, const std::string& date)
{
    GLOB_Object found;
    if (CPDF_FindAnnotationByName(page.GetDict(), name, found))
        CPDF_AnnotBase(found).SetModDate(date);
}
