// What a file was when the program last read or wrote it, to tell whether another program has
// changed it since.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kelvora {

struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::size_t hash = 0;  // of the bytes; only ever compared within one run
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of a file whose status is info and whose bytes are bytes.
FileIdentity IdentityOf(const struct stat& info, std::span<const std::uint8_t> bytes);
// Reads the file path names (at most limit bytes of it) for its identity; exists is false
// when there is no regular file by that name.
FileIdentity IdentityOfFile(const std::filesystem::path& path, std::size_t limit);

// True when now holds other bytes than known did, or one of the two files is missing. A file
// rewritten with the same bytes, or only touched, has not changed.
bool ChangedSince(const FileIdentity& known, const FileIdentity& now);

}  // namespace kelvora
