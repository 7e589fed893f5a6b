// Feeds arbitrary bytes to the readers of the game's two save records. Beyond not crashing: an
// accepted record comes back equal after a write and a read, and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/model/params_file.h"
#include "game/model/user_data_record.h"

namespace {

using org::vandrel::corvath::ParamsFile;
using org::vandrel::framework::services::SaveRecord;
using org::vandrel::pellmoor::models::UserData;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Compares by bits, so a NaN read from the input still equals itself.
bool SameBits(const UserData& a, const UserData& b) {
  const double coinsA = a.Coins(), coinsB = b.Coins();
  const float progressA = a.StageProgress(), progressB = b.StageProgress();
  return std::memcmp(&coinsA, &coinsB, sizeof coinsA) == 0 && a.Level() == b.Level() && a.Stage() == b.Stage() &&
         std::memcmp(&progressA, &progressB, sizeof progressA) == 0;
}

template <class T, class Same>
void CheckRoundTrip(std::string_view bytes, Same same) {
  engine::Result<T> record = SaveRecord<T>::Decode(bytes);
  if (!record) return;
  const std::string written = SaveRecord<T>::Encode(record.Value());
  engine::Result<T> back = SaveRecord<T>::Decode(written);
  Check(back.Ok() && same(back.Value(), record.Value()));
  Check(SaveRecord<T>::Encode(back.Value()) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip<UserData>(bytes, SameBits);
  CheckRoundTrip<ParamsFile>(bytes, [](const ParamsFile& a, const ParamsFile& b) { return a == b; });
  return 0;
}
