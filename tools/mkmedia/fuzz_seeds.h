#pragma once

#include <filesystem>

namespace mkmedia {

// Seed corpora for the fuzzing targets, one folder per reader, taken from the
// media tree under media_root (already written) and from the settings format.
// False with a line on standard error when a folder cannot be written.
bool WriteFuzzSeeds(const std::filesystem::path& media_root, const std::filesystem::path& out);

}  // namespace mkmedia
