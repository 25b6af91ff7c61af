/*
 * The file system through the real bridge: writing and reading back in both
 * encodings, listing, renaming, copying, deleting, and the error values.
 * Works in a fresh folder under the home folder and removes it at the end.
 */
(function () {
    "use strict";

    var T = window.OstrelTest;
    var fs = window.appshell && appshell.fs;
    var base = null;

    function path(name) { return base + "/" + name; }

    // Calls an appshell.fs function; resolves with [err, results...].
    function call(name) {
        var args = Array.prototype.slice.call(arguments, 1);
        return T.call.apply(null, [fs[name]].concat(args));
    }

    function expectError(result, code, what) {
        T.assertEqual(result[0], code, what + " error (" + appshell.errorName(result[0]) + ")");
        return result;
    }

    // Writes the text to the named file and reads it back in the same
    // encoding: both without error, the same text.
    function readsBack(name, text, encoding) {
        return call("writeFile", path(name), text, encoding).then(function (r) {
            expectError(r, appshell.NO_ERROR, "writeFile " + name);
            return call("readFile", path(name), encoding);
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "readFile " + name);
            if (text.length <= 1024) {
                T.assertEqual(r[1], text, name + " contents");
            } else {
                T.assert(r[1] === text, name + " contents (" + r[1].length + " of " + text.length + " characters)");
            }
        });
    }

    T.suite("fs");

    T.test("a fresh folder under home", function () {
        return call("getHomeDir").then(function (r) {
            expectError(r, appshell.NO_ERROR, "getHomeDir");
            T.assert(/^\//.test(r[1]), "home is absolute: " + r[1]);
            base = r[1] + "/ostrel-fs-test-" + Date.now();
            return call("createDir", base);
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "createDir");
            return call("createDir", base);
        }).then(function (r) {
            expectError(r, appshell.ERR_ALREADY_EXISTS, "createDir of an existing folder");
            return call("createDir", path("missing/child"));
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "createDir under a missing parent");
        });
    });

    T.test("utf8 text with U+0000 and an emoji reads back whole, small and megabytes", function () {
        var text = "a\u0000b \ud83d\ude00 \u00e9\u4e2d\n";
        var large = new Array(200000 + 1).join(text);  // 3 MB of UTF-8
        return readsBack("text.txt", text, "utf8").then(function () {
            return readsBack("large.txt", large, "utf8");
        }).then(function () {
            return call("deleteFile", path("large.txt"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "deleteFile large.txt");
        });
    });

    T.test("binary is one character per byte", function () {
        var bytes = "\u0000\u00ff\u0041";
        return call("writeFile", path("bytes.bin"), bytes, "binary").then(function (r) {
            expectError(r, appshell.NO_ERROR, "writeFile binary");
            return call("readFile", path("bytes.bin"), "binary");
        }).then(function (r) {
            T.assertEqual(r[1], bytes, "binary contents");
            return call("getFileModificationTime", path("bytes.bin"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "getFileModificationTime");
            T.assertEqual(r[2], false, "is a directory");
            T.assertEqual(r[3], 3, "size");
            T.assert(Math.abs(r[1] - Date.now() / 1000) < 600, "modification time near now: " + r[1]);
            return call("readFile", path("bytes.bin"), "utf8");
        }).then(function (r) {
            expectError(r, appshell.ERR_UNSUPPORTED_ENCODING, "reading FF as utf8");
            T.assertEqual(r[1], "", "contents after an error");
        });
    });

    T.test("binary round trip of every byte value, small and large", function () {
        var every = "";
        for (var b = 0; b < 256; b++) every += String.fromCharCode(b);
        // 1,280,000 characters: an answer this large crosses in a memory file.
        var large = new Array(5000 + 1).join(every);
        return readsBack("every.bin", every, "binary").then(function () {
            return readsBack("large.bin", large, "binary");
        }).then(function () {
            return call("readFile", path("missing.bin"), "binary");
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "readFile binary of a missing file");
            T.assertEqual(r[1], "", "no contents");
            // The folder's listing further on counts on its own files alone.
            return call("deleteFile", path("every.bin"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "deleteFile every.bin");
            return call("deleteFile", path("large.bin"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "deleteFile large.bin");
        });
    });

    T.test("binary writes keep the low byte of each code unit", function () {
        return call("writeFile", path("low.bin"), "\u0141", "binary").then(function () {
            return call("readFile", path("low.bin"), "binary");
        }).then(function (r) {
            T.assertEqual(r[1], "A", "U+0141 is written as 41");
        });
    });

    T.test("encodings are compared exactly, before the file is opened", function () {
        return call("readFile", path("nowhere.txt"), "UTF8").then(function (r) {
            expectError(r, appshell.ERR_UNSUPPORTED_ENCODING, "readFile UTF8");
            return call("writeFile", path("never.txt"), "x", "utf-8");
        }).then(function (r) {
            expectError(r, appshell.ERR_UNSUPPORTED_ENCODING, "writeFile utf-8");
            return call("readFile", path("never.txt"), "utf8");
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "nothing was written");
        });
    });

    T.test("listing names every entry once", function () {
        return call("readDir", base).then(function (r) {
            expectError(r, appshell.NO_ERROR, "readDir");
            T.assertDeepEqual(r[1].slice().sort(), ["bytes.bin", "low.bin", "text.txt"], "names");
            return call("readDir", "");
        }).then(function (r) {
            expectError(r, appshell.ERR_INVALID_PARAMS, "readDir of an empty path");
            T.assertDeepEqual(r[1], [], "names after an error");
        });
    });

    T.test("rename refuses an existing destination", function () {
        return call("renameFile", path("low.bin"), path("bytes.bin")).then(function (r) {
            expectError(r, appshell.ERR_FILE_EXISTS, "rename onto a file");
            return call("renameFile", path("low.bin"), path("moved.bin"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "rename");
            return call("readFile", path("low.bin"), "binary");
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "the old name");
        });
    });

    T.test("copy makes and replaces files", function () {
        return call("copyFile", path("text.txt"), path("copy.txt")).then(function (r) {
            expectError(r, appshell.NO_ERROR, "copyFile");
            return call("copyFile", path("bytes.bin"), path("copy.txt"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "copy onto a file");
            return call("readFile", path("copy.txt"), "binary");
        }).then(function (r) {
            T.assertEqual(r[1], "\u0000\u00ff\u0041", "the replaced contents");
        });
    });

    T.test("delete refuses folders, deleteDir removes anything", function () {
        return call("createDir", path("folder")).then(function () {
            return call("deleteFile", path("folder"));
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FILE, "deleteFile of a folder");
            return call("deleteDir", path("copy.txt"));
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "deleteDir of a file");
            return call("deleteFile", path("copy.txt"));
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "deleteFile of a missing file");
        });
    });

    T.test("wrong argument types are refused", function () {
        return call("readFile", 5, "utf8").then(function (r) {
            expectError(r, appshell.ERR_INVALID_PARAMS, "a number as path");
            return call("setPosixPermissions", path("text.txt"), 420);
        }).then(function (r) {
            expectError(r, appshell.NO_ERROR, "setPosixPermissions 0644");
        });
    });

    T.test("the folder goes with everything in it", function () {
        return call("deleteDir", base).then(function (r) {
            expectError(r, appshell.NO_ERROR, "deleteDir");
            return call("readDir", base);
        }).then(function (r) {
            expectError(r, appshell.ERR_NOT_FOUND, "readDir after deleteDir");
        });
    });
}());
