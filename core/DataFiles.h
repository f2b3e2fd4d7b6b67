#pragma once
// Every data file the tools make and the game uses, by bare name: the game opens the meshes and
// pictures in its working folder (the data folder) and links the sounds in. The build reads the
// quoted names of this file to know which files the tools make, so every name stands here once,
// in quotes, and nowhere else in this file is a name quoted.
#include <cstddef>
#include <iterator>

namespace DataFiles {

// Meshes.
inline constexpr const char kTableMesh[] = "TableB004.ase";
inline constexpr const char kBoardMesh[] = "BoardA000.ase";
inline constexpr const char kMarkerMesh[] = "PieceB000.ase";  // the plate that marks a slot
inline constexpr const char kPieceMesh[] = "PieceA002.ase";
inline constexpr const char kHandMesh[] = "HandA005.ase";
inline constexpr const char* kMeshes[] = {kTableMesh, kBoardMesh, kMarkerMesh, kPieceMesh, kHandMesh};

// The pictures the meshes name, and the desktop icons.
inline constexpr const char kFelt[] = "Felt.jpg";
inline constexpr const char kWood[] = "Wood.jpg";
inline constexpr const char kRack[] = "Rack.jpg";
inline constexpr const char kSkin[] = "Skin.jpg";
inline constexpr const char kMarker[] = "Marker.jpg";
inline constexpr const char kCuff[] = "Cuff.jpg";
inline constexpr const char kIcon64[] = "Dorim64.png";
inline constexpr const char kIcon128[] = "Dorim128.png";
inline constexpr const char* kPictures[] = {kFelt, kWood, kRack, kSkin, kMarker, kCuff, kIcon64, kIcon128};
// The pictures the meshes name, which the game opens from its data folder (the icons are the
// desktop's).
inline constexpr const char* kScenePictures[] = {kFelt, kWood, kRack, kSkin, kMarker, kCuff};

// The piece faces: colour letter, value in two digits; the jokers last.
// clang-format off: one colour a line
inline constexpr const char* kFaces[] = {
    "R01.jpg", "R02.jpg", "R03.jpg", "R04.jpg", "R05.jpg", "R06.jpg", "R07.jpg", "R08.jpg", "R09.jpg",
    "R10.jpg", "R11.jpg", "R12.jpg", "R13.jpg", "Y01.jpg", "Y02.jpg", "Y03.jpg", "Y04.jpg", "Y05.jpg",
    "Y06.jpg", "Y07.jpg", "Y08.jpg", "Y09.jpg", "Y10.jpg", "Y11.jpg", "Y12.jpg", "Y13.jpg", "L01.jpg",
    "L02.jpg", "L03.jpg", "L04.jpg", "L05.jpg", "L06.jpg", "L07.jpg", "L08.jpg", "L09.jpg", "L10.jpg",
    "L11.jpg", "L12.jpg", "L13.jpg", "B01.jpg", "B02.jpg", "B03.jpg", "B04.jpg", "B05.jpg", "B06.jpg",
    "B07.jpg", "B08.jpg", "B09.jpg", "B10.jpg", "B11.jpg", "B12.jpg", "B13.jpg", "J01.jpg", "J02.jpg",
};
// clang-format on

// Sounds, each linked into the program as a resource of type WAVE named after its file without
// the extension.
inline constexpr const char kBounceSound[] = "Bounce.wav";
inline constexpr const char kTakeSound[] = "Take.wav";
inline constexpr const char kPutDownSound[] = "PutDown.wav";
inline constexpr const char kWinSound[] = "Win.wav";
inline constexpr const char kLossSound[] = "Loss.wav";
inline constexpr const char* kSounds[] = {kBounceSound, kTakeSound, kPutDownSound, kWinSound, kLossSound};

inline constexpr size_t kFileCount =
    std::size(kMeshes) + std::size(kPictures) + std::size(kFaces) + std::size(kSounds);

}  // namespace DataFiles
