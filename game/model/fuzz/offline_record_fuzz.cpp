// Feeds arbitrary bytes to the readers of the offline earnings' stored values. Beyond not
// crashing: what they accept is in range, and writes back to text that reads as the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/model/offline_record.h"

namespace {

using org::vandrel::corvath::OfflineRecord;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<double> number = OfflineRecord::ParseNumber(text)) {
    Check(std::isfinite(*number) && *number >= 0);
    Check(OfflineRecord::ParseNumber(OfflineRecord::NumberText(*number)) == number);
  }
  const std::vector<OfflineRecord::StagePlay> stages = OfflineRecord::ParseStages(text);
  Check(stages.size() <= OfflineRecord::RECENT_STAGES);
  const std::vector<OfflineRecord::StagePlay> back = OfflineRecord::ParseStages(OfflineRecord::StagesText(stages));
  Check(back.size() == stages.size());
  for (std::size_t i = 0; i < stages.size(); ++i) {
    Check(stages[i].seconds > 0 && stages[i].coins >= 0);
    Check(back[i].coins == stages[i].coins && back[i].seconds == stages[i].seconds);
  }
  return 0;
}
