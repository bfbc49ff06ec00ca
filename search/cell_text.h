// The texts of the result list's cells, built on request from resultRows,
// directoryKind and the directory tables (nothing is cached).
#pragma once

#include <cstddef>
#include <cstdint>

// A phone text is seven characters and the terminator.
constexpr size_t kPhoneTextSize = 8;

// The number in five characters ("%5ld" blank-padded, or "%05ld"
// zero-padded) read as d0-d1d2-d3d4: residential 2345 gives " -23-45",
// organisation 2345 gives "0-23-45". `text` holds kPhoneTextSize bytes.
const char* FormatPhone(uint32_t number, bool zeroPadded, char* text);

// Surname, a blank, then the initials with a dot before and after the last
// one: ИВАНОВ\x01ИО gives "ИВАНОВ И.О.", ...\x01ИОВ gives "... ИО.В.", and
// \x01И gives ".И.". A name without initials (nothing after the separator,
// or no separator) shows the surname alone. Cut to `size` bytes.
const char* FormatResidentialName(const char* name, char* text, size_t size);

// The text of cell (row, column) of the result list, written into `text`
// (size bytes, normally kTextBufferSize) and returned. Column 0 is the row
// number from 1; an unknown column gives the empty text. `row` must be below
// resultRows.count.
const char* CellText(int row, int column, char* text, size_t size);
