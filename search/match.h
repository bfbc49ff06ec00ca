// Testing one record or entry against searchQuery. Safe on the search
// worker: reads only the query and the directory tables, and builds its
// texts in 256-byte buffers on the stack (texts longer than that are cut).
#pragma once

#include <cstdint>

// Surname and initials (cut at the name separator), then the phone as
// "%ld", then the composed address; the first failing field decides.
bool MatchResidential(uint32_t recordIndex);

// Organisation name, department name, phone as "%05ld", composed address of
// the organisation; a missing organisation or department is matched as the
// empty text.
bool MatchOrganisationEntry(uint32_t entryIndex);
