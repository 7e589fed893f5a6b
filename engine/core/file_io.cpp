#include "engine/core/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

Result<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure{path.string() + ": cannot open (" + std::strerror(errno) + ")"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Failure{path.string() + ": read failed"};
  return bytes.str();
}

namespace {
Failure SystemFailure(const fs::path& path, const char* what) {
  return Failure{path.string() + ": " + what + " (" + std::strerror(errno) + ")"};
}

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

Result<bool> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) return Failure{path.parent_path().string() + ": cannot create folder (" + error.message() + ")"};

  fs::path temporary = path;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SystemFailure(temporary, "cannot create");
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    errno = savedErrno;
    Failure failure = SystemFailure(temporary, "cannot write");
    ::unlink(temporary.c_str());
    return failure;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Failure failure = SystemFailure(path, "cannot replace");
    ::unlink(temporary.c_str());
    return failure;
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

fs::path KeepCorruptFile(const fs::path& path) {
  fs::path kept = path;
  kept += ".corrupt";
  std::error_code error;
  fs::rename(path, kept, error);
  return error ? fs::path() : kept;
}

}  // namespace engine
