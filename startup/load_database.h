// The start-up sequence: from the executable's payload to the ready
// in-memory directory. Returns only when the directory is built; every
// failure shows its message and ends the process with exit code 1.
#pragma once

// The three letters of the temporary archive's name.
constexpr char kTemporaryArchivePrefix[] = "zor";

// Reads and checks the payload of `databaseFile` (the program passes its own
// executable's path), writes the archive to a temporary file in the user's
// temporary directory, expands every member there, loads the four members
// (deleting each file) and builds the directory tables. On success no
// temporary file remains.
void LoadDatabase(const char* databaseFile);
