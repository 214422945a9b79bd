#pragma once
// The sound service's two fixed tables: the common sound-effect slots every subsystem plays by
// number (the clip is "CommonSfx/" + the slot's name) and the sound packs, named groups of uncommon
// effect names (clips under "UncommonSfx/") that a room's memory object makes resident.
#include <array>
#include <span>
#include <string_view>

namespace sound_tables {

// ---- the common table ----
inline constexpr int kCommonSlots = 250;
// The name of every slot in slot order; an empty name is a slot with no clip (45 to 49, 74 to 79,
// 85, 86 and 88). Groups callers compute into: 30 to 44 footsteps (30 + ground material, 40 in
// water), 50 to 57 / 58 to 69 / 70 to 73 the voice syllables "f_", "m_" and "r_", 80 to 84 and 230
// to 234 the notes C, E, B flat, F and A of two instruments, 235 to 240 the six melodies.
extern const std::array<std::string_view, kCommonSlots> kCommonSfxNames;

// ---- the sound packs ----
struct SoundPack {
  std::string_view name;
  std::span<const std::string_view> names;  // in order; packs that share a list share the span
};
inline constexpr int kSoundPackCount = 99;
extern const std::array<SoundPack, kSoundPackCount> kSoundPacks;

// The pack of that exact name (case matters), or nullptr.
const SoundPack* FindSoundPack(std::string_view name);

}  // namespace sound_tables
