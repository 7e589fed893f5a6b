#pragma once
// A file that exists but cannot be opened, as a player's wrong permissions make it: mode 000, and
// when the tests run as root (which opens such files anyway) the calling thread's capabilities to
// override file permissions are dropped for the scope. Capabilities are per thread, so only reads
// made on this thread fail; background writers keep theirs. Under node (wasm) the file system is
// node's, run as root with no capabilities to drop: there Ok() is false and the tests skip.

#include <filesystem>

#ifdef __EMSCRIPTEN__
namespace engine::testing {

class UnreadableFile {
 public:
  explicit UnreadableFile(std::filesystem::path) {}
  bool Ok() const { return false; }
};

}  // namespace engine::testing
#else
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::testing {

class UnreadableFile {
 public:
  explicit UnreadableFile(std::filesystem::path path) : _path(std::move(path)) {
    ::chmod(_path.c_str(), 0);
    if (::geteuid() != 0) {
      _ok = true;
      return;
    }
    if (::syscall(SYS_capget, &_header, _saved) != 0) return;
    __user_cap_data_struct dropped[2] = {_saved[0], _saved[1]};
    dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    _ok = _dropped = ::syscall(SYS_capset, &_header, dropped) == 0;
  }
  ~UnreadableFile() {
    if (_dropped) ::syscall(SYS_capset, &_header, _saved);
    ::chmod(_path.c_str(), 0644);
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // False when this system cannot make the file unreadable: the test should skip.
  bool Ok() const { return _ok; }

 private:
  std::filesystem::path _path;
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2]{};
  bool _ok = false;
  bool _dropped = false;
};

}  // namespace engine::testing
#endif
