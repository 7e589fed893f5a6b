// Feeds arbitrary bytes to the language text file's reader, and each text it finds to the
// upper-casing and the parameter of a text view: nothing crashes, keys are unique and non-empty,
// no key or text spans two lines, upper case is upper already and never longer, and a parameter
// shorter than "{0}" never lengthens a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "framework/localization/text_case.h"
#include "framework/localization/text_file.h"
#include "framework/localization/text_format.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool OneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const org::vandrel::framework::models::TextFile file = org::vandrel::framework::models::ParseTextFile(bytes);
  std::set<std::string_view> keys;
  for (const auto& [key, text] : file.pairs) {
    Require(!key.empty() && !text.empty() && OneLine(key) && OneLine(text));
    Require(key.find("___") == std::string::npos);
    Require(keys.insert(key).second);
    const std::string upper = org::vandrel::framework::models::ToUpperUtf8(text);
    Require(upper.size() <= text.size() && org::vandrel::framework::models::ToUpperUtf8(upper) == upper);
    Require(org::vandrel::framework::models::FormatWithParam(text, "7").size() <= text.size());
  }
  for (const auto& problem : file.problems) Require(problem.line >= 1);
  return 0;
}
