// What decodes the data's sound and picture files when the data is checked: the
// platform's own decoders in the game and for --check-data (SDL's WAV loader, libogg and
// libvorbisfile, libpng), so a file is refused for what would keep it from playing; by
// default only that each file can be read whole.
#pragma once

#include "engine/audio/SoundFileInfo.h"
#include "engine/render/FileFormats.h"

namespace quenby {

struct FileDecoders {
  engine::SoundFileReader sound = engine::ReadSoundFileWhole;
  engine::PictureCheck picture = engine::AnyPicture;
};

}  // namespace quenby
