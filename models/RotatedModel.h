#pragma once
#include "models/Model.h"

// A model turned about its own x axis, then its own vertical axis, then moved:
// W = Rx(angle x) * Ry(angle y) * T(position).
class RotatedModel : public Model {
public:
    RotatedModel() = default;
    ~RotatedModel() override = default;
    RotatedModel(const RotatedModel&) = default;
    RotatedModel& operator=(const RotatedModel&) = default;

    Status ApplyWorldTransform(Device* pDevice) override;
    Matrix4 WorldMatrix() const override;

    void SetAngleX(float a) { m_fAngleX = a; }
    void SetAngleY(float a) { m_fAngleY = a; }
    float GetAngleX() const { return m_fAngleX; }
    float GetAngleY() const { return m_fAngleY; }

    AtomicFloat m_fAngleY = 0.0f;
    AtomicFloat m_fAngleX = 0.0f;
};
