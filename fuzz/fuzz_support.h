#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// A private folder for the inputs of readers that take only files.
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string f = "/tmp/varnholt-fuzz-" + std::to_string(getpid()) + "/";
    std::string cmd = "mkdir -p " + f;
    if (std::system(cmd.c_str()) != 0) std::abort();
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
