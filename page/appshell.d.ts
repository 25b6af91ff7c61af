/*
 * Type declarations of the Ostrel page API (docs/page-api.md).
 *
 * `appshell` is the global object that the shell's bridge script
 * (appshell_extensions.js) defines in the application's own documents;
 * `window.ostrel.shellAPI.executeCommand` (or `window.pendulo`'s) is the
 * entry point that the page defines and the shell calls with page commands.
 *
 * Reference it from a page's TypeScript with
 *     /// <reference path="appshell.d.ts" />
 *
 * Every function carries an `@native` tag naming the shell function it calls;
 * tests/page/check-declarations.js holds these declarations, the bridge
 * script and the dispatcher's table together.
 *
 * Asynchronous functions take their callback last, call it once as
 * callback(err, results...), and return undefined; the callback may be left
 * out. `err` is one of the error constants. Every asynchronous function may
 * answer ERR_INVALID_PARAMS (wrong argument types, a path holding U+0000,
 * arguments beyond the bridge's limits).
 */

declare namespace appshell {
    // -----------------------------------------------------------------------
    // Error values.

    /** Success. */
    const NO_ERROR: 0;
    /** A failure with no more specific value. */
    const ERR_UNKNOWN: 1;
    /** Wrong number or types of arguments, an empty path, a path with U+0000, or arguments beyond the limits. */
    const ERR_INVALID_PARAMS: 2;
    /** No such file, folder, menu command or browser. */
    const ERR_NOT_FOUND: 3;
    /** No permission to read. */
    const ERR_CANT_READ: 4;
    /** An encoding other than "utf8" or "binary", or contents not valid in it. */
    const ERR_UNSUPPORTED_ENCODING: 5;
    /** No permission to write, or a read-only volume. */
    const ERR_CANT_WRITE: 6;
    /** The volume is full. */
    const ERR_OUT_OF_SPACE: 7;
    /** fs.deleteFile was given a folder. */
    const ERR_NOT_FILE: 8;
    /** fs.createDir: something already exists at the path. */
    const ERR_ALREADY_EXISTS: 10;
    /** The destination of a rename, copy or write already exists. */
    const ERR_FILE_EXISTS: 13;

    /** Any error value the shell answers. */
    type ErrorCode = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 10 | 13;
    /** The answer of a function that does what it is asked whenever its arguments are valid. */
    type AlwaysError = typeof NO_ERROR | typeof ERR_INVALID_PARAMS;
    /** The answer of a function that looks up a menu, an item or a command. */
    type LookupError = AlwaysError | typeof ERR_NOT_FOUND;
    /** The answer of a function that may fail without a more specific value. */
    type FailureError = AlwaysError | typeof ERR_UNKNOWN;
    /** The answer of a file system function: any error value. */
    type FileError = ErrorCode;

    /** "ERR_NOT_FOUND" for 3; "ERR_<code>" for a value without a name. */
    function errorName(code: number): string;

    /** A callback that receives only the error value. */
    type Callback<E extends number = AlwaysError> = (err: E) => void;

    /** File encodings: "utf8" (the default) or "binary" (one character per byte). */
    type Encoding = "utf8" | "binary";

    // -----------------------------------------------------------------------
    // The application, its window and the quit handshake.
    namespace app {
        /**
         * Whole milliseconds since the process running this page started.
         * @native GetElapsedMilliseconds
         */
        function getElapsedMilliseconds(): number;
        /**
         * The user's preferred language, e.g. "en-US".
         * @native GetCurrentLanguage
         */
        function getCurrentLanguage(): string;
        /**
         * The per-user application folder, ending in "/ZellOstrel" (it may not exist yet).
         * @native GetApplicationSupportDirectory
         */
        function getApplicationSupportDirectory(): string;
        /**
         * Reveals this page's window; windows start hidden.
         * @native ShowMainWindow
         */
        function showMainWindow(callback?: Callback): void;
        /**
         * Marks the window's document as edited (true) or saved.
         * @native SetDocumentDirtyState
         */
        function setDocumentDirtyState(dirty: boolean, callback?: Callback): void;
        /**
         * Goes on with a quit after "file.quit": every window is then asked "file.close_window".
         * @native QuitApplication
         */
        function quit(callback?: Callback): void;
        /**
         * Cancels a quit; every window then receives "app.abort_quit".
         * @native AbortQuit
         */
        function abortQuit(callback?: Callback): void;
        /**
         * The document the desktop asked to open before the page was ready ("" if none).
         * @native GetPendingFilesToOpen
         */
        function getPendingFilesToOpen(callback?: (err: AlwaysError, path: string) => void): void;
        /**
         * The files of the last drag into a window, as an array and as the shell's text.
         * @native GetDroppedFiles
         */
        function getDroppedFiles(callback?: (err: AlwaysError, paths: string[], text: string) => void): void;
        /**
         * Titles of the recent-documents submenu's placeholder item and its clear item.
         * @native SetDefaultRecentlyUsedMenuItemStrings
         */
        function setDefaultRecentlyUsedMenuItemStrings(noRecentItemsTitle: string, clearTitle: string,
                                                       callback?: Callback): void;
        /**
         * Sends a key press and release to this window, e.g. "Cmd-A"; ERR_UNKNOWN on a display without a keyboard.
         * @native SendKeyEvent
         */
        function sendKeyEvent(shortcut: string, callback?: Callback<FailureError>): void;
        /**
         * Opens this page's developer tools in an inspector window.
         * @native ShowDeveloperTools
         */
        function showDeveloperTools(callback?: Callback): void;
    }

    // -----------------------------------------------------------------------
    // Files and folders. Paths are used exactly as given.

    /** What fs.stat answers. */
    interface Stats {
        mtime: Date;
        mtimeSeconds: number;
        isDirectory: boolean;
        isFile: boolean;
        size: number;
    }

    namespace fs {
        /**
         * Entry names of a folder, one level, unsorted; [] on error.
         * @native ReadDir
         */
        function readDir(path: string, callback?: (err: FileError, names: string[]) => void): void;
        /**
         * Creates one folder; ERR_ALREADY_EXISTS if anything is at the path.
         * @native CreateDir
         */
        function createDir(path: string, callback?: Callback<FileError>): void;
        /**
         * Seconds since 1970 UTC, whether it is a folder, and the size; read them only when err is 0.
         * @native GetFileModificationTime
         */
        function getFileModificationTime(
            path: string,
            callback?: (err: FileError, mtimeSeconds: number, isDirectory: boolean, size: number) => void): void;
        /**
         * The same as getFileModificationTime as an object; null when err is not 0.
         * @native GetFileModificationTime
         */
        function stat(path: string, callback?: (err: FileError, stats: Stats | null) => void): void;
        /**
         * The file's contents ("" on error).
         * @native ReadFile
         */
        function readFile(path: string, callback?: (err: FileError, data: string) => void): void;
        function readFile(path: string, encoding: Encoding, callback?: (err: FileError, data: string) => void): void;
        /**
         * Replaces the whole file atomically; a leading "~" is expanded.
         * @native WriteFile
         */
        function writeFile(path: string, data: string, callback?: Callback<FileError>): void;
        function writeFile(path: string, data: string, encoding: Encoding, callback?: Callback<FileError>): void;
        /**
         * ERR_FILE_EXISTS if newPath exists (nothing moves).
         * @native RenameFile
         */
        function renameFile(oldPath: string, newPath: string, callback?: Callback<FileError>): void;
        /**
         * mode is an integer, e.g. 0o644.
         * @native SetPosixPermissions
         */
        function setPosixPermissions(path: string, mode: number, callback?: Callback<FileError>): void;
        /**
         * Removes a file for good; ERR_NOT_FILE for a folder.
         * @native DeleteFile
         */
        function deleteFile(path: string, callback?: Callback<FileError>): void;
        /**
         * Removes a folder with all its contents (a file too).
         * @native DeleteDir
         */
        function deleteDir(path: string, callback?: Callback<FileError>): void;
        /**
         * Copies a file or folder, replacing the destination.
         * @native CopyFile
         */
        function copyFile(source: string, destination: string, callback?: Callback<FileError>): void;
        /**
         * The user's home folder.
         * @native GetHomeDir
         */
        function getHomeDir(callback?: (err: FileError, path: string) => void): void;
    }

    // -----------------------------------------------------------------------
    // Modal panels and alerts; err is NO_ERROR whenever the arguments are valid, except on a display
    // without a keyboard or pointer (nobody could answer): ERR_UNKNOWN at once, with [], "" or "error".

    /** File types for the panels: ["png", "jpg"], "png jpg", or "" for any type. */
    type FileTypes = string[] | string;

    namespace dialogs {
        /**
         * paths is [] when cancelled.
         * @native ShowOpenDialog
         */
        function showOpenDialog(allowMultipleSelection: boolean, chooseDirectories: boolean, chooseFiles: boolean,
                                title?: string, initialPath?: string, fileTypes?: FileTypes, prompt?: string,
                                callback?: (err: FailureError, paths: string[]) => void): void;
        function showOpenDialog(allowMultipleSelection: boolean, chooseDirectories: boolean, chooseFiles: boolean,
                                callback?: (err: FailureError, paths: string[]) => void): void;
        /**
         * path is "" when cancelled.
         * @native ShowSaveDialog
         */
        function showSaveDialog(title?: string, initialPath?: string, fileTypes?: FileTypes, proposedName?: string,
                                callback?: (err: FailureError, path: string) => void): void;
        function showSaveDialog(callback?: (err: FailureError, path: string) => void): void;
        /**
         * Up to three button titles; answers the title of the button pressed, or "error".
         * @native ShowMessageDialog
         */
        function showMessageDialog(title: string, message: string, buttons: string[],
                                   callback?: (err: FailureError, buttonTitle: string) => void): void;
    }

    // -----------------------------------------------------------------------
    // Desktop services.
    namespace desktop {
        /**
         * ERR_UNKNOWN when the URL cannot be opened.
         * @native OpenURLInDefaultBrowser
         */
        function openURLInDefaultBrowser(url: string, callback?: Callback<FailureError>): void;
        /**
         * Shows a folder in the file manager (a file opens in its application).
         * @native ShowOSFolder
         */
        function showOSFolder(path: string, callback?: Callback<FailureError>): void;
        /**
         * Replaces the clipboard with plain text; ERR_UNKNOWN on a display without a clipboard.
         * @native CopyToClipboard
         */
        function copyToClipboard(text: string, callback?: Callback<FailureError>): void;
        /**
         * Adds a document to the recent documents.
         * @native AddFileToRecentlyUsedList
         */
        function addFileToRecentlyUsedList(path: string, callback?: Callback): void;
        /**
         * Installed font family names.
         * @native GetSystemFontNames
         */
        function getSystemFontNames(callback?: (err: AlwaysError, families: string[]) => void): void;
    }

    // -----------------------------------------------------------------------
    // The external preview browser.
    namespace liveBrowser {
        /**
         * browserName "chrome" (any case) selects Chrome, any other name the fallback browser.
         * ERR_NOT_FOUND if not installed, ERR_UNKNOWN if the launch failed.
         * @native OpenLiveBrowser
         */
        function open(url: string, browserName: string, remoteDebugging: boolean, experimentalFeatures: boolean,
                      callback?: Callback<AlwaysError | typeof ERR_NOT_FOUND | typeof ERR_UNKNOWN>): void;
        /**
         * Answered when the browser has quit (NO_ERROR) or after at most 180 s (ERR_UNKNOWN).
         * @native CloseLiveBrowser
         */
        function close(browserName: string, callback?: Callback<FailureError>): void;
    }

    // -----------------------------------------------------------------------
    // The menu bar. position: "first", "before", "after" or "" (the end).

    type MenuPosition = "first" | "before" | "after" | "";

    namespace menu {
        /** An item with this title is a separator. */
        const SEPARATOR: "---";
        /**
         * A top-level menu; an id already registered changes nothing.
         * ERR_UNKNOWN when the id is already taken in the menu bar by something else.
         * @native AddMenu
         */
        function addMenu(title: string, id: string, position?: MenuPosition, relativeId?: string,
                         callback?: Callback<FailureError>): void;
        function addMenu(title: string, id: string, callback?: Callback<FailureError>): void;
        /**
         * shortcut such as "Cmd-Shift-S"; always NO_ERROR.
         * @native AddMenuItem
         */
        function addMenuItem(parentId: string, title: string, id: string, shortcut?: string, position?: MenuPosition,
                             relativeId?: string, callback?: Callback): void;
        function addMenuItem(parentId: string, title: string, id: string, callback?: Callback): void;
        /** @native RemoveMenu */
        function removeMenu(id: string, callback?: Callback<LookupError>): void;
        /** @native RemoveMenuItem */
        function removeMenuItem(id: string, callback?: Callback<LookupError>): void;
        /**
         * Gives the item the shortcut and takes it from the item that had it.
         * @native ClaimKey
         */
        function claimKey(id: string, shortcut?: string, callback?: Callback<LookupError>): void;
        /** @native SetMenuItemState */
        function setMenuItemState(id: string, enabled: boolean, checked: boolean, callback?: Callback<LookupError>): void;
        /** @native SetMenuItemDisplay */
        function setMenuItemDisplay(id: string, visible: boolean, callback?: Callback<LookupError>): void;
        /**
         * index is the item's place in its menu.
         * @native GetMenuItemState
         */
        function getMenuItemState(id: string,
                                  callback?: (err: LookupError, enabled: boolean, checked: boolean, index: number) => void): void;
        /** @native SetMenuTitle */
        function setMenuTitle(id: string, title: string, callback?: Callback<LookupError>): void;
        /** @native GetMenuTitle */
        function getMenuTitle(id: string, callback?: (err: LookupError, title: string) => void): void;
    }

    // -----------------------------------------------------------------------
    // Right-click menus; a menu's items take the menu's own id as parentId.
    namespace contextMenu {
        /** An item with this title is a separator. */
        const SEPARATOR: "---";
        /** @native AddContextMenu */
        function addMenu(menuId: string, callback?: Callback): void;
        /** @native AddContextMenuItem */
        function addMenuItem(menuId: string, parentId: string, title: string, id: string, callback?: Callback): void;
        /** @native SetContextMenuItemState */
        function setMenuItemState(menuId: string, id: string, enabled: boolean, checked: boolean,
                                  callback?: Callback<LookupError>): void;
        /** @native SetContextMenuItemDisplay */
        function setMenuItemDisplay(menuId: string, id: string, visible: boolean, callback?: Callback<LookupError>): void;
        /**
         * The menu shown on the next right-click in the page.
         * @native SetCurrentContextMenu
         */
        function setCurrentMenu(menuId: string, callback?: Callback): void;
        /** @native GetContextMenuTitle */
        function getMenuTitle(menuId: string, id: string, callback?: (err: LookupError, title: string) => void): void;
        /** @native GetContextMenuItemState */
        function getMenuItemState(menuId: string, id: string,
                                  callback?: (err: LookupError, enabled: boolean, checked: boolean) => void): void;
        /** @native RemoveContextMenuItem */
        function removeMenuItem(menuId: string, id: string, callback?: Callback): void;
    }

    // -----------------------------------------------------------------------
    // Local preview web servers; always NO_ERROR when the arguments are valid.
    namespace server {
        /**
         * Serves documentRoot over HTTP on the listening-ports text, e.g. "8123" (a number is accepted).
         * @native StartWebServer
         */
        function start(documentRoot: string, ports: string | number, localOnly: boolean, previewId?: string,
                       callback?: Callback): void;
        function start(documentRoot: string, ports: string | number, localOnly: boolean, callback?: Callback): void;
        /**
         * Stops the server started with exactly that ports text.
         * @native StopWebServer
         */
        function stop(ports: string | number, callback?: Callback): void;
    }

    // -----------------------------------------------------------------------
    // The node process the shell keeps running.
    namespace node {
        const NOT_STARTED: -1;
        /** Launched, no port yet. */
        const STARTING: -2;
        const STOPPED: -3;
        type State = typeof NOT_STARTED | typeof STARTING | typeof STOPPED;
        /**
         * err is NO_ERROR with the port node serves on, or a negative state with port 0.
         * @native GetNodeState
         */
        function getState(callback?: (err: AlwaysError | State, port: number) => void): void;
    }

    // -----------------------------------------------------------------------
    // Usage logging; the strings go to the usage framework unchanged.
    namespace usage {
        /** @native UtGetOptIn */
        function getOptIn(callback?: (err: AlwaysError, optedIn: boolean) => void): void;
        /** @native UtSetOptIn */
        function setOptIn(optedIn: boolean, callback?: Callback): void;
        /** @native UtLogEvent */
        function logEvent(category: string, subcategory: string, detail: string, callback?: Callback): void;
        /** @native UtNewDataGroup */
        function newDataGroup(category: string, subcategory: string, detail: string,
                              callback?: (err: AlwaysError, groupId: number) => void): void;
        /**
         * groupId is an integer answered by newDataGroup.
         * @native UtAddToGroup
         */
        function addToGroup(groupId: number, key: string, value: string, callback?: Callback): void;
    }

    // -----------------------------------------------------------------------
    // Page commands: the page defines the entry point, the shell calls it.

    /** The shell's own commands and their params. */
    interface PageCommands {
        /** A window is asked to close: false lets it close, true keeps it open for the page. */
        "file.close_window": {};
        /** The user asked to quit: the page answers with app.quit() or app.abortQuit(). */
        "file.quit": {};
        /** A quit was cancelled. */
        "app.abort_quit": {};
        /** The main window became the active window. */
        "app.focus": {};
        /** The Help menu's help item was chosen. */
        "help.show": {};
        /** The desktop asked to open a document. */
        "file.open": { filepath: string };
        /** A document of the recent-documents submenu was chosen. */
        "file.open.recent": { filepath: string };
    }

    /** The name of a page command: one of the shell's, or a command id the page registered. */
    type PageCommandName = keyof PageCommands | (string & {});

    /** What a page command carries: string values, {} when there are none. */
    type PageCommandParams<N extends string = string> =
        N extends keyof PageCommands ? PageCommands[N] : { readonly [key: string]: string };

    /**
     * The page's entry point. Its answer, taken by its truth, tells whether the
     * page handled the command; only "file.close_window" waits for it.
     */
    type ExecuteCommand = (name: PageCommandName, params: { readonly [key: string]: string }) => boolean;

    /** What the page puts on window.ostrel (or window.pendulo). */
    interface ShellAPIHost {
        shellAPI?: { executeCommand?: ExecuteCommand; [member: string]: unknown };
        [member: string]: unknown;
    }
}

interface Window {
    /** Receives every page command when window.pendulo is absent, and "file.open" always. */
    ostrel?: appshell.ShellAPIHost;
    /** Receives page commands (all but "file.open") when present. */
    pendulo?: appshell.ShellAPIHost;
}
