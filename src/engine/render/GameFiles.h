// Files the engine opens by names of its own rather than names the data gives, relative to
// the data folder: the data check asks for them as it asks for the files the data names.
#pragma once

namespace quenby::engine {

inline constexpr const char* kGameFontFile = "fonts/game.ttf";  // copied in by the build
// Rasterised by the build from the same drawing as the installed desktop icons.
inline constexpr const char* kWindowIconFile = "art/quenby_icon.png";
inline constexpr const char* kBulletAtlasFile = "art/pollen_atlas.png";

}  // namespace quenby::engine
