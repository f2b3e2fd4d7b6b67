/*
 * Places a piece by tilt, spin, move and swing, and derives its value and colour from its id.
 */
#include "models/Piece.h"

// Face down: pi/2 rounded to float (bit pattern 0x3FC90FDB).
Piece::Piece()
{
    m_fAngleX = 1.5707964f;
}

Status Piece::ApplyWorldTransform(Device* pDevice)
{
    pDevice->SetTransform(TransformType::World, WorldMatrix());
    return S_OK;
}

Matrix4 Piece::WorldMatrix() const
{
    const Vector3 v = m_vPosition.Load();
    const float fSpin = m_fSpin.Load();
    const Matrix4 tilt = Matrix4::RotationX(m_fAngleX.Load());
    // The last rotation follows the move, so it swings the piece's position too.
    return (fSpin == 0.0f ? tilt : tilt * Matrix4::RotationY(fSpin)) * Matrix4::Translation(v.x, v.y, v.z) *
           Matrix4::RotationY(m_fAngleY.Load());
}

void Piece::SetId(int32_t nId)
{
    m_nId = nId;
    // Id 57 gives value 5, colour 2; ids 5 and 18 both give value 5, colour 0.
    m_nValue = nId % 13;
    m_nColour = nId / 26;
}
