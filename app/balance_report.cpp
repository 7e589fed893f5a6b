#include "app/balance_report.h"

#include <iostream>

#ifdef __EMSCRIPTEN__

namespace corvath {

// The report forks a process per player and runs Python for its pictures: neither exists in a
// browser or under node.
int RunBalanceReport(const Options&, std::uint64_t) {
  std::cerr << "corvath: --balance needs the native program (it runs each player in a process of its own)\n";
  return 2;
}

}  // namespace corvath

#else

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance.h"

extern char** environ;

namespace corvath {

namespace {

// Runs the plotting script without a shell, so that no folder name is read as a command.
bool RunScript(const char* python, const std::string& script, const std::string& folder, bool quiet) {
  std::vector<std::string> words{python, script, folder};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, python, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first Python on the path may be one without matplotlib; Debian's package serves the system's.
bool DrawPictures(const std::string& script, const std::string& folder) {
  // The first try is quiet: its complaint would only confuse when the second one draws them.
  return RunScript("python3", script, folder, true) || RunScript("/usr/bin/python3", script, folder, false);
}

// One player's run in a process of its own, its rows handed back through `file`: engines that
// follow one another in one process do not always repeat their runs, and the players play at once.
pid_t StartPlayer(const BalancePlayer& player, const BalanceSettings& settings, const std::filesystem::path& file) {
  std::cout.flush();
  const pid_t child = fork();
  if (child != 0) return child;
  const BalanceRun run = PlayBalance(player, settings);
  std::ofstream out(file);
  out << run.firstPurchaseAt << ' ' << run.gameSeconds << '\n';
  WriteBalanceCsv({run}, out);
  out.close();
  _exit(out ? 0 : 1);
}

// The table rows after the header `line` of what StartPlayer wrote.
std::optional<BalanceRun> ReadRows(BalanceRun run, std::istream& in, std::string line) {
  std::istringstream header(line);
  std::vector<std::string> columns;
  for (std::string column; std::getline(header, column, ',');) columns.push_back(column);
  constexpr std::size_t FIXED = 10;  // up to "level"; the upgrades follow
  if (columns.size() < FIXED) return std::nullopt;
  run.upgradeNames.assign(columns.begin() + FIXED, columns.end());
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::vector<std::string> cells;
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() != columns.size()) return std::nullopt;
    StageRecord r{.stage = std::stoi(cells[1]), .startedAt = std::stod(cells[2]), .seconds = std::stod(cells[3]),
                  .coinsBefore = std::stod(cells[4]), .coinsAfter = std::stod(cells[5]),
                  .coinsEarned = std::stod(cells[6]), .purchases = std::stoi(cells[7]),
                  .level = std::stoi(cells[9]), .longestPurchaseGap = std::stod(cells[8])};
    for (std::size_t i = FIXED; i < cells.size(); ++i) r.upgrades.push_back(std::stoi(cells[i]));
    run.stages.push_back(std::move(r));
  }
  return run;
}

// Reads back what StartPlayer wrote; nothing when the file is not whole.
std::optional<BalanceRun> ReadPlayer(const BalancePlayer& player, const std::filesystem::path& file) {
  std::ifstream in(file);
  BalanceRun run{.player = player};
  std::string line;
  if (!(in >> run.firstPurchaseAt >> run.gameSeconds) || !std::getline(in, line) || !std::getline(in, line))
    return std::nullopt;
  try {
    return ReadRows(std::move(run), in, line);
  } catch (const std::exception&) {  // a number that does not read: the file is not whole
    return std::nullopt;
  }
}

bool WriteText(const std::filesystem::path& path, const std::vector<BalanceRun>& runs,
               void (*write)(const std::vector<BalanceRun>&, std::ostream&)) {
  std::ofstream out(path);
  write(runs, out);
  out.close();
  if (out) return true;
  std::cerr << "corvath: cannot write " << path.string() << "\n";
  return false;
}

}  // namespace

int RunBalanceReport(const Options& options, std::uint64_t seed) {
  const std::filesystem::path folder = *options.reportFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "corvath: cannot make the report folder " << folder.string() << ": " << error.message() << "\n";
    return 1;
  }
  const BalanceSettings settings{.stages = options.stages, .frameTime = options.frameTime, .seed = seed};
  std::vector<pid_t> children;
  for (const BalancePlayer& player : BalancePlayers())
    children.push_back(StartPlayer(player, settings, folder / ("." + player.name + ".csv")));
  std::vector<BalanceRun> runs;
  bool whole = true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const BalancePlayer& player = BalancePlayers()[i];
    const std::filesystem::path file = folder / ("." + player.name + ".csv");
    int status = 0;
    const bool exited = children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
    std::optional<BalanceRun> run = exited ? ReadPlayer(player, file) : std::nullopt;
    std::filesystem::remove(file, error);
    if (!run) {
      std::cerr << "corvath: the balance run of " << player.name << " did not finish\n";
      whole = false;
      continue;
    }
    std::cout << "balance: " << player.name << " won " << run->stages.size() << " stages in "
              << static_cast<long long>(run->gameSeconds) << " game seconds" << std::endl;
    runs.push_back(std::move(*run));
  }
  if (!whole) return 1;
  if (!WriteText(folder / "balance.csv", runs, WriteBalanceCsv) || !WriteText(folder / "summary.md", runs, WriteBalanceSummary))
    return 1;
  const std::string script = std::string(CORVATH_SCRIPTS_DIR) + "/balance_plots.py";
  if (DrawPictures(script, folder.string())) {
    std::cout << "balance: report in " << (folder / "summary.md").string() << std::endl;
  } else {
    std::cout << "balance: data in " << (folder / "balance.csv").string()
              << "; to draw the pictures (needs Python's matplotlib): python3 " << script << " " << folder.string()
              << std::endl;
  }
  return 0;
}

}  // namespace corvath

#endif  // __EMSCRIPTEN__
