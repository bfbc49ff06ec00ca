// Trying a release before it is written: the program's own start-up
// (LoadDatabase: payload check, temporary archive, extraction, member
// loading, tables) run on the release's bytes, so that a tool never writes
// a program that would refuse to start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts `release` (an executable followed by its payload) as the program
// would, inside a folder of its own in the temporary directory, which is
// removed again. True when the program would start and the archive holds
// the four members it loads and nothing else; otherwise false with `error`
// holding the program's message, or the member that does not belong.
// Replaces the message and exit hooks of the platform layer while it runs
// and restores none; the process may go on afterwards.
bool ReleaseStarts(const std::vector<uint8_t>& release, std::string& error);
