#pragma once
// The two animated camera moves. Each steps the eye one unit towards its target every 5 ms and
// returns at once when another flight already runs; a stop request ends it between steps.
#include "core/StopToken.h"
#include "core/Vector3.h"
#include "view/CameraRig.h"

// Eye behind player nPlayer's board (0..3): the start-pose eye turned a quarter per player.
Vector3 FlightTarget(int nPlayer);

// Flies to the human's board, then restores the start pose (pitch -0.25, yaw 0).
void FlyHomeThread(StopToken stop, const CameraRig& rig);
// Flies to the board of rig.nWinner; pitch and yaw stay.
void FlyToWinnerThread(StopToken stop, const CameraRig& rig);

// The start pose (view/StartPose.h), its angles and its distance; the caller holds the rig's lock.
void SetStartPose(const CameraRig& rig);
