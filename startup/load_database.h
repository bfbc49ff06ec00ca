// The start-up sequence: from the executable's payload to the ready
// in-memory directory. Returns only when the directory is built; every
// failure shows its message and ends the process with exit code 1.
#pragma once

// The three letters of the temporary archive's name.
constexpr char kTemporaryArchivePrefix[] = "zor";

// Reads and checks the payload of `databaseFile` (the program passes its own
// executable's path), writes the archive to a temporary file in a new
// folder of its own inside the user's temporary directory
// (extraction_folder.h), expands every member there, loads the four
// members (deleting each file), removes the folder with whatever else the
// archive held, and builds the directory tables. No temporary file remains,
// on success or on any failure.
void LoadDatabase(const char* databaseFile);

// Called with a member's name before it is loaded or parsed, so that a tool
// can name it in its messages; nullptr for none.
using MemberStep = void (*)(const char* member);

// Loads the three members the tables are built from, in the program's
// order (org.sdb, flat.sdb, indices.sdb), from `folder` (ending in its
// separator), deleting each file; every failure is MemberLoadFailed.
void LoadDirectoryMembers(const char* folder, MemberStep step = nullptr);

// Builds the directory tables from the three loaded images, in the
// program's order (indices.sdb, org.sdb, flat.sdb).
void BuildDirectoryTables(MemberStep step = nullptr);
