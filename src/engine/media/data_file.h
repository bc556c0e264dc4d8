#pragma once

// Data files (sprite-sheet descriptions, scripts): opened through the
// substitute mechanism and read as records by the record reader.

#include <memory>
#include <string_view>

#include "readers/data_record.h"

namespace engine {

// The file at path, or when it is missing its substitute (key: the base name,
// plus "apj" or "txt" for those extensions). Null when neither opens.
std::unique_ptr<readers::DataFile> OpenDataFile(std::string_view path);

}  // namespace engine
