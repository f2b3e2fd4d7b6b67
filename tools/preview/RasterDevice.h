#pragma once
// A device that draws what the game's models send it into a picture, in software: textured,
// depth-tested, culling counter-clockwise triangles as the game's device does, and multiplying
// with the destination while blending is on (the slot marker). For looking at the data.
#include <map>
#include <vector>

#include "core/ImageDecoder.h"
#include "platform/null/RecordingDevice.h"
#include "tools/lib/Image.h"

class RasterDevice : public RecordingDevice {
public:
    RasterDevice(int nWidth, int nHeight);

    Status Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil) override;
    Status SetTransform(TransformType type, const Matrix4& matrix) override;
    Status SetRenderState(RenderState state, uint32_t nValue) override;
    Status SetTexture(uint32_t nStage, Texture* pTexture) override;
    Status SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride) override;
    Status CreateTextureFromFile(const char* szFile, TextureRef* ppTexture) override;
    Status DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles) override;

    const Image& Picture() const { return m_picture; }

private:
    struct ScreenVertex {
        double x, y, z, fInvW, u, v;
    };
    bool Project(const float* pVertex, ScreenVertex* pOut) const;
    void Fill(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    Rgb Sample(double u, double v) const;

    Image m_picture;
    std::vector<double> m_aDepth;
    Matrix4 m_world = Matrix4::Identity();
    Matrix4 m_view = Matrix4::Identity();
    Matrix4 m_projection = Matrix4::Identity();
    bool m_bBlend = false;
    const VertexBuffer* m_pStream = nullptr;
    const DecodedImage* m_pTexture = nullptr;
    std::map<const Texture*, DecodedImage> m_aImages;
};
