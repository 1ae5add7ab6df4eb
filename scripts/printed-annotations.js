// mutool run printed-annotations.js IN.pdf OUT.pdf
//
// Writes a copy of IN.pdf whose pages keep only the annotations a printer
// draws: those with the Print flag set and the Hidden flag clear. MuPDF
// draws every annotation that is not hidden, as a viewer shows it, and
// Ghostscript's plates only the printed ones; the trap-quality check draws
// such copies with MuPDF, so that both renderers draw what a press prints
// (a trapped page's stamp, shown on screen only, is left out).
function missing(value) {
    return value === undefined || value === null || value.isNull();
}

var doc = new PDFDocument(scriptArgs[0]);
for (var i = 0; i < doc.countPages(); ++i) {
    var page = doc.findPage(i);
    var annots = page.get("Annots");
    if (missing(annots) || !annots.isArray())
        continue;
    var kept = doc.newArray();
    for (var j = 0; j < annots.length; ++j) {
        var annot = annots.get(j), flags = missing(annot) ? undefined : annot.get("F");
        var f = missing(flags) || !flags.isNumber() ? 0 : flags.valueOf();
        if ((f & 4) != 0 && (f & 2) == 0)
            kept.push(annots.get(j));
    }
    if (kept.length > 0)
        page.put("Annots", kept);
    else
        page.delete("Annots");
}
doc.save(scriptArgs[1], "garbage");
