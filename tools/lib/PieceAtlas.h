#pragma once
// How a piece's one texture is laid out: the face picture fills the top of the image, a plain
// ivory strip at the bottom dresses the back and the sides. Shared by the piece mesh and the
// face pictures so the two agree.
namespace PieceAtlas {

constexpr int kWidth = 128;
constexpr int kHeight = 256;
constexpr int kFaceHeight = 224;  // rows 0..223: the face; rows 232..255: ivory

constexpr double kFaceV = static_cast<double>(kFaceHeight) / kHeight;
// The part of the ivory strip the back and sides map to, clear of the face above.
constexpr double kIvoryU0 = 0.15, kIvoryU1 = 0.85;
constexpr double kIvoryV0 = 240.0 / kHeight, kIvoryV1 = 252.0 / kHeight;

// The piece's size in world units; its face is on +z.
constexpr double kHalfWidth = 1.4;
constexpr double kHalfHeight = 2.5;
constexpr double kHalfThickness = 0.25;
constexpr double kBevel = 0.12;

}  // namespace PieceAtlas
