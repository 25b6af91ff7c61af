/*
 * The appshell API itself: the local functions, the shape of every group,
 * the error constants, and forwarded calls that need no answer.
 */
(function () {
    "use strict";

    var T = window.OstrelTest;

    // Every public group and function of appshell.
    var API = {
        app: ["getElapsedMilliseconds", "getCurrentLanguage", "getApplicationSupportDirectory",
            "showMainWindow", "setDocumentDirtyState", "quit", "abortQuit", "getPendingFilesToOpen",
            "getDroppedFiles", "setDefaultRecentlyUsedMenuItemStrings", "sendKeyEvent", "showDeveloperTools"],
        fs: ["readDir", "createDir", "getFileModificationTime", "stat", "readFile", "writeFile",
            "renameFile", "setPosixPermissions", "deleteFile", "deleteDir", "copyFile", "getHomeDir"],
        dialogs: ["showOpenDialog", "showSaveDialog", "showMessageDialog"],
        desktop: ["openURLInDefaultBrowser", "showOSFolder", "copyToClipboard",
            "addFileToRecentlyUsedList", "getSystemFontNames"],
        liveBrowser: ["open", "close"],
        menu: ["addMenu", "addMenuItem", "removeMenu", "removeMenuItem", "claimKey", "setMenuItemState",
            "setMenuItemDisplay", "getMenuItemState", "setMenuTitle", "getMenuTitle"],
        contextMenu: ["addMenu", "addMenuItem", "setMenuItemState", "setMenuItemDisplay", "setCurrentMenu",
            "getMenuTitle", "getMenuItemState", "removeMenuItem"],
        server: ["start", "stop"],
        node: ["getState"],
        usage: ["getOptIn", "setOptIn", "logEvent", "newDataGroup", "addToGroup"]
    };

    var ERRORS = {
        NO_ERROR: 0,
        ERR_UNKNOWN: 1,
        ERR_INVALID_PARAMS: 2,
        ERR_NOT_FOUND: 3,
        ERR_CANT_READ: 4,
        ERR_UNSUPPORTED_ENCODING: 5,
        ERR_CANT_WRITE: 6,
        ERR_OUT_OF_SPACE: 7,
        ERR_NOT_FILE: 8,
        ERR_ALREADY_EXISTS: 10,
        ERR_FILE_EXISTS: 13
    };

    // The names the shell binds inside the extension; none may leak out.
    var BINDINGS = ["GetElapsedMilliseconds", "GetCurrentLanguage", "GetApplicationSupportDirectory",
        "ReadDir", "ReadFile", "WriteFile", "ShowMainWindow", "QuitApplication", "AddMenu", "GetNodeState",
        "UtLogEvent"];

    T.suite("api");

    T.test("appshell is a global object", function () {
        T.assertType(window.appshell, "object", "window.appshell");
        T.assert(window.appshell !== null, "window.appshell is null");
        T.assert(typeof appshell !== "undefined" && appshell === window.appshell,
            "the global appshell is window.appshell");
    });

    T.test("the shell's bindings stay private", function () {
        BINDINGS.forEach(function (name) {
            T.assertEqual(typeof window[name], "undefined", "window." + name);
        });
    });

    T.test("GetElapsedMilliseconds returns non-decreasing whole numbers", function () {
        var values = [];
        for (var i = 0; i < 5; i++) {
            values.push(appshell.app.getElapsedMilliseconds());
        }
        return T.sleep(30).then(function () {
            values.push(appshell.app.getElapsedMilliseconds());
            values.forEach(function (value, k) {
                T.assertType(value, "number", "value " + k);
                T.assert(Number.isInteger(value), "value " + k + " is not whole: " + value);
                T.assert(value >= 0, "value " + k + " is negative: " + value);
                if (k > 0) {
                    T.assert(value >= values[k - 1], "values decrease: " + values.join(", "));
                }
            });
            T.assert(values[values.length - 1] > values[0],
                "no time passed over 30 ms: " + values.join(", "));
        });
    });

    T.test("GetCurrentLanguage returns a non-empty string", function () {
        var language = appshell.app.getCurrentLanguage();
        T.assertType(language, "string", "language");
        T.assert(language.length > 0, "the language is empty");
    });

    T.test("GetApplicationSupportDirectory ends with /ZellOstrel", function () {
        var folder = appshell.app.getApplicationSupportDirectory();
        T.assertType(folder, "string", "folder");
        T.assert(/\/ZellOstrel$/.test(folder), "got " + JSON.stringify(folder));
        T.assert(folder.charAt(0) === "/", "not an absolute path: " + JSON.stringify(folder));
    });

    Object.keys(API).forEach(function (group) {
        T.test("appshell." + group + " has all its functions", function () {
            T.assertType(appshell[group], "object", "appshell." + group);
            var missing = API[group].filter(function (name) {
                return typeof appshell[group][name] !== "function";
            });
            T.assert(missing.length === 0, "missing: " + missing.join(", "));
        });
    });

    T.test("error constants have their values", function () {
        Object.keys(ERRORS).forEach(function (name) {
            T.assertEqual(appshell[name], ERRORS[name], "appshell." + name);
        });
        T.assertEqual(appshell.errorName(3), "ERR_NOT_FOUND", "errorName(3)");
        T.assertEqual(appshell.errorName(0), "NO_ERROR", "errorName(0)");
    });

    T.test("node states and menu separator constants", function () {
        T.assertEqual(appshell.node.NOT_STARTED, -1, "NOT_STARTED");
        T.assertEqual(appshell.node.STARTING, -2, "STARTING");
        T.assertEqual(appshell.node.STOPPED, -3, "STOPPED");
        T.assertEqual(appshell.menu.SEPARATOR, "---", "menu.SEPARATOR");
        T.assertEqual(appshell.contextMenu.SEPARATOR, "---", "contextMenu.SEPARATOR");
    });

    T.test("a forwarded call without a callback throws nothing and returns undefined", function () {
        var results = [
            appshell.fs.getHomeDir(),
            appshell.node.getState(),
            appshell.usage.getOptIn(),
            appshell.fs.readFile("/nonexistent/ostrel-test", "utf8"),
            appshell.fs.getHomeDir(undefined)
        ];
        results.forEach(function (value, k) {
            T.assertEqual(value, undefined, "call " + k);
        });
    });

    T.test("a forwarded call with a callback returns undefined", function () {
        T.assertEqual(appshell.fs.getHomeDir(function () {}), undefined);
        T.assertEqual(appshell.desktop.getSystemFontNames(function () {}), undefined);
    });

    T.test("the page's command entry point is the page's own", function () {
        T.assertType(window.ostrel, "object", "window.ostrel");
        T.assertType(window.ostrel.shellAPI.executeCommand, "function", "executeCommand");
        T.assertEqual(window.ostrel.shellAPI.executeCommand("test.unknown", {}), false, "unknown command");
    });
}());
