#pragma once
#include "models/RotatedModel.h"

// One of the 106 pieces. Its y angle turns it, with its position, about the world's vertical axis
// through the table's centre; its spin turns it about its own vertical axis first (0 everywhere
// but in the rows of pieces put down): W = Rx(angle x) * Ry(spin) * T(position) * Ry(angle y).
class Piece : public RotatedModel {
public:
    Piece();  // value -1, colour -1, angle x pi/2 (face down)
    ~Piece() override = default;
    Piece(const Piece&) = default;
    Piece& operator=(const Piece&) = default;

    Status ApplyWorldTransform(Device* pDevice) override;
    Matrix4 WorldMatrix() const override;

    void SetSpin(float a) { m_fSpin = a; }
    float GetSpin() const { return m_fSpin; }

    // id 0..105: value = id mod 13, colour = id div 26 (4 for the jokers 104 and 105).
    void SetId(int32_t nId);

    int32_t m_nValue = -1;
    int32_t m_nColour = -1;
    int32_t m_nId = -1;
    AtomicFloat m_fSpin = 0.0f;
};
