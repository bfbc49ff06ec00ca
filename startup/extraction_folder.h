// The start-up's own folder inside the user's temporary directory. The
// temporary archive and the expanded members live there and nowhere else,
// so two starts at once never meet, and nothing a payload holds (stray
// members, folders, a folder named like a member) can stay behind or block
// a later start.
#pragma once

// Makes the folder ("zorXXXXXXXX.tmp", a name nobody holds, created
// exclusively) and returns its path, ending in the separator; it stays
// valid until RemoveExtractionFolder. From now on every fatal way out of
// the process removes the folder first. A failure is MemberLoadFailed.
const char* MakeExtractionFolder();

// Removes the folder with everything in it (closing first the archive and
// member streams a fatal path may have left open) and forgets it; nothing
// happens when there is none.
void RemoveExtractionFolder();
