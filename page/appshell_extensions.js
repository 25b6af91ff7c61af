/*
 * Ostrel page bridge.
 *
 * The shell evaluates this script at global scope in every frame, before the
 * frame's own scripts. It defines the global `appshell` object: the page's
 * only way to reach native code (files, dialogs, menus, preview servers, ...).
 *
 * The declarations at the top of the function below are rewritten by the
 * shell into variables that hold its bindings. They stay private to this
 * function; the page sees only the grouped API built on them.
 *
 * Conventions of the API (see docs/page-api.md):
 *   - Every asynchronous function takes its callback last, Node style. The
 *     callback receives (err, result1, result2, ...), where err is one of the
 *     error constants (appshell.NO_ERROR on success).
 *   - The callback may be left out; the call is then still made and its answer
 *     is dropped. An asynchronous function always returns undefined.
 *   - Trailing optional arguments may be left out too; the callback is taken
 *     from the last argument when that is a function.
 *
 * Plain ES2017, no modules. Safe to evaluate in a global that already has an
 * `appshell` object: the object is kept and extended.
 */

var appshell;
if (appshell === null || (typeof appshell !== "object" && typeof appshell !== "function")) {
    appshell = {};
}

(function (appshell) {
"use strict";

native function GetElapsedMilliseconds();
native function GetCurrentLanguage();
native function GetApplicationSupportDirectory();
native function ReadDir();
native function CreateDir();
native function GetFileModificationTime();
native function ReadFile();
native function WriteFile();
native function RenameFile();
native function SetPosixPermissions();
native function DeleteFile();
native function DeleteDir();
native function CopyFile();
native function GetHomeDir();
native function ShowOpenDialog();
native function ShowSaveDialog();
native function ShowMessageDialog();
native function SetDocumentDirtyState();
native function ShowMainWindow();
native function OpenURLInDefaultBrowser();
native function ShowOSFolder();
native function SendKeyEvent();
native function CopyToClipboard();
native function AddFileToRecentlyUsedList();
native function GetSystemFontNames();
native function OpenLiveBrowser();
native function CloseLiveBrowser();
native function ShowDeveloperTools();
native function AddMenu();
native function AddMenuItem();
native function RemoveMenu();
native function RemoveMenuItem();
native function ClaimKey();
native function SetMenuItemState();
native function SetMenuItemDisplay();
native function GetMenuItemState();
native function SetMenuTitle();
native function GetMenuTitle();
native function AddContextMenu();
native function AddContextMenuItem();
native function SetContextMenuItemState();
native function SetCurrentContextMenu();
native function SetContextMenuItemDisplay();
native function GetContextMenuTitle();
native function GetContextMenuItemState();
native function RemoveContextMenuItem();
native function QuitApplication();
native function AbortQuit();
native function GetPendingFilesToOpen();
native function GetDroppedFiles();
native function SetDefaultRecentlyUsedMenuItemStrings();
native function StartWebServer();
native function StopWebServer();
native function GetNodeState();
native function UtGetOptIn();
native function UtSetOptIn();
native function UtLogEvent();
native function UtNewDataGroup();
native function UtAddToGroup();

    // ---------------------------------------------------------------------
    // Error values answered first by every asynchronous call.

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

    Object.keys(ERRORS).forEach(function (name) {
        appshell[name] = ERRORS[name];
    });

    // The name of an error value ("ERR_NOT_FOUND"), or "ERR_<value>" for a
    // value with no name (GetNodeState answers negative node states).
    appshell.errorName = function (code) {
        var names = Object.keys(ERRORS);
        for (var i = 0; i < names.length; i++) {
            if (ERRORS[names[i]] === code) {
                return names[i];
            }
        }
        return "ERR_" + String(code);
    };

    // ---------------------------------------------------------------------
    // Argument preparation. Each forwarded parameter has a converter that
    // turns the page's value into what the shell expects at that position.

    // Passed on unchanged: a wrong type is answered with ERR_INVALID_PARAMS.
    function asIs(value) {
        return value;
    }

    // An optional string; left out (undefined or null) it becomes "".
    function optionalString(value) {
        return value === undefined || value === null ? "" : value;
    }

    // A flag; any value is taken by its truth.
    function flag(value) {
        return Boolean(value);
    }

    // A file encoding, "utf8" unless given.
    function encoding(value) {
        return value === undefined || value === null ? "utf8" : value;
    }

    // A list of strings given as an array; left out it is the empty list.
    function stringList(value) {
        if (value === undefined || value === null) {
            return [];
        }
        return Array.isArray(value) ? value.slice() : [value];
    }

    // File types for the panels: an array of types, or one string of types
    // separated by single spaces. Left out it means "any type".
    function fileTypes(value) {
        if (value === undefined || value === null) {
            return "";
        }
        return Array.isArray(value) ? value.join(" ") : value;
    }

    // The listening-ports text of a preview server; a port number is accepted.
    function portsText(value) {
        return typeof value === "number" ? String(value) : value;
    }

    // A value that the shell expects at a position where the page passes
    // nothing (a reserved argument). It takes up no public parameter.
    function fixed(value) {
        return { fixed: value };
    }

    // Builds a public function that forwards to `binding`. `params` lists, in
    // the shell's order, one converter per public parameter (or a fixed()
    // value). `adapt`, when given, turns the page's callback into the one
    // handed to the shell, to reshape the results.
    function forward(binding, params, adapt) {
        return function () {
            var count = arguments.length;
            var callback = null;

            if (count > 0 && typeof arguments[count - 1] === "function") {
                callback = arguments[count - 1];
                count -= 1;
            }

            var args = [callback ? (adapt ? adapt(callback) : callback) : function () {}];
            var next = 0;
            for (var i = 0; i < params.length; i++) {
                var param = params[i];
                if (typeof param === "function") {
                    args.push(param(next < count ? arguments[next] : undefined));
                    next += 1;
                } else {
                    args.push(param.fixed);
                }
            }

            Reflect.apply(binding, undefined, args);
            return undefined;
        };
    }

    // Splits the text answered by GetDroppedFiles, ["a", "b"], into paths.
    // The shell does not escape the paths, so the text is split at the
    // separators rather than parsed as JSON.
    function parseDroppedFiles(text) {
        if (typeof text !== "string") {
            return [];
        }
        var trimmed = text.trim();
        if (trimmed.length < 4 || trimmed.charAt(0) !== "[" || trimmed.charAt(trimmed.length - 1) !== "]") {
            return [];
        }
        var inner = trimmed.slice(1, -1).trim();
        if (inner.length < 2 || inner.charAt(0) !== "\"" || inner.charAt(inner.length - 1) !== "\"") {
            return [];
        }
        return inner.slice(1, -1).split("\", \"");
    }

    function group(name) {
        var existing = appshell[name];
        if (existing === null || (typeof existing !== "object" && typeof existing !== "function")) {
            existing = {};
            appshell[name] = existing;
        }
        return existing;
    }

    function define(target, members) {
        Object.keys(members).forEach(function (key) {
            target[key] = members[key];
        });
        return target;
    }

    // ---------------------------------------------------------------------
    // appshell.app: the application, its window and the quit handshake.

    define(group("app"), {
        // Milliseconds since the process that runs this page started, as a
        // whole number.
        getElapsedMilliseconds: function () {
            return GetElapsedMilliseconds();
        },
        // The user's preferred language, e.g. "en-US".
        getCurrentLanguage: function () {
            return GetCurrentLanguage();
        },
        // The application's per-user support folder (ends with "/ZellOstrel";
        // not necessarily created yet).
        getApplicationSupportDirectory: function () {
            return GetApplicationSupportDirectory();
        },

        // Reveals the window of this page; windows start hidden.
        showMainWindow: forward(ShowMainWindow, []),
        // Marks this window's document as edited or not.
        setDocumentDirtyState: forward(SetDocumentDirtyState, [flag]),
        // Goes on with a quit: every window is then asked "file.close_window".
        quit: forward(QuitApplication, []),
        // Cancels a quit; every page then receives "app.abort_quit".
        abortQuit: forward(AbortQuit, []),
        // cb(err, path): the document the desktop asked to open before the
        // page was ready ("" when none). Later ones arrive as "file.open".
        getPendingFilesToOpen: forward(GetPendingFilesToOpen, []),
        // cb(err, paths, text): the files of the last drag into a window,
        // as an array and as the shell's text; the list is emptied.
        getDroppedFiles: forward(GetDroppedFiles, [], function (callback) {
            return function (err, text) {
                callback(err, parseDroppedFiles(text), text);
            };
        }),
        // Titles of the recent-documents menu's placeholder and clear items.
        setDefaultRecentlyUsedMenuItemStrings: forward(SetDefaultRecentlyUsedMenuItemStrings, [asIs, asIs]),
        // Sends a key press to this window, given as shortcut text such as
        // "Cmd-Shift-S" (the same syntax as menu shortcuts).
        sendKeyEvent: forward(SendKeyEvent, [asIs]),
        // Opens the developer tools of this page in an inspector window.
        showDeveloperTools: forward(ShowDeveloperTools, [])
    });

    // ---------------------------------------------------------------------
    // appshell.fs: the local file system. Paths are used exactly as given.

    define(group("fs"), {
        // cb(err, names): the entries of a folder, without "." and "..".
        readDir: forward(ReadDir, [asIs]),
        // cb(err): creates one folder (its parent must exist).
        createDir: forward(CreateDir, [asIs]),
        // cb(err, mtimeSeconds, isDirectory, size).
        getFileModificationTime: forward(GetFileModificationTime, [asIs]),
        // cb(err, stats): the same as an object, null on error:
        // { mtime: Date, mtimeSeconds, isDirectory, isFile, size }.
        stat: forward(GetFileModificationTime, [asIs], function (callback) {
            return function (err, mtimeSeconds, isDirectory, size) {
                if (err !== ERRORS.NO_ERROR) {
                    callback(err, null);
                    return;
                }
                callback(err, {
                    mtime: new Date(mtimeSeconds * 1000),
                    mtimeSeconds: mtimeSeconds,
                    isDirectory: Boolean(isDirectory),
                    isFile: !isDirectory,
                    size: size
                });
            };
        }),
        // cb(err, data): encoding "utf8" (default) or "binary".
        readFile: forward(ReadFile, [asIs, encoding]),
        // cb(err): replaces the file as a whole; encoding as for readFile.
        writeFile: forward(WriteFile, [asIs, asIs, encoding]),
        // cb(err): fails with ERR_FILE_EXISTS when newPath exists.
        renameFile: forward(RenameFile, [asIs, asIs]),
        // cb(err): mode is an integer such as 0o644.
        setPosixPermissions: forward(SetPosixPermissions, [asIs, asIs]),
        // cb(err): a folder is refused with ERR_NOT_FILE.
        deleteFile: forward(DeleteFile, [asIs]),
        // cb(err): removes a folder with all its contents (or a file).
        deleteDir: forward(DeleteDir, [asIs]),
        // cb(err): copies a file or folder, replacing the destination.
        copyFile: forward(CopyFile, [asIs, asIs]),
        // cb(err, path): the user's home folder.
        getHomeDir: forward(GetHomeDir, [])
    });

    // ---------------------------------------------------------------------
    // appshell.dialogs: modal panels and alerts.

    define(group("dialogs"), {
        // showOpenDialog(allowMultipleSelection, chooseDirectories, chooseFiles,
        //                title, initialPath, fileTypes, prompt, cb(err, paths))
        // fileTypes: an array such as ["png", "jpg"] or "png jpg"; "" = any.
        // paths is empty when cancelled.
        showOpenDialog: forward(ShowOpenDialog, [flag, flag, flag, optionalString,
            optionalString, fileTypes, fixed(""), optionalString]),
        // showSaveDialog(title, initialPath, fileTypes, proposedName, cb(err, path))
        // path is "" when cancelled.
        showSaveDialog: forward(ShowSaveDialog, [optionalString, optionalString,
            fileTypes, fixed(""), optionalString]),
        // showMessageDialog(title, message, buttons, cb(err, buttonTitle))
        // At most three buttons; buttonTitle is the one pressed, or "error".
        showMessageDialog: forward(ShowMessageDialog, [optionalString, optionalString, stringList])
    });

    // ---------------------------------------------------------------------
    // appshell.desktop: services of the desktop around the application.

    define(group("desktop"), {
        // cb(err): ERR_UNKNOWN when the URL cannot be opened.
        openURLInDefaultBrowser: forward(OpenURLInDefaultBrowser, [asIs]),
        // cb(err): shows a folder in the file manager (a file opens).
        showOSFolder: forward(ShowOSFolder, [asIs]),
        // cb(err): puts plain text on the clipboard.
        copyToClipboard: forward(CopyToClipboard, [asIs]),
        // cb(err): adds a document to the desktop's recent documents.
        addFileToRecentlyUsedList: forward(AddFileToRecentlyUsedList, [asIs]),
        // cb(err, families): the installed font families.
        getSystemFontNames: forward(GetSystemFontNames, [])
    });

    // ---------------------------------------------------------------------
    // appshell.liveBrowser: an external browser for live preview.

    define(group("liveBrowser"), {
        // open(url, browserName, remoteDebugging, experimentalFeatures, cb)
        // browserName: "chrome" (any case) selects Chrome; any other name
        // selects the fallback browser.
        // cb(err): ERR_NOT_FOUND when the browser is not installed.
        open: forward(OpenLiveBrowser, [asIs, asIs, flag, flag]),
        // close(browserName, cb): asks the browser to quit; cb(err) comes
        // when it has quit, or with ERR_UNKNOWN after a timeout.
        close: forward(CloseLiveBrowser, [asIs])
    });

    // ---------------------------------------------------------------------
    // appshell.menu: the application's menu bar.
    // position: "first", "before", "after", or "" (the end); relativeId names
    // the item that "before" and "after" refer to.

    define(group("menu"), {
        SEPARATOR: "---",
        // addMenu(title, id, position, relativeId, cb)
        addMenu: forward(AddMenu, [asIs, asIs, optionalString, optionalString]),
        // addMenuItem(parentId, title, id, shortcut, position, relativeId, cb)
        // title "---" adds a separator; shortcut such as "Cmd-Shift-S".
        addMenuItem: forward(AddMenuItem,
            [asIs, asIs, asIs, optionalString, optionalString, optionalString]),
        // removeMenu(id, cb), removeMenuItem(id, cb)
        removeMenu: forward(RemoveMenu, [asIs]),
        removeMenuItem: forward(RemoveMenuItem, [asIs]),
        // claimKey(id, shortcut, cb): gives the shortcut to this item only.
        claimKey: forward(ClaimKey, [asIs, optionalString]),
        // setMenuItemState(id, enabled, checked, cb)
        setMenuItemState: forward(SetMenuItemState, [asIs, flag, flag]),
        // setMenuItemDisplay(id, visible, cb)
        setMenuItemDisplay: forward(SetMenuItemDisplay, [asIs, flag]),
        // getMenuItemState(id, cb(err, enabled, checked, index))
        getMenuItemState: forward(GetMenuItemState, [asIs]),
        // setMenuTitle(id, title, cb), getMenuTitle(id, cb(err, title))
        setMenuTitle: forward(SetMenuTitle, [asIs, asIs]),
        getMenuTitle: forward(GetMenuTitle, [asIs])
    });

    // ---------------------------------------------------------------------
    // appshell.contextMenu: right-click menus defined by the page. A menu's
    // items are added with the menu's own id as their parent id.

    define(group("contextMenu"), {
        SEPARATOR: "---",
        // addMenu(menuId, cb)
        addMenu: forward(AddContextMenu, [asIs]),
        // addMenuItem(menuId, parentId, title, id, cb)
        addMenuItem: forward(AddContextMenuItem, [asIs, asIs, asIs, asIs]),
        // setMenuItemState(menuId, id, enabled, checked, cb)
        setMenuItemState: forward(SetContextMenuItemState, [asIs, asIs, flag, flag]),
        // setMenuItemDisplay(menuId, id, visible, cb)
        setMenuItemDisplay: forward(SetContextMenuItemDisplay, [asIs, asIs, flag]),
        // setCurrentMenu(menuId, cb): the menu shown on the next right-click.
        setCurrentMenu: forward(SetCurrentContextMenu, [asIs]),
        // getMenuTitle(menuId, id, cb(err, title))
        getMenuTitle: forward(GetContextMenuTitle, [asIs, asIs]),
        // getMenuItemState(menuId, id, cb(err, enabled, checked))
        getMenuItemState: forward(GetContextMenuItemState, [asIs, asIs]),
        // removeMenuItem(menuId, id, cb)
        removeMenuItem: forward(RemoveContextMenuItem, [asIs, asIs])
    });

    // ---------------------------------------------------------------------
    // appshell.server: local preview web servers.

    define(group("server"), {
        // start(documentRoot, ports, localOnly, previewId, cb)
        // ports: the listening-ports text, e.g. "8123" (a number is accepted).
        start: forward(StartWebServer, [asIs, portsText, flag, optionalString]),
        // stop(ports, cb)
        stop: forward(StopWebServer, [portsText])
    });

    // ---------------------------------------------------------------------
    // appshell.node: the node process that the shell keeps running.

    define(group("node"), {
        // States answered as err by getState while node has no port.
        NOT_STARTED: -1,
        STARTING: -2,
        STOPPED: -3,
        // cb(err, port): err is NO_ERROR with the port node serves on, or one
        // of the negative states above (port 0).
        getState: forward(GetNodeState, [])
    });

    // ---------------------------------------------------------------------
    // appshell.usage: usage logging. The strings go to the usage framework
    // unchanged and in order.

    define(group("usage"), {
        // cb(err, optedIn)
        getOptIn: forward(UtGetOptIn, []),
        // setOptIn(optedIn, cb)
        setOptIn: forward(UtSetOptIn, [flag]),
        // logEvent(category, subcategory, detail, cb)
        logEvent: forward(UtLogEvent, [asIs, asIs, asIs]),
        // newDataGroup(category, subcategory, detail, cb(err, groupId))
        newDataGroup: forward(UtNewDataGroup, [asIs, asIs, asIs]),
        // addToGroup(groupId, key, value, cb)
        addToGroup: forward(UtAddToGroup, [asIs, asIs, asIs])
    });
}(appshell));
