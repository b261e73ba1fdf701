// The scripted-input parser: any text is a script in frame order or a refusal naming a line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::vector<engine::ScriptEvent> events;
  std::string error;
  if (engine::ScriptedInput::Parse(fuzz::Text(data, size), events, error, "fuzz")) {
    for (size_t i = 1; i < events.size(); ++i) fuzz::Expect(events[i - 1].frame <= events[i].frame, "frame order");
  } else {
    fuzz::Expect(error.find("fuzz") != std::string::npos, "the refusal names the script");
  }
  return 0;
}
