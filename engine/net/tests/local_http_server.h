/*
 * Runs a Python script as a child process and learns from its standard output which port it
 * listens on. The constructor looks python3 up in PATH, then Start spawns it with the script and
 * the folder as arguments and waits for the port line. Running and Url both rest on _port, so a
 * Url is usable only while Running is true. Requests reads a log from the shared folder, and the
 * destructor ends the child.
 */
#pragma once
// Starts engine/net/tests/http_test_server.py on a free loopback port for one test and stops it at
// the end. Running() is false, with the reason in Problem(), where python3 is missing or processes
// cannot be started (node), so the test can skip itself.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine::testing {

class LocalHttpServer {
 public:
  LocalHttpServer(std::filesystem::path folder, const std::string& script) : _folder(std::move(folder)) {
#if defined(__EMSCRIPTEN__)
    (void)script;
    _problem = "this build cannot start the test's HTTP server (no processes under node)";
#else
    const std::string python = FindInPath("python3");
    if (python.empty()) {
      _problem = "python3 is not installed: the web request tests need it for their local HTTP server";
      return;
    }
    Start(python, script);
#endif
  }
  ~LocalHttpServer() {
#if !defined(__EMSCRIPTEN__)
    // _pid stays -1 when nothing was spawned, and kill with -1 would signal every process this
    // user may signal. waitpid blocks until the child ends, so the signal goes first; the wait
    // also keeps a zombie from staying behind.
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      int status = 0;
      waitpid(_pid, &status, 0);
    }
    if (_output >= 0) close(_output);
#endif
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Running() const { return _port > 0; }
  const std::string& Problem() const { return _problem; }
  // "http://127.0.0.1:PORT" and `path` ("/files/a.png").
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  // The paths asked for so far, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> paths;
    // With no log file yet the loop does not run and the list is empty.
    std::ifstream log(_folder / "requests.log");
    for (std::string line; std::getline(log, line);) paths.push_back(line);
    return paths;
  }

 private:
#if !defined(__EMSCRIPTEN__)
  static std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
      const std::string candidate = folder + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
  }

  void Start(const std::string& python, const std::string& script) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      _problem = "no pipe for the HTTP server";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string folder = _folder.native();
    // -u turns off Python's output buffering; into a pipe the port line could otherwise sit in the
    // buffer until the deadline.
    char* arguments[] = {const_cast<char*>(python.c_str()), const_cast<char*>("-u"), const_cast<char*>(script.c_str()),
                         const_cast<char*>(folder.c_str()), nullptr};
    const int failed = posix_spawn(&_pid, python.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, read returns 0 once the child exits, so an
    // early exit ends the wait below at once.
    close(pipeEnds[1]);
    _output = pipeEnds[0];
    if (failed) {
      // posix_spawn leaves the pid unspecified on failure, so it is reset for the destructor's
      // check.
      _pid = -1;
      _problem = "python3 could not be started";
      return;
    }
    // The first line is "port N".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd wait{.fd = _output, .events = POLLIN, .revents = 0};
      // Waiting in slices of 100 ms lets the loop look at the deadline again even when the child
      // prints nothing.
      if (poll(&wait, 1, 100) <= 0) continue;
      char buffer[64];
      const ssize_t got = read(_output, buffer, sizeof buffer);
      if (got <= 0) break;
      line.append(buffer, static_cast<std::size_t>(got));
    }
    // Also reached after a timeout or an early exit, with whatever text came. _pid stays set, so
    // the destructor still ends the child.
    if (line.rfind("port ", 0) != 0) {
      _problem = "the HTTP server did not start: '" + line + "'";
      return;
    }
    // The 5 skips "port ", and atoi stops at the newline: "port 8123\n" gives 8123.
    _port = std::atoi(line.c_str() + 5);
  }

  pid_t _pid = -1;
  int _output = -1;
#endif
  std::filesystem::path _folder;
  int _port = 0;
  std::string _problem;
};

}  // namespace engine::testing
