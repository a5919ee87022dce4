// A pose clip in a compact binary form, for the content cache: what
// ParsePoseClip made of a file, stored as it is (the rotations already as
// quaternions), so reading it back gives the very same clip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/pose_clip.h"

namespace engine {

std::string EncodePoseClip(const PoseClip& clip);
// The clip in `bytes`, named `name`; nullopt when the bytes are not a whole,
// well-formed encoding.
std::optional<PoseClip> DecodePoseClip(std::string_view bytes, std::string name);

}  // namespace engine
