// The Ogg Vorbis decoder's implementation, built once here; the rest of the engine sees only
// audio_clip_loader.h. No stdio: clips are decoded from memory.
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
