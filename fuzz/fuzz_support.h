#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A private folder for the inputs of readers that take only files, under
// TMPDIR (scripts/fuzz points it into its own temporary folder).
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string f = std::string(tmp && *tmp ? tmp : "/tmp") + "/varnholt-fuzz-" + std::to_string(getpid()) + "/";
    if (mkdir(f.c_str(), 0700) != 0 && errno != EEXIST) std::abort();
    return f;
  }();
  return folder;
}

inline std::string WriteInput(const char* name, const uint8_t* data, size_t size) {
  const std::string path = FuzzFolder() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

// A property of the code under test that the input broke: named, then the
// run stops as on a crash.
#define FUZZ_CHECK(condition)                                         \
  do {                                                                \
    if (!(condition)) {                                               \
      std::fprintf(stderr, "property failed: %s\n", #condition);    \
      std::abort();                                                   \
    }                                                                 \
  } while (0)
