// mutool run hairlines.js IN.pdf PAGE DPI OUT.png
//
// Draws, dark on white, the strokes of page PAGE that the trap engine leaves
// out as too thin to trap: a stroke narrower than the engine's precision
// (0.03 pt) in its narrowest direction and than 1.3 times that in its widest
// is no region of the page's map, so no trap lies along it. Each is drawn
// 1.5 pixels wide whatever its width, undashed, within the clips that hold
// it; nothing else of the page is drawn. The trap-quality check counts the
// gaps such a stroke opens apart (scripts/corpus-check.sh).
var precision = 0.03;
var doc = new Document(scriptArgs[0]);
var page = doc.loadPage(parseInt(scriptArgs[1]) - 1);
var zoom = parseFloat(scriptArgs[2]) / 72;
var matrix = Scale(zoom, zoom);
var box = page.bound();
var pixmap = new Pixmap(DeviceGray, [0, 0, Math.ceil((box[2] - box[0]) * zoom), Math.ceil((box[3] - box[1]) * zoom)], false);
pixmap.clear(255);
var draw = new DrawDevice(Identity, pixmap);
// Strokes that build a soft mask are not drawn on the page.
var masks = 0;

// The least and the greatest scale of the matrix's linear part (its
// singular values).
function scales(m) {
    var a = m[0], b = m[1], c = m[2], d = m[3];
    var s = a * a + b * b + c * c + d * d, det = Math.abs(a * d - b * c);
    var r = Math.sqrt(Math.max(0, s * s - 4 * det * det));
    return [Math.sqrt(Math.max(0, (s - r) / 2)), Math.sqrt((s + r) / 2)];
}

var device = {
    strokePath: function (path, stroke, ctm, colorspace, color, alpha) {
        var k = scales(ctm);
        if (masks > 0 || !(k[1] > 0))
            return;
        // The widths in points: the device's pixels are zoom to a point.
        var narrow = stroke.lineWidth * k[0] / zoom, wide = stroke.lineWidth * k[1] / zoom;
        if (!(narrow < precision && wide < 1.3 * precision))
            return;
        stroke.lineWidth = 1.5 / k[1];
        stroke.dashes = [];
        draw.strokePath(path, stroke, ctm, DeviceGray, [0], 1);
    },
    clipPath: function (path, evenOdd, ctm) { draw.clipPath(path, evenOdd, ctm); },
    clipStrokePath: function (path, stroke, ctm) { draw.clipStrokePath(path, stroke, ctm); },
    clipText: function (text, ctm) { draw.clipText(text, ctm); },
    clipStrokeText: function (text, stroke, ctm) { draw.clipStrokeText(text, stroke, ctm); },
    clipImageMask: function (image, ctm) { draw.clipImageMask(image, ctm); },
    popClip: function () { draw.popClip(); },
    beginMask: function () { ++masks; },
    endMask: function () { --masks; },
};
page.run(device, matrix);
draw.close();
pixmap.saveAsPNG(scriptArgs[3]);
