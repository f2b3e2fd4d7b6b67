#pragma once
// Owns one GL object name. Deletes it when destroyed unless its context has been lost, so objects
// that outlive their context are inert. Move-only.
#include <cstdint>
#include <memory>

#include "platform/gl/GlContextLife.h"

enum class GlObjectKind : uint8_t {
    Buffer,
    Texture,
    VertexArray,
    Sampler,
    Program,
    Framebuffer,
    Renderbuffer,
};

class GlHandle {
public:
    GlHandle() = default;
    // Generates a new object of the kind (glCreateProgram for programs).
    GlHandle(GlObjectKind kind, std::shared_ptr<GlContextLife> pLife);
    ~GlHandle();
    GlHandle(GlHandle&& other) noexcept;
    GlHandle& operator=(GlHandle&& other) noexcept;
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    uint32_t Name() const { return m_nName; }

private:
    void Reset();

    GlObjectKind m_Kind = GlObjectKind::Buffer;
    uint32_t m_nName = 0;
    std::shared_ptr<GlContextLife> m_pLife;
};
