/*
 * Renders triangles in software by overriding the device calls that models draw through. The
 * setters keep the matrices, blend flag, texture and vertex buffer that the rasteriser needs, and
 * each override also passes its call on to RecordingDevice. A draw takes the vertices from the
 * current buffer, projects them to pixels and fills each triangle against the depth buffer,
 * sampling the current texture. Nothing is deferred, so all state must be set before the draw it
 * is meant for.
 */
#include "tools/preview/RasterDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "models/MeshVertex.h"
#include "platform/null/RecordingDeviceObjects.h"

RasterDevice::RasterDevice(int nWidth, int nHeight)
    : m_picture(nWidth, nHeight, {}), m_aDepth(static_cast<size_t>(nWidth) * nHeight, 1.0)
{
    SetRecording(false);
}

Status RasterDevice::Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil)
{
    // The colour is read as 0xRRGGBB and the top byte is ignored: 0x000000FF gives {0, 0, 1}, pure
    // blue.
    const Rgb c{((nColour >> 16) & 255) / 255.0f, ((nColour >> 8) & 255) / 255.0f, (nColour & 255) / 255.0f};
    for (int y = 0; y < m_picture.Height(); ++y) {
        for (int x = 0; x < m_picture.Width(); ++x) {
            m_picture.At(x, y) = c;
        }
    }
    std::fill(m_aDepth.begin(), m_aDepth.end(), fDepth);
    return RecordingDevice::Clear(nFlags, nColour, fDepth, nStencil);
}

// The three matrices are kept apart and multiplied only in Project, so a new one affects later
// draws and leaves finished pixels alone.
Status RasterDevice::SetTransform(TransformType type, const Matrix4& matrix)
{
    (type == TransformType::World ? m_world : type == TransformType::View ? m_view : m_projection) = matrix;
    return RecordingDevice::SetTransform(type, matrix);
}

Status RasterDevice::SetRenderState(RenderState state, uint32_t nValue)
{
    if (state == RenderState::AlphaBlendEnable) {
        m_bBlend = nValue != 0;
    }
    return RecordingDevice::SetRenderState(state, nValue);
}

Status RasterDevice::SetTexture(uint32_t nStage, Texture* pTexture)
{
    // A texture with no decoded picture gives null, which Sample turns into white. The pointer
    // into the map stays valid while more textures are added, since std::map does not move its
    // elements.
    const auto it = m_aImages.find(pTexture);
    m_pTexture = it == m_aImages.end() ? nullptr : &it->second;
    return RecordingDevice::SetTexture(nStage, pTexture);
}

Status RasterDevice::SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride)
{
    m_pStream = pBuffer;
    return RecordingDevice::SetStreamSource(nStream, pBuffer, nStride);
}

// The picture is decoded a second time for the rasteriser and stored under the texture's address,
// where SetTexture finds it. A failed decode does not change the returned status; it just stores
// no picture.
Status RasterDevice::CreateTextureFromFile(const char* szFile, TextureRef* ppTexture)
{
    const Status hr = RecordingDevice::CreateTextureFromFile(szFile, ppTexture);
    DecodedImage image;
    if (Succeeded(hr) && *ppTexture && Succeeded(DecodeImageFile(szFile, &image))) {
        m_aImages[ppTexture->get()] = std::move(image);
    }
    return hr;
}

// Takes a vertex as eight floats, position in 0 to 2 and texture coordinates in 6 and 7, and
// multiplies it as a row vector. Returns false for a point at or behind the eye, where the
// division by w would fail or flip the picture.
bool RasterDevice::Project(const float* p, ScreenVertex* pOut) const
{
    const Matrix4 m = m_world * m_view * m_projection;
    double c[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = p[0] * m.m[0][k] + p[1] * m.m[1][k] + p[2] * m.m[2][k] + m.m[3][k];
    }
    if (c[3] < 1e-3) {
        return false;
    }
    pOut->fInvW = 1.0 / c[3];
    // Maps -1..1 to pixels, with y flipped because rows count downwards. On a 1024 x 768 picture,
    // (0.5, 0.5) after the division lands at x = 768, y = 192.
    pOut->x = (c[0] * pOut->fInvW * 0.5 + 0.5) * m_picture.Width();
    pOut->y = (0.5 - c[1] * pOut->fInvW * 0.5) * m_picture.Height();
    pOut->z = c[2] * pOut->fInvW;
    // u and v are stored divided by w because only then do they vary linearly across the screen;
    // Fill divides the w out again for each pixel.
    pOut->u = p[6] * pOut->fInvW;
    pOut->v = p[7] * pOut->fInvW;
    return true;
}

Rgb RasterDevice::Sample(double u, double v) const
{
    if (!m_pTexture || m_pTexture->nWidth == 0) {
        return {1, 1, 1};
    }
    const auto wrap = [](double f, uint32_t n) {
        // Repeats the texture in both directions: -0.25 becomes 0.75, which is texel 3 of 4. The
        // min catches a tiny negative f, whose fraction rounds to exactly 1.0 and would index one
        // past the end.
        const double g = f - std::floor(f);
        return std::min(n - 1, static_cast<uint32_t>(g * n));
    };
    const uint32_t x = wrap(u, m_pTexture->nWidth);
    const uint32_t y = wrap(v, m_pTexture->nHeight);
    const uint8_t* t = &m_pTexture->aRgba[(static_cast<size_t>(y) * m_pTexture->nWidth + x) * 4];
    return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f};
}

// Pixel y grows downwards, so a triangle that is clockwise on screen has a positive area here.
void RasterDevice::Fill(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    // Twice the signed area, and the divisor of the weights below, so the test also keeps flat
    // triangles from dividing by zero.
    const double fArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (fArea <= 0.0) {
        return;  // counter-clockwise: the back of the triangle, culled
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(m_picture.Width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(m_picture.Height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Weights of the three corners at the pixel's centre; the pixel is inside when none is
            // negative. For a (0,0), b (4,0), c (4,4) the area value is 16, and pixel (2,1),
            // centred at (2.5, 1.5), gets 0.375, 0.25 and 0.375.
            const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / fArea;
            const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / fArea;
            const double wc = 1.0 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) {
                continue;
            }
            const double z = wa * a.z + wb * b.z + wc * c.z;
            double& fDepth = m_aDepth[static_cast<size_t>(y) * m_picture.Width() + x];
            // Drops what lies before the near plane and what is not strictly nearer than the pixel
            // already there; at equal depth the first one drawn stays. After a clear to 1.0 this
            // also cuts off everything at or beyond the far plane.
            if (z < 0.0 || z >= fDepth) {
                continue;
            }
            const double fInvW = wa * a.fInvW + wb * b.fInvW + wc * c.fInvW;
            const Rgb t =
                Sample((wa * a.u + wb * b.u + wc * c.u) / fInvW, (wa * a.v + wb * b.v + wc * c.v) / fInvW);
            Rgb& dst = m_picture.At(x, y);
            if (m_bBlend) {
                dst = {dst.r * t.r, dst.g * t.g, dst.b * t.b};
            } else {
                dst = t;
            }
            // Blended pixels write their depth too, so anything drawn later behind the marker
            // stays hidden.
            fDepth = z;
        }
    }
}

Status RasterDevice::DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles)
{
    const auto* pBuffer = dynamic_cast<const RecordingVertexBuffer*>(m_pStream);
    if (pBuffer) {
        const size_t nVertices = pBuffer->Bytes().size() / sizeof(MeshVertex);
        // Stops at the requested count or at the end of the buffer, whichever comes first, and
        // skips an incomplete last triangle. The count is widened to size_t so that tripling it
        // cannot overflow 32 bits.
        for (size_t i = nStartVertex; i + 2 < nVertices && i < nStartVertex + 3 * size_t{nTriangles};
             i += 3) {
            ScreenVertex s[3];
            bool bVisible = true;
            for (int k = 0; k < 3; ++k) {
                float afVertex[8];
                std::memcpy(afVertex, pBuffer->Bytes().data() + (i + k) * sizeof(MeshVertex),
                            sizeof(afVertex));
                bVisible = Project(afVertex, &s[k]) && bVisible;
            }
            // A triangle with even one corner rejected by Project is left out whole; it is not
            // clipped.
            if (bVisible) {
                Fill(s[0], s[1], s[2]);
            }
        }
    }
    return RecordingDevice::DrawTriangleList(nStartVertex, nTriangles);
}
