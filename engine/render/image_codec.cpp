#include "engine/render/image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

// Decoding goes through the system's PNG and JPEG libraries, which are hardened against hostile
// input. Both report errors by calling back, and the callback must not return: it jumps back to
// the decoder's setjmp. Everything the jump could leave half-changed (the library's state, the
// pixels) therefore lives in a Decoding owned by the caller, never in a local of the function that
// calls setjmp, and no object with a destructor is alive in the frames the jump skips.

namespace engine::render {

namespace {

// A compressed PNG stream cannot shrink its data by more than this (the deflate format's limit,
// with a margin): a file that claims more pixels than its size can hold is refused before its
// pixels are allocated.
constexpr std::uint64_t PNG_MAX_RATIO = 1100;
// A progressive JPEG needs about ten scans; hundreds only make decoding slow.
constexpr int JPEG_MAX_SCANS = 500;

struct Decoding {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;  // PNG: bytes read so far
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, row by row
  std::vector<std::uint8_t> row;     // JPEG: one decoded row before it becomes RGBA
  std::vector<png_bytep> rows;       // PNG: where each row goes
  std::string error;                 // empty while all is well
  bool tooLarge = false;             // width or height beyond MAX_IMAGE_SIDE
};

// Grows `buffer` to `size` elements; false when there is no memory for it, which the decoders turn
// into their own error (an exception must not cross them).
template <class T>
bool Resize(std::vector<T>& buffer, std::size_t size) noexcept {
  try {
    buffer.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// ---- PNG ----

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  static_cast<Decoding*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  if (length > decoding->size - decoding->offset) png_error(png, "the file ends early");
  std::memcpy(out, decoding->data + decoding->offset, length);
  decoding->offset += length;
}

// The image as RGBA, 8 bits a channel, whatever the file's colour type and depth.
bool DecodePngInto(Decoding& decoding) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    decoding.error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &decoding, PngRead);
  // Past the library's own limit (a million pixels a side) too, large images get the refusal below.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  decoding.width = static_cast<int>(std::min<png_uint_32>(width, INT32_MAX));
  decoding.height = static_cast<int>(std::min<png_uint_32>(height, INT32_MAX));
  if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
    decoding.tooLarge = true;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const std::uint64_t fileRowBytes =
      (static_cast<std::uint64_t>(width) * png_get_channels(png, info) * png_get_bit_depth(png, info) + 7) / 8;
  if (static_cast<std::uint64_t>(height) * (fileRowBytes + 1) > PNG_MAX_RATIO * decoding.size)
    png_error(png, "the file is too short for the pixels it claims");

  png_set_expand(png);  // palette and low bit depths to 8 bits, a transparent colour to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected pixel layout");

  if (!Resize(decoding.pixels, static_cast<std::size_t>(width) * height * 4) || !Resize(decoding.rows, height))
    png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) decoding.rows[y] = decoding.pixels.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, decoding.rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// ---- JPEG ----

struct JpegDecoder {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_source_mgr source;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  Decoding* decoding;
};

JpegDecoder& DecoderOf(j_common_ptr info) { return *reinterpret_cast<JpegDecoder*>(info->client_data); }

[[noreturn]] void JpegError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  DecoderOf(info).decoding->error = message;
  std::longjmp(DecoderOf(info).jump, 1);
}

// Warnings are damaged data (a file cut short, a broken segment), which the library would patch
// over with grey: such an image is refused instead.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) JpegError(info);
}

void JpegOutputMessage(j_common_ptr) {}

void JpegProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= JPEG_MAX_SCANS) return;
  DecoderOf(info).decoding->error = "more than " + std::to_string(JPEG_MAX_SCANS) + " scans";
  std::longjmp(DecoderOf(info).jump, 1);
}

void JpegInitSource(j_decompress_ptr) {}
void JpegTermSource(j_decompress_ptr) {}

// Past the end: the library's own convention, a warning (which refuses the file) and an end marker.
boolean JpegFillInput(j_decompress_ptr info) {
  static const JOCTET END[] = {0xFF, JPEG_EOI};
  WARNMS(info, JWRN_JPEG_EOF);
  info->src->next_input_byte = END;
  info->src->bytes_in_buffer = sizeof END;
  return TRUE;
}

void JpegSkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  if (static_cast<unsigned long>(count) > info->src->bytes_in_buffer) {
    JpegFillInput(info);
    return;
  }
  info->src->next_input_byte += count;
  info->src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// One decoded row of `components` channels (grey, RGB or Adobe's inverted CMYK) appended as RGBA.
// The pixels grow row by row, so a file that claims a large image but breaks off early never
// costs the memory of the whole image.
bool AppendRgbaRow(Decoding& decoding, int components) {
  const std::size_t width = static_cast<std::size_t>(decoding.width);
  const std::size_t at = decoding.pixels.size();
  if (!Resize(decoding.pixels, at + width * 4)) return false;
  const std::uint8_t* in = decoding.row.data();
  std::uint8_t* out = decoding.pixels.data() + at;
  for (std::size_t x = 0; x < width; ++x, in += components, out += 4) {
    if (components == 1) {
      out[0] = out[1] = out[2] = in[0];
    } else if (components == 3) {
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
    } else {
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * in[3] + 127) / 255);
    }
    out[3] = 255;
  }
  return true;
}

bool DecodeJpegInto(JpegDecoder& decoder) {
  jpeg_decompress_struct& info = decoder.info;
  Decoding& decoding = *decoder.decoding;
  info.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = JpegError;
  decoder.errors.emit_message = JpegMessage;
  decoder.errors.output_message = JpegOutputMessage;
  if (setjmp(decoder.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.client_data = &decoder;
  decoder.source = {decoding.data, decoding.size, JpegInitSource, JpegFillInput, JpegSkipInput, jpeg_resync_to_restart,
                    JpegTermSource};
  info.src = &decoder.source;
  decoder.progress.progress_monitor = JpegProgress;
  info.progress = &decoder.progress;

  jpeg_read_header(&info, TRUE);
  decoding.width = static_cast<int>(std::min<JDIMENSION>(info.image_width, INT32_MAX));
  decoding.height = static_cast<int>(std::min<JDIMENSION>(info.image_height, INT32_MAX));
  if (info.image_width > MAX_IMAGE_SIDE || info.image_height > MAX_IMAGE_SIDE) {
    decoding.tooLarge = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  // A few bytes of arithmetic coding can describe a whole large image, which a short, hostile file
  // uses to make decoding slow; cameras and the web use Huffman coding.
  if (info.arith_code) {
    decoding.error = "arithmetic-coded JPEG is not supported";
    jpeg_destroy_decompress(&info);
    return false;
  }
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    default: info.out_color_space = JCS_RGB; break;
  }
  jpeg_start_decompress(&info);
  const int components = info.output_components;
  if (components != 1 && components != 3 && components != 4) ERREXIT(&info, JERR_BAD_IN_COLORSPACE);
  decoding.width = static_cast<int>(info.output_width);
  decoding.height = static_cast<int>(info.output_height);
  if (!Resize(decoding.row, static_cast<std::size_t>(info.output_width) * components)) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 1);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = decoding.row.data();
    if (jpeg_read_scanlines(&info, &row, 1) != 1) ERREXIT(&info, JERR_INPUT_EMPTY);
    if (!AppendRgbaRow(decoding, components)) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 2);
  }
  // The pixels are all there; whatever follows the last scan is not read.
  jpeg_destroy_decompress(&info);
  return true;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const Texture& texture) {
  std::string out;
  stbi_write_png_to_func(Append, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(), texture.Width() * 4);
  return out;
}

std::string EncodeJpeg(const Texture& texture, int quality) {
  std::string out;
  stbi_write_jpg_to_func(Append, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                         std::clamp(quality, 1, 100));
  return out;
}

Result<Texture> DecodeImage(std::string_view bytes) {
  if (bytes.empty()) return Failure{"no image data"};
  static constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr unsigned char JPEG_SIGNATURE[] = {0xFF, 0xD8, 0xFF};
  auto startsWith = [&bytes](const unsigned char* signature, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
  };
  Decoding decoding{.data = reinterpret_cast<const unsigned char*>(bytes.data()), .size = bytes.size()};
  bool decoded = false;
  if (startsWith(PNG_SIGNATURE, sizeof PNG_SIGNATURE)) {
    decoded = DecodePngInto(decoding);
  } else if (startsWith(JPEG_SIGNATURE, sizeof JPEG_SIGNATURE)) {
    auto decoder = std::make_unique<JpegDecoder>();
    decoder->decoding = &decoding;
    decoded = DecodeJpegInto(*decoder);
  } else {
    return Failure{"not a PNG or JPEG image"};
  }
  if (decoding.tooLarge)
    return Failure{"the image is " + std::to_string(decoding.width) + " x " + std::to_string(decoding.height) +
                   " pixels, more than " + std::to_string(MAX_IMAGE_SIDE) + " a side"};
  if (!decoded) return Failure{"the image cannot be decoded (" + decoding.error + ")"};
  if (decoding.width <= 0 || decoding.height <= 0) return Failure{"the image has no pixels"};
  return Texture(decoding.width, decoding.height, std::move(decoding.pixels));
}

}  // namespace engine::render
