#pragma once
// The game's mesh files, each built in the game's world units (y up, left-handed).
#include "tools/lib/AseWriter.h"

AseWriter MakeTableFile();   // TableB004.ase: felt top at y = 101, rim, apron and legs
AseWriter MakeBoardFile();   // BoardA000.ase: player 0's rack, two tiers of 20 slots
AseWriter MakeMarkerFile();  // PieceB000.ase: the plate that tints the slot under the hand
AseWriter MakePieceFile();   // PieceA002.ase: one piece, its face on +z
AseWriter MakeHandFile();    // HandA005.ase: a right hand gripping a piece at its left
