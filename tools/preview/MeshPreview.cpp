// Draws the game's start view from the generated data into a PNG, for looking at the meshes and
// pictures together: the table, the stock, four racks with pieces, the slot marker and the hand.
// Usage: dorim_mesh_preview DATA_DIR OUT.png [EYE_X EYE_Y EYE_Z [AT_X AT_Y AT_Z]]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "models/Piece.h"
#include "models/RotatedModel.h"
#include "tools/lib/ImageFiles.h"
#include "tools/preview/RasterDevice.h"

namespace {

constexpr float kQuarter = static_cast<float>(std::numbers::pi / 2);
constexpr float kStanding = 3.2415926f;

std::string FaceName(int nId)
{
    if (nId >= 104) {
        return nId == 104 ? "J01.jpg" : "J02.jpg";
    }
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%c%02d.jpg", "RYLB"[nId / 26], nId % 13 + 1);
    return sz;
}

void Draw(Device& device, Model& model)
{
    model.ApplyWorldTransform(&device);
    model.DrawMesh(&device);
}

void DrawPiece(Device& device, int nId, const Vector3& vAt, float fAngleX, float fAngleY)
{
    Piece piece;
    piece.LoadAse(&device, "PieceA002.ase", FaceName(nId).c_str());
    piece.SetPosition(vAt);
    piece.SetAngleX(fAngleX);
    piece.SetAngleY(fAngleY);
    Draw(device, piece);
}

Vector3 Slot(int s, float fDrop, float fNearer)
{
    const int c = s % 20, r = s / 20;
    return {static_cast<float>(3.0 * c + 1.5 - 30), static_cast<float>(5.0 * r + 2.5 + 102 + 0.8 * r) - fDrop,
            static_cast<float>(1.6 * r - 51) - fNearer};
}

void DrawBoard(Device& device, int nPlayer, int nHover)
{
    RotatedModel board;
    board.LoadAse(&device, "BoardA000.ase", "");
    board.MoveY(-0.5f);
    board.SetAngleY(nPlayer * kQuarter);
    Draw(device, board);
    for (int s = 0; s < 40; ++s) {
        if (s % 20 < 14 - (s / 20) * 4) {
            DrawPiece(device, (nPlayer * 37 + s * 7) % 106, Slot(s, 0, 0), kStanding, nPlayer * kQuarter);
        }
    }
    if (nHover >= 0) {
        RotatedModel marker;
        marker.LoadAse(&device, "PieceB000.ase", "");
        marker.SetPosition(Slot(nHover, 2.5f, 1.0f));
        marker.SetAngleX(0.1f);
        marker.ApplyWorldTransform(&device);
        device.SetRenderState(RenderState::AlphaBlendEnable, 1);
        marker.DrawMesh(&device);
        device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
}

void DrawScene(Device& device)
{
    Model table;
    table.LoadAse(&device, "TableB004.ase", "");
    Draw(device, table);
    for (int k = 0; k < 15; ++k) {
        for (int j = 0; j < 7; ++j) {
            const bool bTurnedUp = k == 5 && j == 0;
            DrawPiece(device, (k * 7 + j) % 106, {-24.5f + 3.5f * k, 104.25f - 0.5f * j, 0},
                      bTurnedUp ? -kQuarter : kQuarter, 0);
        }
    }
    for (int p = 3; p >= 0; --p) {
        DrawBoard(device, p, p == 0 ? 22 : -1);
    }
    RotatedModel hand;
    hand.LoadAse(&device, "HandA005.ase", "");
    hand.SetPosition({-5.0f, 108.0f, -56.0f});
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
    const std::string sOut = argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot be entered\n", argv[1]);
        return 1;
    }
    Vector3 vEye{0, 128.2f, -106.6f};
    Vector3 vAt{0, 101, 0};
    if (argc >= 6) {
        vEye = {std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr)};
    }
    if (argc == 9) {
        vAt = {std::strtof(argv[6], nullptr), std::strtof(argv[7], nullptr), std::strtof(argv[8], nullptr)};
    }
    RasterDevice device(1024, 768);
    device.SetTransform(TransformType::View, Matrix4::LookAtLH(vEye, vAt, {0, 1, 0}));
    device.SetTransform(TransformType::Projection,
                        Matrix4::PerspectiveFovLH(0.7853982f, 1.333333f, 1.0f, 3000.0f));
    device.Clear(kClearTarget | kClearDepth, 0x000000FF, 1.0f, 0);
    DrawScene(device);
    return WritePng(device.Picture(), sOut) ? 0 : 1;
}
