// Stands in for LoadDatabase in zorvik-tallix-nodb, the start-up benchmark's
// baseline: the same program, linked with this object ahead of the core
// library, starts with an empty directory and no database work at all. The
// difference between the two programs' times to the main window is the
// share of the database start-up (bench/startup-wine.sh).
#include "startup/load_database.h"

void LoadDatabase(const char*) {}
