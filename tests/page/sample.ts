/// <reference path="../../page/appshell.d.ts" />
// A page script written against the declarations: it must compile with
// tsc --noEmit --strict.

function logFailure(err: number): void {
    if (err !== appshell.NO_ERROR) {
        console.error("failed: " + appshell.errorName(err));
    }
}

appshell.fs.readFile("/tmp/notes.txt", (err, data) => {
    if (err === appshell.ERR_NOT_FOUND) {
        appshell.fs.writeFile("/tmp/notes.txt", "first line\n", "utf8", logFailure);
        return;
    }
    logFailure(err);
    console.log(data.length);
});
appshell.fs.readFile("/tmp/image.png", "binary", (err, data) => {
    logFailure(err);
    console.log(data.charCodeAt(0));
});
appshell.fs.stat("/tmp", (err, stats) => {
    if (err === appshell.NO_ERROR && stats !== null && stats.isDirectory) {
        console.log(stats.mtime.toISOString(), stats.size);
    }
});
appshell.fs.getFileModificationTime("/tmp", (err, seconds, isDirectory, size) => {
    console.log(err, seconds + size, isDirectory);
});
appshell.fs.setPosixPermissions("/tmp/notes.txt", 0o644);

appshell.dialogs.showOpenDialog(true, false, true, "Open", "/home", ["png", "jpg"], "Open", (err, paths) => {
    paths.forEach((path) => appshell.desktop.addFileToRecentlyUsedList(path));
});
appshell.dialogs.showSaveDialog("Save", "", "html", "index.html", (err, path) => console.log(err, path));
appshell.dialogs.showMessageDialog("Ostrel", "Saved.", ["OK"], (err, button) => console.log(button));

appshell.menu.addMenu("Edit", "edit", "after", "file");
appshell.menu.addMenuItem("edit", "Select All", "edit.select_all", "Cmd-A", "", "", logFailure);
appshell.menu.addMenuItem("edit", appshell.menu.SEPARATOR, "edit.sep");
appshell.menu.getMenuItemState("edit.select_all", (err, enabled, checked, index) => {
    if (err === appshell.ERR_NOT_FOUND) return;
    appshell.menu.setMenuItemState("edit.select_all", !enabled, checked);
    console.log(index);
});
appshell.contextMenu.addMenu("page");
appshell.contextMenu.addMenuItem("page", "page", "Inspect", "page.inspect");
appshell.contextMenu.setCurrentMenu("page");

appshell.server.start("/home/me/site", 8123, true, "preview-1");
appshell.server.stop("8123");
appshell.node.getState((err, port) => {
    if (err === appshell.node.STARTING) return;
    console.log(port);
});
appshell.liveBrowser.open("http://localhost:8123/", "chrome", true, false, (err) => {
    if (err === appshell.ERR_NOT_FOUND) console.log("no Chrome");
});
appshell.usage.newDataGroup("edit", "save", "", (err, groupId) => {
    appshell.usage.addToGroup(groupId, "size", "12");
});
appshell.app.getDroppedFiles((err, paths, text) => console.log(paths.length, text));
console.log(appshell.app.getElapsedMilliseconds() + 1, appshell.app.getCurrentLanguage().length);

// The page-command entry point.
const handlers: { [name: string]: (params: { readonly [key: string]: string }) => boolean } = {
    "file.close_window": () => false,
    "file.quit": () => {
        appshell.app.quit();
        return true;
    },
    "file.open": (params) => {
        console.log(params.filepath);
        return true;
    },
};
const host: appshell.ShellAPIHost = window.ostrel ?? (window.ostrel = {});
host.shellAPI = {
    executeCommand: (name, params) => {
        const handler = handlers[name];
        return handler ? handler(params) : false;
    },
};
const openParams: appshell.PageCommandParams<"file.open"> = { filepath: "/a.ostl" };
console.log(openParams.filepath);
appshell.app.showMainWindow();
