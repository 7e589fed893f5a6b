// The save records' layouts on untrusted bytes: every cut of a real file fails, and well-formed
// streams whose objects are not the record asked for are refused with the reason.
#include <gtest/gtest.h>

#include <memory>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/stream_writer.h"
#include "engine/nrbf/tests/stream_builder.h"
#include "game/model/params_file.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::corvath {
namespace {

using framework::services::SaveRecord;
using pellmoor::models::UserData;
namespace nrbf = engine::nrbf;

// Looks for the reason as part of the error, so the text around it may change. The record type has
// to be named at each call, since the bytes do not determine it.
template <class T>
void ExpectRefused(const std::string& bytes, const char* reason) {
  engine::Result<T> result = SaveRecord<T>::Decode(bytes);
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find(reason), std::string::npos) << result.Error();
}

TEST(SaveRecordsTest, EveryCutOfAValidFileFails) {
  const std::string user = SaveRecord<UserData>::Encode(UserData::FromValues(3.5, 2, 9, 0.25f));
  const std::string params = SaveRecord<ParamsFile>::Encode(ParamsFile::Grown({{"army", 3}, {"damage", 1}, {"speed", 5}}));
  // Runs from the empty input up to one byte short of the whole file. The full files are decoded
  // at the end, which shows that the cut causes the failures and not the data.
  for (std::size_t length = 0; length < user.size(); ++length)
    ASSERT_FALSE(SaveRecord<UserData>::Decode(std::string_view(user).substr(0, length)).Ok()) << "User cut to " << length;
  for (std::size_t length = 0; length < params.size(); ++length)
    ASSERT_FALSE(SaveRecord<ParamsFile>::Decode(std::string_view(params).substr(0, length)).Ok()) << "Params cut to " << length;
  EXPECT_TRUE(SaveRecord<UserData>::Decode(user).Ok());
  EXPECT_TRUE(SaveRecord<ParamsFile>::Decode(params).Ok());
}

// A list of `size` with one ParamData item and a spare slot, in a foreign library.
std::string ListOf(std::int32_t size, nrbf::Member level) {
  // The item carries the expected class name but a foreign library, so a refusal has to come from
  // its shape.
  auto item = std::make_shared<nrbf::ClassObject>();
  item->name = "org.vandrel.corvath.ParamData";
  item->library = "Lib";
  item->members = {{"Name", nrbf::TypeInfo::Text(), std::string("army")}, std::move(level)};
  nrbf::Value list = nrbf::MakeClassList(item->name, "Lib", {.items = {item}, .capacity = 2, .version = 1});
  // The list is built correctly with one item, then its stored size is overwritten. With 2, it
  // claims the empty spare slot as a second item.
  std::get<std::shared_ptr<nrbf::ClassObject>>(list)->members[1].value = nrbf::Primitive::Int32(size);
  return nrbf::WriteStream(list).Value();
}

TEST(SaveRecordsTest, WrongShapesAreNotTakenAsRecords) {
  const nrbf::Member intLevel{"Level", nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive::Int32(2)};
  const nrbf::Member doubleLevel{"Level", nrbf::TypeInfo::Of(nrbf::PrimitiveType::Double), nrbf::Primitive::Double(2)};
  // The accepted case comes first: each list refused below differs from it in one respect, either
  // the size or the type of Level.
  ASSERT_TRUE(SaveRecord<ParamsFile>::Decode(ListOf(1, intLevel)).Ok());

  // Item 1 is the spare slot, which holds null.
  ExpectRefused<ParamsFile>(ListOf(2, intLevel), "list item 1 is not a ParamData");
  ExpectRefused<ParamsFile>(ListOf(1, doubleLevel), "list item 0 needs Name");
  // Each record type is also given the other's valid stream, here and in the UserData check that
  // follows.
  ExpectRefused<ParamsFile>(SaveRecord<UserData>::Encode(UserData::NewInstance()), "not a generic list");

  ExpectRefused<UserData>(ListOf(1, intLevel), "not a UserData");
  // Built by hand because Encode would write Coins with its proper type. The class and field names
  // match, but Coins holds the integer 200 where the record needs a double, and it must be refused
  // rather than converted.
  const std::string intCoins = nrbf::testing::StreamBuilder()
                                   .Header()
                                   .Library()
                                   .Byte(5).Int(1).Text("UserData").Int(4)
                                   .Text("Coins").Text("Level").Text("Stage").Text("StageProgress")
                                   .Byte(0).Byte(0).Byte(0).Byte(0).Byte(8).Byte(8).Byte(8).Byte(11).Int(2)
                                   .Int(200).Int(1).Int(1).Int(0)
                                   .End()
                                   .Bytes();
  ExpectRefused<UserData>(intCoins, "Coins (double)");
}

}  // namespace
}  // namespace org::vandrel::corvath
