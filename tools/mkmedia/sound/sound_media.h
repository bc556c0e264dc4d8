#pragma once

#include <filesystem>

namespace mkmedia {

// The sounds of the sound system and the start-up scenes, under root:
// Data1\Sound\SE\se\"no.wav" (a few silent milliseconds the sound system
// plays to wake the device), Data3\Sound\Music\"BGM01.WAV" (title; long
// enough to stream) and "BGM02.wav" (kingdom selection; held whole), and the
// lords' voices Data3\Sound\voice\"000".."039" and "b100".."b139" (.wav).
// False when any file fails.
bool WriteSoundMedia(const std::filesystem::path& root);

}  // namespace mkmedia
