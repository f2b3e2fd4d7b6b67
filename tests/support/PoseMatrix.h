#pragma once
// The world matrix a piece standing at a pose is drawn with.
#include "models/Piece.h"
#include "view/PutDownRows.h"

inline Matrix4 PoseMatrix(const PiecePose& pose)
{
    Piece piece;
    piece.SetPosition(pose.vPosition);
    piece.SetAngleX(pose.fAngleX);
    piece.SetAngleY(pose.fAngleY);
    piece.SetSpin(pose.fSpin);
    return piece.WorldMatrix();
}
