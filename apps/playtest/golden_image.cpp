/*
 * Turns surfaces into packed RGB bytes, moves such images to and from PNG files, and compares two
 * of them. The routines share one layout, three bytes a pixel, row after row without padding, so
 * an image's buffer must hold width * height * 3 bytes.
 */
#include "golden_image.h"

#include <cstring>

#include "platform/image_file.h"

RgbImage ImageOfSurface(const platform::Surface& s) {
  RgbImage image{s.Width(), s.Height(), {}};
  image.rgb.reserve(static_cast<size_t>(s.Width()) * s.Height() * 3);
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      // Without an RGB format the pixel is a palette index; the mask keeps it within 0..255.
      const platform::ColorRef c = s.Format().rgb ? platform::ColorFromPixel(s.Format(), s.GetPixel(x, y))
                                                  : s.Palette()[s.GetPixel(x, y) & 0xFF];
      image.rgb.push_back(platform::RedOf(c));
      image.rgb.push_back(platform::GreenOf(c));
      image.rgb.push_back(platform::BlueOf(c));
    }
  return image;
}

bool ReadPng(const std::string& path, RgbImage* image, std::string* error) {
  return platform::ReadPngImage(path, &image->width, &image->height, &image->rgb, error);
}

bool WritePng(const std::string& path, const RgbImage& image) {
  auto surface = platform::Surface::Create(image.width, image.height, platform::PixelFormat::Rgb888(24));
  if (!surface) return false;
  const uint8_t* p = image.rgb.data();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x, p += 3)
      surface->SetPixel(x, y, platform::PixelFromColor(surface->Format(), platform::Rgb(p[0], p[1], p[2])));
  return platform::SaveSurfaceImage(*surface, path);
}

ImageDifference CompareImages(const RgbImage& expected, const RgbImage& actual) {
  ImageDifference d;
  d.picture = actual;
  if (expected.width != actual.width || expected.height != actual.height) {
    // Unequal sizes are not compared pixel by pixel: the whole actual area counts as different,
    // the picture stays an unmarked copy and the first position stays -1, -1.
    d.same_size = false;
    d.pixels = static_cast<long>(actual.width) * actual.height;
    return d;
  }
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      // At width 640 the pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
      const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
      uint8_t* out = &d.picture.rgb[i];
      if (std::memcmp(&expected.rgb[i], &actual.rgb[i], 3) != 0) {
        if (d.pixels++ == 0) d.first_x = x, d.first_y = y;
        out[0] = 255, out[1] = 0, out[2] = 0;
      } else {
        // A dim grey of the same brightness keeps the screen recognisable.
        const uint8_t grey = static_cast<uint8_t>((out[0] + out[1] + out[2]) / 6);
        // Dividing by 6 halves the mean: (60, 90, 150) becomes 50. No grey exceeds 127, so the red
        // marks stand out.
        out[0] = out[1] = out[2] = grey;
      }
    }
  return d;
}
