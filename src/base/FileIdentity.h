// What a file held when the program last read or wrote it, to tell whether another program has
// changed it since: the bytes themselves, so that no equal size or time can hide a change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/FileError.h"

namespace kelvora {

// More than any document of the program holds; a longer file is told apart by its size.
inline constexpr std::size_t kMaxIdentityBytes = 16 << 20;

struct FileIdentity {
  bool exists = false;
  std::int64_t size = 0;            // of the whole file
  std::vector<std::uint8_t> bytes;  // its first kMaxIdentityBytes at most
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of a file that holds bytes (what a save wrote).
FileIdentity IdentityOfBytes(std::span<const std::uint8_t> bytes);
// Reads the file path names for its identity; exists is false when there is no regular file by
// that name (a folder, a pipe or a device is not opened for long enough to block).
FileIdentity IdentityOfFile(const std::filesystem::path& path);

// True when now holds other bytes than known did, or one of the two files is missing. A file
// rewritten with the same bytes, or only touched, has not changed.
bool ChangedSince(const FileIdentity& known, const FileIdentity& now);

// For a save that may replace path only while it holds what known describes: ChangedOnDisk
// when another program has put other bytes there since; None when it holds known's bytes or
// nothing (a file that is gone holds nothing to lose).
FileError CheckUnchanged(const std::filesystem::path& path, const FileIdentity& known);

}  // namespace kelvora
