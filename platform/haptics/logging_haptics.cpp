/*
 * Writes each feedback to the log as its lower-case name.
 */
#include "platform/haptics/logging_haptics.h"

#include <string>

namespace platform::haptics {

void LoggingHaptics::Play(Feedback feedback) { _log.Log(std::string("Haptics: ") + ToString(feedback)); }

}  // namespace platform::haptics
