// Served from the resource archive at archive://scripts/archive_info.js.
// Tells the page that scripts from the archive load, and from where.
(function () {
    "use strict";
    var root = window.ostrel = window.ostrel || {};
    root.archive = {
        loaded: true,
        source: "archive://scripts/archive_info.js"
    };
}());
