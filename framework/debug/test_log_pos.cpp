/*
 * Formats the object's world position with two decimals and logs it on each update, for example
 * "log pos = (1.00, 2.50, -3.00)".
 */
#include "framework/debug/test_log_pos.h"

#include <cstdio>
#include <string>

#include "engine/core/transform.h"
#include "framework/core/log.h"

namespace org::vandrel::framework::debug {

void TestLogPos::Update() {
  const engine::Vector3 position = GetTransform().Position();
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
  Log::E(std::string("log pos = ") + text);
}

}  // namespace org::vandrel::framework::debug
