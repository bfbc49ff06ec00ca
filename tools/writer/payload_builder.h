// Making the payload of an archive and appending it to an executable
// (docs/payload-format.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The payload of `archive`: its bytes reversed, each XOR-ed with check byte
// (i mod 4), followed by the four check bytes (the archive's CRC-32,
// big-endian).
std::vector<uint8_t> ScramblePayload(const std::vector<uint8_t>& archive);

// The length of `executable` without the payload it carries: a tail of the
// size its record gives (the default size without a record) that unscrambles
// to an archive whose CRC-32 equals its check bytes is a payload, and goes,
// as many times as one follows another. A file without a payload keeps its
// whole length.
size_t LengthWithoutPayload(const std::vector<uint8_t>& executable);

// The smallest file that can carry a payload: a payload size record alone.
// The start-up reads a payload from it as from the program.
std::vector<uint8_t> PayloadCarrier();

// `executable`, without any payload it already carries, with the archive's
// size written into its payload size record and the payload appended.
// Without a record the archive must be of the default size. False with
// `error` set otherwise.
bool AttachPayload(const std::vector<uint8_t>& executable, const std::vector<uint8_t>& archive,
                   std::vector<uint8_t>& result, std::string& error);

// The same on files: reads both, writes `outputPath`.
bool AttachPayloadFiles(const std::string& executablePath, const std::string& archivePath,
                        const std::string& outputPath, std::string& error);

// Whole files through the platform layer.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
