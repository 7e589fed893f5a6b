/*
 * Reads files whole, replaces them through a temporary neighbour, and sets unusable ones aside
 * under dated names. Both ways of writing, the one with stack buffers and the general one, end in
 * WriteThroughTemporary, which does the system calls in the order that crash safety depends on.
 * The corrupt-file functions first pick a free name, then move or write the copy, and prune old
 * copies only once the new one exists. Nothing is shared between calls except the file system
 * itself.
 */
#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

Result<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure{path.string() + ": cannot open (" + std::strerror(errno) + ")"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file sets failbit on `bytes`, not badbit on `in`, so it comes back as an empty string
  // and not as a failure.
  if (in.bad()) return Failure{path.string() + ": read failed"};
  return bytes.str();
}

namespace {
// Takes its reason from errno, so call it before any other call that may change errno.
Failure SystemFailure(const fs::path& path, const char* what) {
  return Failure{path.string() + ": " + what + " (" + std::strerror(errno) + ")"};
}

// One write may accept only part of the data: of 10 bytes it may take 6, and the loop then offers
// the remaining 4. A signal that interrupts before anything was written just repeats the call. On
// false, errno holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
}  // namespace

namespace {
// Longest path written through the stack buffers below; longer ones take the allocating way.
constexpr std::size_t STACK_PATH = 512;
// RemoveStaleTemporaryFiles and FreshCopyPath spell this suffix out themselves, so a change here
// must be made there too.
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// The temporary file written, flushed and renamed over `target`, then the rename made durable by
// flushing `folder`. All three are plain C strings.
Result<bool> WriteThroughTemporary(const char* target, const char* temporary, const char* folder, std::string_view bytes) {
  int fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SystemFailure(temporary, "cannot create");
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on a file whose contents were never stored. The && skips the flush after a failed write,
  // which keeps that write's errno.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Closing may overwrite errno, so the reason is saved here and put back before the message is
  // built.
  int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    errno = savedErrno;
    // Built before the unlink, which could replace errno with its own.
    Failure failure = SystemFailure(temporary, "cannot write");
    ::unlink(temporary);
    return failure;
  }
  // The temporary file lies in the target's folder, hence normally on the same file system, where
  // a rename replaces the old file in one step.
  if (::rename(temporary, target) != 0) {
    Failure failure = SystemFailure(target, "cannot replace");
    ::unlink(temporary);
    return failure;
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  int folderFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

// Saves come many times a minute from a writer thread: a plain "folder/name" whose folder exists
// is written with its paths on the stack, allocating nothing. False when `path` is not such a one.
bool TryWriteInExistingFolder(const fs::path& path, std::string_view bytes, Result<bool>& result) {
  const std::string& target = path.native();
  const std::size_t slash = target.rfind('/');
  // Refuses "name" (no folder part), "/name" (the folder would be an empty string) and "folder/"
  // (no file name); the general way handles them.
  if (slash == std::string::npos || slash == 0 || slash + 1 == target.size()) return false;
  // The >= keeps one byte for the terminating zero: a 507-character path plus ".tmp" fills 511 of
  // 512, while 508 is refused. A zero inside the path would cut the C string short and name
  // another file.
  if (target.size() + TEMPORARY_SUFFIX.size() >= STACK_PATH || target.find('\0') != std::string::npos) return false;
  // Zero-filled, so the copied characters are already terminated; `temporary` below relies on the
  // same.
  std::array<char, STACK_PATH> folder{};
  std::copy_n(target.data(), slash, folder.data());
  struct stat status {};
  // A missing folder is no error here: false sends the caller on to the way that creates it.
  if (::stat(folder.data(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  std::array<char, STACK_PATH> temporary{};
  std::copy(target.begin(), target.end(), temporary.begin());
  std::copy(TEMPORARY_SUFFIX.begin(), TEMPORARY_SUFFIX.end(), temporary.begin() + static_cast<std::ptrdiff_t>(target.size()));
  result = WriteThroughTemporary(target.c_str(), temporary.data(), folder.data(), bytes);
  return true;
}
}  // namespace

Result<bool> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  // The initial true is only a placeholder; it is returned only after the call has overwritten it
  // with the real outcome, which may be a failure.
  if (Result<bool> result = true; TryWriteInExistingFolder(path, bytes, result)) return result;
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) return Failure{path.parent_path().string() + ": cannot create folder (" + error.message() + ")"};

  fs::path temporary = path;
  temporary += TEMPORARY_SUFFIX;
  // A bare file name has no parent path, yet the folder flush needs something to open.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return WriteThroughTemporary(path.c_str(), temporary.c_str(), folder.c_str(), bytes);
}

void RemoveStaleTemporaryFiles(const fs::path& folder) {
  std::error_code error;
  // Names are gathered first and removed afterwards, so the folder does not change under the
  // iterator.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".tmp" && it->is_regular_file(error)) stale.push_back(it->path());
  for (const fs::path& path : stale) fs::remove(path, error);
}

namespace {

constexpr std::string_view CORRUPT_MARK = ".corrupt-";
constexpr std::size_t STAMP_LENGTH = 15;  // YYYYMMDD-HHMMSS

std::string Stamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The age of a kept copy from its name: the stamp, then the number that made it unique (1 for
// none); nothing for a name that is not one of ours.
struct CopyAge {
  // Fixed width with the largest unit first, so comparing as text compares by time.
  std::string stamp;
  // Compared as a number, so "-10" ranks after "-9", which text order would reverse.
  long number = 1;
  bool operator<(const CopyAge& other) const { return std::tie(stamp, number) < std::tie(other.stamp, other.number); }
};

bool ParseCopyName(std::string_view name, std::string_view base, CopyAge& age) {
  // This length check keeps every substr and `stamp[8]` below within range.
  if (name.size() < base.size() + CORRUPT_MARK.size() + STAMP_LENGTH) return false;
  if (name.substr(0, base.size()) != base || name.substr(base.size(), CORRUPT_MARK.size()) != CORRUPT_MARK) return false;
  std::string_view rest = name.substr(base.size() + CORRUPT_MARK.size());
  const std::string_view stamp = rest.substr(0, STAMP_LENGTH);
  if (!AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9))) return false;
  rest.remove_prefix(STAMP_LENGTH);
  age.stamp = std::string(stamp);
  age.number = 1;
  if (rest.empty()) return true;
  // At most a dash and nine digits, which fit even a 32-bit long, so stol cannot throw. A copy's
  // leftover ".tmp" file fails the dash test and is not counted as a copy.
  if (rest[0] != '-' || rest.size() > 10 || !AllDigits(rest.substr(1))) return false;
  age.number = std::stol(std::string(rest.substr(1)));
  return true;
}

// A name no file has yet, for a kept copy of `path` made at `when`.
fs::path FreshCopyPath(const fs::path& path, std::chrono::system_clock::time_point when) {
  const std::string base = path.string() + std::string(CORRUPT_MARK) + Stamp(when);
  std::error_code error;
  fs::path candidate = base;
  // Counting starts at 2 because the plain stamp counts as number 1. A name whose ".tmp" exists is
  // passed over too, since writing the copy would truncate that file. An error while checking
  // reads as "does not exist" and ends the search.
  for (int number = 2; fs::exists(candidate, error) || fs::exists(fs::path(candidate) += ".tmp", error); ++number)
    candidate = base + "-" + std::to_string(number);
  return candidate;
}

void PruneCopies(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string base = path.filename().string();
  std::vector<std::pair<CopyAge, fs::path>> copies;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    CopyAge age;
    if (ParseCopyName(it->path().filename().string(), base, age)) copies.emplace_back(std::move(age), it->path());
  }
  if (copies.size() <= static_cast<std::size_t>(KEPT_CORRUPT_COPIES)) return;
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The oldest come first, so with 7 copies and 5 to keep, i = 0 and 1 are removed and the loop
  // stops at 2 + 5 = 7.
  for (std::size_t i = 0; i + KEPT_CORRUPT_COPIES < copies.size(); ++i) fs::remove(copies[i].second, error);
}

}  // namespace

fs::path KeepCorruptFile(const fs::path& path) { return KeepCorruptFile(path, std::chrono::system_clock::now()); }

fs::path KeepCorruptFile(const fs::path& path, std::chrono::system_clock::time_point when) {
  const fs::path kept = FreshCopyPath(path, when);
  std::error_code error;
  fs::rename(path, kept, error);
  // A failed move returns before pruning, so older copies are not given up for one that was never
  // made.
  if (error) return {};
  PruneCopies(path);
  return kept;
}

fs::path KeepCorruptCopy(const fs::path& path, std::string_view bytes) {
  return KeepCorruptCopy(path, bytes, std::chrono::system_clock::now());
}

fs::path KeepCorruptCopy(const fs::path& path, std::string_view bytes, std::chrono::system_clock::time_point when) {
  const fs::path kept = FreshCopyPath(path, when);
  if (!WriteFileAtomically(kept, bytes)) return {};
  PruneCopies(path);
  return kept;
}

}  // namespace engine
