#pragma once
// The one viewpoint of the table scene: eye, look-at point, up vector and perspective, with the
// offset vectors its rotations turn. Plain data, copied by value; the owner guards it when a
// flight thread moves it while the frame reads it.
#include "core/Matrix4.h"
#include "core/Vector3.h"

class Camera {
public:
    Camera();
    Camera(const Vector3& vEye, const Vector3& vLookAt);
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    // Sets every field but the two recorded angles.
    void Init(const Vector3& vEye, const Vector3& vLookAt);

    // Absolute turns of m_vEyeOffset about the look-at point, in radians.
    void RotateEyeY(float fAngle);
    void RotateEyeX(float fAngle);

    void MoveEye(const Vector3& v);
    // Positive moves the eye towards the look-at point; m_fDistance waits for UpdateDistance.
    void Dolly(float fAmount);
    void UpdateDistance();

    Vector3 GetEye() const { return m_vEye; }
    Vector3 GetLookAt() const { return m_vLookAt; }
    Vector3 GetUp() const { return m_vUp; }
    float GetFov() const { return m_fFov; }
    float GetAspect() const { return m_fAspect; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    float GetDistance() const { return m_fDistance; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 m_vEye;
    Vector3 m_vLookAt;
    Vector3 m_vUp;
    Vector3 m_vEyeOffset;
    Vector3 m_vDirection;
    Vector3 m_vInitialDirection;
    float m_fLastYaw = 0.0f;
    float m_fLastPitch = 0.0f;
    float m_fFov;
    float m_fAspect;
    float m_fNear;
    float m_fFar;
    float m_fDistance = 0.0f;
};
