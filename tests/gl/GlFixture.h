#pragma once
// A real GL device on a shared off-screen context (Xvfb or Mesa's EGL), and small helpers to draw
// quads and read pixels back. Skips the test when no context can be made at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "models/MeshVertex.h"
#include "platform/gl/GlDevice.h"

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class GlFixture : public testing::Test {
public:
    static constexpr int32_t kWidth = 160;
    static constexpr int32_t kHeight = 120;

protected:
    void SetUp() override;
    void TearDown() override;

    // The states the game sets once for its device: lighting off, texture times diffuse colour,
    // linear filters, depth test on.
    void SetGameStates();
    // Flat colour for the following draws (lighting on, material ambient under white ambient light).
    void SetFlatColour(float r, float g, float b);
    // Clear to the game's blue and begin a scene.
    void BeginFrame(uint32_t nColour = 0x000000FF);
    void EndFrame(bool bForce = true);

    VertexBufferRef MakeBuffer(const std::vector<MeshVertex>& aVertices);
    void Draw(const VertexBufferRef& pBuffer, Texture* pTexture = nullptr);
    // Draws with the marker's blend (its colour times what lies behind it), then blends no more.
    void DrawMultiplying(const VertexBufferRef& pBuffer);
    // Axis-aligned quad in clip space (x, y in [-1, 1], depth z), clockwise on screen, u, v from the
    // top left; bReverse gives the counter-clockwise winding.
    static std::vector<MeshVertex> Quad(float x0, float y0, float x1, float y1, float z,
                                        bool bReverse = false);

    Rgb Pixel(int32_t x, int32_t y) const;
    std::vector<uint32_t> Pixels() const;

    std::unique_ptr<GlDevice> m_pDevice;
};

// Writes a JPEG of the given RGB rows (top row first) at quality 100.
bool WriteJpeg(const std::string& sPath, int32_t nWidth, int32_t nHeight, const std::vector<uint8_t>& aRgb);
std::string TempPath(const char* szName);

inline bool Near(const Rgb& a, const Rgb& b, int nTolerance = 8)
{
    return std::abs(a.r - b.r) <= nTolerance && std::abs(a.g - b.g) <= nTolerance &&
           std::abs(a.b - b.b) <= nTolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
