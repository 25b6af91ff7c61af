// Evaluated in the web process module's own script world of a page's main
// frame. The value is a function that writes an error page into every frame
// element, at any depth the page may reach, whose document failed to load
// `failedUrl`.
(function (failedUrl, html) {
    function visit(doc) {
        var frames = doc.querySelectorAll("iframe, frame");
        for (var i = 0; i < frames.length; i++) {
            var element = frames[i];
            var inner = null;
            try {
                inner = element.contentDocument;
            } catch (e) {
                inner = null;
            }
            if (!inner) continue;
            if (element.src === failedUrl) {
                inner.open();
                inner.write(html);
                inner.close();
            } else {
                visit(inner);
            }
        }
    }
    visit(document);
})
