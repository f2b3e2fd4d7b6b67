// Draws the game's start view from the generated data into a PNG, for looking at the meshes and
// pictures together: the table, the stock, four racks with pieces, the slot marker and the hand.
// Usage: dorim_mesh_preview DATA_DIR OUT.png [EYE_X EYE_Y EYE_Z [AT_X AT_Y AT_Z]]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/TableGeometry.h"
#include "game/GameTable.h"
#include "game/PieceRules.h"
#include "game/WinTest.h"
#include "models/Piece.h"
#include "models/RotatedModel.h"
#include "tools/lib/ImageFiles.h"
#include "tools/preview/RasterDevice.h"
#include "view/Camera.h"
#include "view/StartPose.h"

namespace {

constexpr float kQuarter = static_cast<float>(std::numbers::pi / 2);
// Half a turn about x. It brings a piece's face from +z round to -z with its -y edge up, which is
// the way round in which the face picture reads upright.
constexpr float kStanding = 3.2415926f;

// The world matrix has to reach the device before the mesh does, because the device projects the
// vertices during the draw call with whatever matrix was set last.
void Draw(Device& device, Model& model)
{
    model.ApplyWorldTransform(&device);
    model.DrawMesh(&device);
}

// Each call builds its own Piece, so no angle, position or face carries over from the piece drawn
// before. The face picture for nId is passed along with the mesh because one mesh serves all
// pieces.
void DrawPiece(Device& device, int nId, const Vector3& vAt, float fAngleX, float fAngleY)
{
    Piece piece;
    piece.LoadAse(&device, DataFiles::kPieceMesh, FaceTextureName(nId).c_str());
    piece.SetPosition(vAt);
    piece.SetAngleX(fAngleX);
    piece.SetAngleY(fAngleY);
    Draw(device, piece);
}

// Slots are numbered row by row: with 20 to a row, slot 22 is column 2 of row 1. The result is the
// slot's centre, lowered by fDrop in y and shifted by fNearer towards smaller z. It knows nothing
// of players; callers add the turn about y.
Vector3 Slot(int s, float fDrop, float fNearer)
{
    const int c = s % TableGeometry::kSlotsPerRow, r = s / TableGeometry::kSlotsPerRow;
    return {static_cast<float>(TableGeometry::SlotCentreX(c)),
            static_cast<float>(TableGeometry::SlotCentreY(r)) - fDrop,
            static_cast<float>(TableGeometry::SlotCentreZ(r)) - fNearer};
}

// Draws one player's rack with its pieces, and the marker when nHover is a slot number; a negative
// nHover means no marker. Board and pieces get the same positions for every player and differ only
// in the angle about y. The marker gets no such turn, so it fits player 0 only.
void DrawBoard(Device& device, int nPlayer, int nHover)
{
    RotatedModel board;
    board.LoadAse(&device, DataFiles::kBoardMesh, "");
    board.MoveY(static_cast<float>(-TableGeometry::kBoardDrop));
    board.SetAngleY(nPlayer * kQuarter);
    Draw(device, board);
    for (int s = 0; s < kSlotCount; ++s) {
        // Row 0 is filled up to column 13 and row 1 up to column 9 (14 - 1 * 4 = 10 pieces). The
        // piece number is only a spread of different faces, kept in range by the remainder: player
        // 1, slot 2 starts from 37 + 14 = 51.
        if (s % TableGeometry::kSlotsPerRow < 14 - (s / TableGeometry::kSlotsPerRow) * 4) {
            DrawPiece(device, (nPlayer * 37 + s * 7) % kPieceCount, Slot(s, 0, 0), kStanding,
                      nPlayer * kQuarter);
        }
    }
    if (nHover >= 0) {
        RotatedModel marker;
        marker.LoadAse(&device, DataFiles::kMarkerMesh, "");
        // The marker's mesh spans y = 0 to 5 from its origin, so lowering it by 2.5 centres the
        // plate on the slot.
        marker.SetPosition(Slot(nHover, 2.5f, 1.0f));
        marker.SetAngleX(0.1f);
        marker.ApplyWorldTransform(&device);
        // Blending multiplies with what is already in the picture, so the plate comes after the
        // rack and its pieces. It is switched off again at once, or the next models would be
        // multiplied in too.
        device.SetRenderState(RenderState::AlphaBlendEnable, 1);
        marker.DrawMesh(&device);
        device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
}

void DrawScene(Device& device)
{
    Model table;
    table.LoadAse(&device, DataFiles::kTableMesh, "");
    Draw(device, table);
    for (int k = 0; k < kStackCount; ++k) {
        for (int j = 0; j < kStackHeight; ++j) {
            // A quarter turn about x lays a piece flat, and its sign decides which way the face
            // points: positive is down, negative up. Just this one piece of the stock shows its
            // face.
            const bool bTurnedUp = k == 5 && j == 0;
            DrawPiece(device, k * kStackHeight + j,
                      {static_cast<float>(TableGeometry::StackX(k)),
                       static_cast<float>(TableGeometry::StackLayerY(j)), 0},
                      bTurnedUp ? -kQuarter : kQuarter, 0);
        }
    }
    // Counts down so that player 0's rack, the one with the blended marker, is drawn after the
    // table, the stock and the other racks.
    for (int p = 3; p >= 0; --p) {
        DrawBoard(device, p, p == 0 ? 22 : -1);
    }
    RotatedModel hand;
    hand.LoadAse(&device, DataFiles::kHandMesh, "");
    hand.SetPosition({-5.0f, 108.0f, -56.0f});
    // The held piece is placed relative to the hand, so moving the hand takes the piece along.
    DrawPiece(device, 11, hand.GetPosition() + Vector3{-4.2f, -0.2f, 2.0f}, kStanding, 0);
    Draw(device, hand);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 6 && argc != 9) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT.png [EYE_X EYE_Y EYE_Z [AT_X AT_Y AT_Z]]\n", argv[0]);
        return 2;
    }
    // The output path is made absolute before the chdir below; a relative one would otherwise end
    // up inside DATA_DIR. The change of folder is needed because the meshes are loaded by the bare
    // names in DataFiles.
    const std::string sOut = argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot be entered\n", argv[1]);
        return 1;
    }
    // The game's start view unless an eye (and a point to look at) is given.
    Camera camera(StartPose::kEye, StartPose::kLookAt);
    camera.RotateEyeX(StartPose::kPitch);
    if (argc >= 6) {
        const Vector3 vEye{std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr),
                           std::strtof(argv[5], nullptr)};
        const Vector3 vAt = argc == 9 ? Vector3{std::strtof(argv[6], nullptr), std::strtof(argv[7], nullptr),
                                                std::strtof(argv[8], nullptr)}
                                      : StartPose::kLookAt;
        // Replaces the whole camera, so the start view's pitch does not apply to an eye given on
        // the command line.
        camera = Camera(vEye, vAt);
    }
    RasterDevice device(1024, 768);
    device.SetTransform(TransformType::View, camera.ViewMatrix());
    device.SetTransform(TransformType::Projection, camera.ProjectionMatrix());
    device.Clear(kClearTarget | kClearDepth, 0x000000FF, 1.0f, 0);
    DrawScene(device);
    return WritePng(device.Picture(), sOut) ? 0 : 1;
}
