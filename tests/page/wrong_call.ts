/// <reference path="../../page/appshell.d.ts" />
// Calls the declarations refuse: tsc must report an error on every line
// marked "expected error", and on no other.

appshell.fs.readFile(42, (err, data) => console.log(err, data)); // expected error: a number for the path
appshell.fs.readDir("/tmp", (err, names: number) => console.log(err, names)); // expected error: names are strings
appshell.fs.writeFile("/tmp/a", "x", "latin1"); // expected error: an encoding the shell does not know
appshell.fs.readDirectory("/tmp"); // expected error: no such function
appshell.menu.setMenuItemState("edit.copy", true); // expected error: checked is missing
appshell.fs.deleteFile("/tmp/a", (err) => {
    if (err === -1) console.log("never"); // expected error: not an error value of the file system
});
window.ostrel = { shellAPI: { executeCommand: (name: string, params: number) => true } }; // expected error: params are strings
