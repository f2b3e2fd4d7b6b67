#pragma once
// A linked vertex + fragment shader program.
#include <cstdint>
#include <memory>

#include "core/Status.h"
#include "platform/gl/GlHandle.h"

class GlProgram {
public:
    // Compiles and links; on failure writes the compiler's log to stderr and returns E_FAIL.
    static Status Create(const char* szVertex, const char* szFragment, std::shared_ptr<GlContextLife> pLife,
                         GlProgram* pProgram);

    uint32_t Name() const { return m_Program.Name(); }
    int32_t Uniform(const char* szName) const;

private:
    GlHandle m_Program;
};
