// Answers a request on a civetweb connection with a file of a folder, as it
// is on disk: the preview servers send files and never run or interpret
// anything the folder holds.
#pragma once

struct mg_connection;

namespace ostrel {

// GET and HEAD get the file the cleaned request path names under `root`
// (for a folder path ending in "/", its index.xhtml, index.html or
// index.htm; without the "/", a redirect to it), or 304 when the client's
// If-None-Match holds the file's current entity tag, or one byte range of
// it. Every answer tells the client to revalidate before reuse. OPTIONS
// gets the allowed methods; every other method gets 405 and the connection
// ends. Folders are never listed; only regular files are opened. Answers the
// status code sent.
int ServeStaticFile(mg_connection* connection, const char* root);

}  // namespace ostrel
