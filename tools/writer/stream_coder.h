// Compressed groups for the archive writer: a GroupCoder that codes a single
// member as a member stream and a solid group as one chunk, with the stream
// encoder of tools/encoder/member_encoder.h.
#pragma once

#include "tools/encoder/member_encoder.h"
#include "tools/writer/archive_writer.h"

// The coder for an archive whose header carries options.method; the same
// method must go into ArchiveOptions::method.
GroupCoder StreamGroupCoder(const StreamOptions& options);

// The coder of the builder that picks (tools/encoder/mode_picker.h): each
// group in `method` (1 to 6) with the block modes that code it smallest.
GroupCoder PickingGroupCoder(uint8_t method);
