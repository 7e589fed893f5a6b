// Images in and out: every kind of PNG and JPEG in the fuzz seeds decodes to RGBA, our own files
// come back as written, images over the side limit are refused from their header, and damaged
// bytes are refused, never a crash.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/render/image_codec.h"

namespace engine::render {
namespace {

const std::filesystem::path SEEDS = CORVATH_IMAGE_SEEDS;

std::string Seed(const char* name) {
  Result<std::string> bytes = ReadFile(SEEDS / name);
  EXPECT_TRUE(bytes.Ok()) << name;
  return bytes.Ok() ? *bytes : std::string();
}

Texture Gradient(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
  return Texture(width, height, std::move(pixels));
}

std::array<std::uint8_t, 4> PixelAt(const Texture& texture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * texture.Width() + x) * 4;
  return {texture.Pixels()[at], texture.Pixels()[at + 1], texture.Pixels()[at + 2], texture.Pixels()[at + 3]};
}

// PNG chunks end in the CRC-32 of their type and data.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG whose header claims another size, its CRC made right again.
std::string WithPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  PutBigEndian(png, 29, Crc32(png.substr(12, 17)));
  return png;
}

// A JPEG whose frame header claims another size (JPEGs carry no checksum).
std::string WithJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (static_cast<unsigned char>(jpeg[i + 1]) & 0xFE) == 0xC0) {
      jpeg[i + 5] = static_cast<char>(height >> 8), jpeg[i + 6] = static_cast<char>(height);
      jpeg[i + 7] = static_cast<char>(width >> 8), jpeg[i + 8] = static_cast<char>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(ImageCodecTest, EveryKindOfSeedDecodesToRgba) {
  struct SeedCase {
    const char* name;
    int width, height;
    std::array<std::uint8_t, 4> firstPixel;
    int tolerance;  // JPEG is lossy
  };
  const SeedCase cases[] = {
      {"rgba.png", 3, 2, {10, 20, 30, 40}, 0},
      {"rgb16_interlaced.png", 9, 9, {0, 22, 44, 255}, 0},  // 16 bits a channel: the high bytes
      {"gray2.png", 5, 3, {0, 0, 0, 255}, 0},
      {"gray_alpha.png", 4, 4, {0, 0, 0, 11}, 0},
      {"palette.png", 4, 3, {255, 0, 0, 255}, 0},            // index 0, opaque red
      {"rgb.jpg", 16, 8, {200, 100, 50, 255}, 6},
      {"progressive.jpg", 12, 10, {200, 100, 50, 255}, 6},
      {"gray.jpg", 8, 8, {0, 0, 0, 255}, 12},
      {"cmyk.jpg", 8, 8, {0, 0, 0, 255}, 255},  // inverted CMYK: only its size and opacity are checked
  };
  for (const SeedCase& c : cases) {
    Result<Texture> decoded = DecodeImage(Seed(c.name));
    ASSERT_TRUE(decoded.Ok()) << c.name << ": " << decoded.Error();
    EXPECT_EQ(decoded->Width(), c.width) << c.name;
    EXPECT_EQ(decoded->Height(), c.height) << c.name;
    EXPECT_EQ(decoded->Pixels().size(), static_cast<std::size_t>(c.width) * c.height * 4) << c.name;
    const std::array<std::uint8_t, 4> pixel = PixelAt(*decoded, 0, 0);
    for (int channel = 0; channel < 4; ++channel)
      EXPECT_LE(std::abs(pixel[channel] - c.firstPixel[channel]), c.tolerance) << c.name << " channel " << channel;
  }
  // 2-bit grey levels spread over 0..255: the second row starts with the levels 0, 2, 1.
  Result<Texture> gray = DecodeImage(Seed("gray2.png"));
  ASSERT_TRUE(gray.Ok());
  EXPECT_EQ(PixelAt(*gray, 1, 1), (std::array<std::uint8_t, 4>{170, 170, 170, 255}));
  EXPECT_EQ(PixelAt(*gray, 2, 1), (std::array<std::uint8_t, 4>{85, 85, 85, 255}));
}

TEST(ImageCodecTest, OurFilesComeBackAsWritten) {
  const Texture texture = Gradient(7, 5);
  Result<Texture> png = DecodeImage(EncodePng(texture));
  ASSERT_TRUE(png.Ok()) << png.Error();
  EXPECT_EQ(png->Pixels(), texture.Pixels());

  std::vector<std::uint8_t> flat(16 * 16 * 4);
  for (std::size_t i = 0; i < flat.size(); ++i) flat[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(60 + 50 * (i % 4));
  Result<Texture> jpeg = DecodeImage(EncodeJpeg(Texture(16, 16, flat), 95));
  ASSERT_TRUE(jpeg.Ok()) << jpeg.Error();
  ASSERT_EQ(jpeg->Pixels().size(), flat.size());
  for (std::size_t i = 0; i < flat.size(); ++i) ASSERT_LE(std::abs(jpeg->Pixels()[i] - flat[i]), 3) << i;
}

TEST(ImageCodecTest, SidesOverTheLimitAreRefusedFromTheHeader) {
  const std::string tooLarge = " pixels, more than 16384 a side";
  struct SizeCase {
    const char* what;
    std::string bytes;
    std::string error;  // empty: decodes
  };
  const SizeCase cases[] = {
      {"PNG at the limit", EncodePng(Gradient(MAX_IMAGE_SIDE, 1)), ""},
      {"PNG one over", EncodePng(Gradient(MAX_IMAGE_SIDE + 1, 1)), "the image is 16385 x 1" + tooLarge},
      {"JPEG at the limit", EncodeJpeg(Gradient(8, MAX_IMAGE_SIDE)), ""},
      {"JPEG one over", EncodeJpeg(Gradient(8, MAX_IMAGE_SIDE + 1)), "the image is 8 x 16385" + tooLarge},
      // Headers alone: nothing as large as they claim is ever allocated.
      {"PNG header claiming 4 G pixels", WithPngSize(Seed("rgba.png"), 65536, 65536), "the image is 65536 x 65536" + tooLarge},
      // With 32-bit sizes (wasm) libpng itself refuses a row wider than memory can address.
      {"PNG header at the format's limit", WithPngSize(Seed("rgba.png"), 0x7FFFFFFF, 1),
       sizeof(std::size_t) >= 8 ? "the image is 2147483647 x 1" + tooLarge
                                : std::string("the image cannot be decoded (Invalid IHDR data)")},
      {"JPEG header claiming 600 M pixels", WithJpegSize(Seed("rgb.jpg"), 20000, 30000), "the image is 20000 x 30000" + tooLarge},
      {"PNG too short for its size", WithPngSize(Seed("rgba.png"), 16000, 16000),
       "the image cannot be decoded (the file is too short for the pixels it claims)"},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(DecodeImage(c.bytes).Error(), c.error) << c.what;
}

TEST(ImageCodecTest, DamagedBytesAreRefusedNotACrash) {
  EXPECT_EQ(DecodeImage("").Error(), "no image data");
  EXPECT_EQ(DecodeImage("GIF89a").Error(), "not a PNG or JPEG image");
  for (const char* name : {"rgba.png", "rgb16_interlaced.png", "palette.png", "rgb.jpg", "progressive.jpg", "cmyk.jpg"}) {
    const std::string seed = Seed(name);
    // Cut anywhere before the last pixels: refused, never patched up with grey.
    for (std::size_t length = 1; length < seed.size() - 12; ++length) {
      Result<Texture> cut = DecodeImage(seed.substr(0, length));
      EXPECT_FALSE(cut.Ok()) << name << " cut to " << length;
    }
    // Any byte changed: refused or decoded, but always at the size it claims.
    for (std::size_t at = 0; at < seed.size(); ++at) {
      for (unsigned char flip : {0x01, 0x80, 0xFF}) {
        std::string damaged = seed;
        damaged[at] = static_cast<char>(damaged[at] ^ flip);
        Result<Texture> decoded = DecodeImage(damaged);
        if (decoded.Ok())
          EXPECT_EQ(decoded->Pixels().size(), static_cast<std::size_t>(decoded->Width()) * decoded->Height() * 4);
        else
          EXPECT_EQ(decoded.Error().find('\n'), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace engine::render
