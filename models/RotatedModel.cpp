/*
 * Turns a model in place before moving it, so neither angle shifts its position.
 */
#include "models/RotatedModel.h"

Status RotatedModel::ApplyWorldTransform(Device* pDevice)
{
    pDevice->SetTransform(TransformType::World, WorldMatrix());
    return S_OK;
}

Matrix4 RotatedModel::WorldMatrix() const
{
    const Vector3 v = m_vPosition.Load();
    return Matrix4::RotationX(m_fAngleX.Load()) * Matrix4::RotationY(m_fAngleY.Load()) *
           Matrix4::Translation(v.x, v.y, v.z);
}
