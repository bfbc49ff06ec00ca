// Reading a member file whole into a member image, and the one failure
// path of member loading and table building.
#pragma once

#include "directory/member_image.h"

// Reads the file `directory` + `memberName` (the directory ends in its
// separator; nothing is put between) whole into `image`, then deletes the
// file (the result of the deletion is not examined). A file that cannot be
// opened, an allocation that fails, a short read and a file of length 0 all
// end in MemberLoadFailed. A path longer than the system's path limit takes
// the failure path too.
void LoadMember(const char* directory, const char* memberName, MemberImage& image);

// Shows "Ошибка распаковки базы данных." captioned "Ошибка" (no icon, no
// owner) and ends the process with exit code 1.
[[noreturn]] void MemberLoadFailed();
