/*
 * Places the eye around a look-at point and turns that into view and projection matrices. Init
 * records the unturned offset from look-at point to eye, and both rotations start from that offset
 * rather than from the current eye, so calling one again with the same angle doesn't add up.
 * MoveEye shifts the eye alone, leaving offset, direction and distance as they were, while Dolly
 * moves eye and offset together.
 */
#include "view/Camera.h"

#include <cmath>
#include <cstdint>

#include "core/BitCast.h"

namespace {
constexpr float kFov = 0.7853982f;  // pi/4
// One step below the float nearest 4/3; fixed whatever the back buffer's shape.
constexpr float kAspect = 1.333333f;
static_assert(BitCast<uint32_t>(kAspect) == 0x3FAAAAA8u, "aspect must keep its exact bits");
constexpr float kNear = 1.0f;
constexpr float kFar = 3000.0f;

// Trigonometry in double precision of the float angle; each coordinate stored as a float.
float Turn(double dA, float fA, double dB, float fB)
{
    return static_cast<float>(dA * static_cast<double>(fA) + dB * static_cast<double>(fB));
}
}  // namespace

Camera::Camera()
    : m_vEye{0.0f, 1.0f, 0.0f},
      m_vLookAt{0.0f, 0.0f, 0.0f},
      m_vUp{0.0f, 1.0f, 0.0f},
      m_vEyeOffset{0.0f, 1.0f, 0.0f},
      m_vDirection{0.0f, -1.0f, 0.0f},
      m_fFov(kFov),
      m_fAspect(kAspect),
      m_fNear(kNear),
      m_fFar(kFar)
{
}

Camera::Camera(const Vector3& vEye, const Vector3& vLookAt) : Camera()
{
    Init(vEye, vLookAt);
}

void Camera::Init(const Vector3& vEye, const Vector3& vLookAt)
{
    m_vEye = vEye;
    m_vLookAt = vLookAt;
    m_vUp = {0.0f, 1.0f, 0.0f};
    m_vDirection = Normalize(vLookAt - vEye);
    m_fFov = kFov;
    m_fAspect = kAspect;
    m_fNear = kNear;
    m_fFar = kFar;
    m_vEyeOffset = vEye - vLookAt;
    // Stays unturned like m_vEyeOffset, so that Dolly can shorten the offset along its own line.
    m_vInitialDirection = m_vDirection;
    m_fDistance = Length(m_vEyeOffset);
}

void Camera::RotateEyeY(float fAngle)
{
    m_fLastYaw = fAngle;
    const double c = std::cos(static_cast<double>(fAngle));
    const double s = std::sin(static_cast<double>(fAngle));
    const Vector3 e = m_vEyeOffset;
    const float fHeight = m_vEye.y - m_vLookAt.y;  // the eye keeps its height
    // With an offset of (0, h, -r) and an angle of pi/2, x becomes -r and z becomes 0: a quarter
    // turn about the look-at point. Height comes from the current eye, so an earlier pitch keeps
    // its effect on y.
    m_vEye = Vector3{Turn(c, e.x, s, e.z), fHeight, Turn(-s, e.x, c, e.z)} + m_vLookAt;
    m_vDirection = Normalize(m_vLookAt - m_vEye);
}

void Camera::RotateEyeX(float fAngle)
{
    m_fLastPitch = fAngle;
    const double c = std::cos(static_cast<double>(fAngle));
    const double s = std::sin(static_cast<double>(fAngle));
    const Vector3 e = m_vEyeOffset;
    const float fSideways = m_vEye.x - m_vLookAt.x;  // the eye keeps its sideways offset
    // An offset of (0, 0, -10) turned by -pi/2 gives y = 10 and z = 0, right above the look-at
    // point. Since z is computed from the offset, it replaces the z an earlier yaw gave.
    m_vEye = Vector3{fSideways, Turn(c, e.y, s, e.z), Turn(-s, e.y, c, e.z)} + m_vLookAt;
    m_vDirection = Normalize(m_vLookAt - m_vEye);
}

void Camera::MoveEye(const Vector3& v)
{
    m_vEye += v;
}

void Camera::Dolly(float fAmount)
{
    m_vEye += m_vDirection * fAmount;
    // Without this the next rotation would start from the old offset and undo the dolly. An offset
    // 100 long becomes 90 after Dolly(10).
    m_vEyeOffset += m_vInitialDirection * fAmount;
}

void Camera::UpdateDistance()
{
    m_fDistance = Length(m_vEye - m_vLookAt);
}

Matrix4 Camera::ViewMatrix() const
{
    return Matrix4::LookAtLH(m_vEye, m_vLookAt, m_vUp);
}

Matrix4 Camera::ProjectionMatrix() const
{
    return Matrix4::PerspectiveFovLH(m_fFov, m_fAspect, m_fNear, m_fFar);
}
