#pragma once
// The game's 3-vector: three floats, y up, left-handed world.

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator*(const Vector3& a, float s);
Vector3& operator+=(Vector3& a, const Vector3& b);
bool operator==(const Vector3& a, const Vector3& b);

float Length(const Vector3& v);
float LengthSquared(const Vector3& v);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Unchanged when |v|^2 is within 1.1920929e-07 of 1; zero when |v|^2 <= 1.1754944e-38.
Vector3 Normalize(const Vector3& v);
