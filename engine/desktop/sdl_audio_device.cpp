/*
 * Connects the engine's mixer to SDL's audio callback. Open starts the audio subsystem and the
 * output, after which SDL calls Feed on its own thread until the device is destroyed; the session
 * installs such a device in the engine's audio and takes it out again.
 */
#include "engine/desktop/sdl_audio_device.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log_stream.h"

namespace engine::desktop {

namespace {

// About 10 ms at 48 kHz: short enough that a shot is heard on the frame it was fired.
constexpr int BUFFER_FRAMES = 512;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(LogStream& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("SdlAudioDevice: no audio output, the game plays silent (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = OUTPUT_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = BUFFER_FRAMES;
  want.callback = &SdlAudioDevice::Feed;
  // SDL keeps this raw pointer for Feed. Moving the unique_ptr later is fine, since the object
  // itself stays where it is.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the mixer's format holds.
  device->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->_device == 0) {
    log.Warning(std::string("SdlAudioDevice: no audio output, the game plays silent (") + SDL_GetError() + ")");
    // The destructor does nothing while `_device` is 0, so the subsystem start is balanced here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(device->_device, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Feed(void* self, std::uint8_t* stream, int bytes) {
  // SDL counts bytes, the mixer frames: a stereo float frame is 8 bytes, so 4096 bytes are 512
  // frames.
  static_cast<SdlAudioDevice*>(self)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

SdlAudioSession::SdlAudioSession(Engine& engine) {
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(engine.Log());
  if (!device) return;
  audio::Audio::SetDevice(std::move(device));
  _open = true;
}

SdlAudioSession::~SdlAudioSession() {
  // A session that found no output installed nothing, so it leaves the current device alone.
  if (_open) audio::Audio::SetDevice(nullptr);
}

}  // namespace engine::desktop
