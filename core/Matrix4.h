#pragma once
// 4 x 4 float matrix, row-vector convention (p' = p * M, translation in row 4), left-handed.
#include "core/Vector3.h"

struct Matrix4 {
    float m[4][4] = {};  // m[row][column]

    static Matrix4 Identity();
    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 RotationX(float fAngle);
    static Matrix4 RotationY(float fAngle);
    static Matrix4 LookAtLH(const Vector3& vEye, const Vector3& vAt, const Vector3& vUp);
    static Matrix4 PerspectiveFovLH(float fFovY, float fAspect, float fNear, float fFar);
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
bool operator==(const Matrix4& a, const Matrix4& b);
// Places a point (x, y, z, 1) and returns (x', y', z') divided by w'.
Vector3 TransformPoint(const Vector3& p, const Matrix4& m);
