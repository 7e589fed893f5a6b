/*
 * Cuts the text into rows in one pass and sorts each row that has a separator into pairs or
 * problems, counting lines on the way; Describe turns a problem into words for a report.
 */
#include "framework/localization/text_file.h"

#include <unordered_set>

namespace org::vandrel::framework::models {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

TextFile ParseTextFile(std::string_view text) {
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
  TextFile file;
  // The set holds views into `text`, not copies, which works because the caller's bytes outlive
  // this call.
  std::unordered_set<std::string_view> keys;
  int line = 1;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    const std::string_view row = text.substr(begin, end - begin);
    if (const std::size_t at = row.find(TEXT_FILE_SEPARATOR); at != std::string_view::npos) {
      const std::string_view key = row.substr(0, at);
      const std::string_view value = row.substr(at + TEXT_FILE_SEPARATOR.size());
      // This comes before the key is recorded, so a key with empty text does not block a later
      // good one: "a___" followed by "a___x" gives the pair a, x.
      if (key.empty() || value.empty()) {
        file.problems.push_back({TextFileProblem::Kind::WRONG_PAIR, line, std::string(key), std::string(value)});
      } else if (!keys.insert(key).second) {
        file.problems.push_back({TextFileProblem::Kind::DUPLICATE_KEY, line, std::string(key), std::string(value)});
      } else {
        file.pairs.emplace_back(key, value);
      }
    }
    // Leaving only after the row is handled lets a last line without a line end count.
    if (end == text.size()) break;
    // The split makes an empty line of CR LF; for line numbers it is one line end.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    begin = end + (crlf ? 2 : 1);
    ++line;
  }
  return file;
}

std::string Describe(const TextFileProblem& problem) {
  const std::string at = "line " + std::to_string(problem.line) + ": ";
  if (problem.kind == TextFileProblem::Kind::DUPLICATE_KEY) return at + "key '" + problem.key + "' is there before";
  return at + (problem.key.empty() ? "empty key" : "empty text for key '" + problem.key + "'");
}

}  // namespace org::vandrel::framework::models
