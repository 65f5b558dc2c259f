// key_script.h: keys as the bytes a terminal sends, the form of the headless run's key
// scripts and of recordings, with the recording's first line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tarvos {

// Turns the bytes a terminal sends into keys: a UTF-8 character is one key, CR, LF or
// CR LF is Enter, ESC [ A/B/C/D are the cursor keys, DEL and BS are backspace.
// The function keys are read as an xterm sends them (ESC O P for F1, ESC [ 5 ~ for Page
// Up, ...). A first line that begins "#tarvos-recording" is skipped: a recording keeps its
// seed there.
std::vector<Key> parseKeyScript(std::string_view bytes);
// A key as the bytes of a key script, which parseKeyScript reads back as the same key.
std::string keyScriptOf(const Key& key);
// The first line of a recording: "#tarvos-recording --seed N".
std::string recordingHeader(uint64_t seed);
// The seed on the first line of a recording, or nothing where the bytes are no recording.
std::optional<uint64_t> recordingSeed(std::string_view bytes);

}  // namespace tarvos
