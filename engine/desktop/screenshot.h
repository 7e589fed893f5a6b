#pragma once
// Saving what the window last showed, for the screenshots in the docs and for checking frames by
// eye.

#include <filesystem>
#include <string>

namespace engine::gl {
class GlRenderDevice;
}

namespace engine::desktop {

// Writes the last presented frame as a PNG file. False (with `error` set) when nothing was
// presented yet or the file cannot be written.
bool SaveScreenshot(const gl::GlRenderDevice& device, const std::filesystem::path& path, std::string& error);

}  // namespace engine::desktop
