#pragma once
// The language text file: one "key___text" pair per line. Lines break at every "\n" and every "\r"
// (so CR LF leaves an empty line between two), the first "___" of a line separates key from text
// and later ones belong to the text, nothing is trimmed or unescaped, and a line without "___" is
// a comment. A pair with an empty key or text, or a key seen before, is a problem: it is skipped
// and the first text of a key stays.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace org::vandrel::framework::models {

inline constexpr std::string_view TEXT_FILE_SEPARATOR = "___";

struct TextFileProblem {
  enum class Kind { WRONG_PAIR, DUPLICATE_KEY };
  Kind kind;
  int line;  // 1-based, counting CR LF as one line end, as an editor shows it
  std::string key;
  std::string text;
};

struct TextFile {
  std::vector<std::pair<std::string, std::string>> pairs;  // in file order, keys unique
  std::vector<TextFileProblem> problems;                    // in file order
};

// Never fails: any bytes give some pairs and problems. A leading UTF-8 byte-order mark is not
// part of the first key.
TextFile ParseTextFile(std::string_view text);

// "line 4: empty text for key 'coins'", for reports that name the file.
std::string Describe(const TextFileProblem& problem);

}  // namespace org::vandrel::framework::models
