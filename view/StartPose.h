#pragma once
// The camera's start pose: behind the human's board, looking at the table's centre along the
// felt, then pitched down. The start of the game takes it, and so does the end of a flight home.
#include "core/TableGeometry.h"
#include "core/Vector3.h"

namespace StartPose {
inline constexpr Vector3 kEye{0.0f, static_cast<float>(TableGeometry::kFeltTop), -110.0f};
inline constexpr Vector3 kLookAt{0.0f, static_cast<float>(TableGeometry::kFeltTop), 0.0f};
inline constexpr float kPitch = -0.25f;  // radians, turned with RotateEyeX
inline constexpr float kYaw = 0.0f;
}  // namespace StartPose
