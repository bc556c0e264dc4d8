#pragma once

#include <memory>
#include <string_view>

#include "platform/surface.h"

namespace engine {

enum LoadImageFlags : unsigned {
  kLoadFromFile = 1,      // name is a picture file, else a bitmap resource of the program
  kCreateDibSection = 2,  // keep the picture's colours exactly (32 bits a pixel)
};

// Loads a picture as a bitmap. A picture file that is missing is replaced by
// its substitute; one that still cannot be read asks for the disc when it
// lies on the installation source, and otherwise says so and closes the game.
// Bitmap resources are the files "Resource\<name>.BMP" beside the program; a
// missing one gives null without a message. cx and cy, when nonzero, stretch
// the picture to that width and height.
std::unique_ptr<platform::Surface> LoadImageFile(std::string_view name, int cx, int cy, unsigned flags);

}  // namespace engine
