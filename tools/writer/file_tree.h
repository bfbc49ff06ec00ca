// Gathering files and folders from disk as archive members, for `vemo a`.
#pragma once

#include <string>
#include <vector>

#include "tools/writer/archive_writer.h"

// For each path (code page 1251, relative to `base`, or to the working
// folder when base is empty; "." stands for everything in it): a file becomes one
// member, a folder a directory entry followed by everything beneath it
// (names in byte order). Stored names are the paths with backslashes, a
// leading "./" and trailing separators removed. Each member is a group of
// its own, stored. Attributes and last-write times come from the disk (the
// time as a DOS date and time, 2-second steps; 1980-01-01 when out of
// range). False with `error` set for a path that is absolute, has a ".."
// component, a name inside a folder that holds a backslash (possible on
// POSIX), or a path that cannot be read.
//
// Only regular files and folders are stored. A link to a file stores the
// file; a link (or junction) to a folder is never entered, so a tree with
// a link loop ends; it is skipped, as are FIFOs, sockets and devices (which
// could block the reading forever): each adds a line "PATH: why" to
// `skipped` when given.
bool GatherTree(const std::string& base, const std::vector<std::string>& paths, std::vector<WriterGroup>& groups,
                std::string& error, std::vector<std::string>* skipped = nullptr);
