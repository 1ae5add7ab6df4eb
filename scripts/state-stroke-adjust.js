// mutool run state-stroke-adjust.js IN.pdf OUT.pdf
//
// Writes a copy of IN.pdf whose every page states stroke adjustment off
// ("/SA false", PDF's initial value said aloud) before it paints. A page
// that says nothing is drawn by Ghostscript with stroke adjustment on, which
// widens a stroke at some positions by a pixel beyond its outline while a
// fill of the same outline (a trap) is not widened; the trap-quality check
// takes such copies with VX_CORPUS_SA=false, so that both are drawn at their
// outlines.
// A key the dictionary lacks reads as undefined or as a null object.
function missing(value) {
    return value === undefined || value === null || value.isNull();
}

var doc = new PDFDocument(scriptArgs[0]);
var state = doc.addObject(doc.newDictionary());
state.put("Type", doc.newName("ExtGState"));
state.put("SA", false);
for (var i = 0; i < doc.countPages(); ++i) {
    var page = doc.findPage(i);
    // Resources may be inherited from the page tree.
    var resources = page.get("Resources"), node = page;
    while (missing(resources) && !missing(node.get("Parent"))) {
        node = node.get("Parent");
        resources = node.get("Resources");
    }
    if (missing(resources)) {
        page.put("Resources", doc.newDictionary());
        resources = page.get("Resources");
    }
    if (missing(resources.get("ExtGState")))
        resources.put("ExtGState", doc.newDictionary());
    resources.get("ExtGState").put("VXsa", state);
    var contents = page.get("Contents"), list = doc.newArray();
    list.push(doc.addStream("/VXsa gs\n", doc.newDictionary()));
    if (missing(contents)) {
        // A page without contents paints nothing after the state.
    } else if (contents.isArray()) {
        for (var j = 0; j < contents.length; ++j)
            list.push(contents.get(j));
    } else {
        list.push(contents);
    }
    page.put("Contents", list);
}
doc.save(scriptArgs[1], "garbage");
