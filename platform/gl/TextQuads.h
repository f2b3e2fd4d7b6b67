#pragma once
// Text and panels as the quads the text shader draws: glyphs laid out on one line from a
// rectangle's top left and cut at its edges, and panels filled whole.
#include <cstdint>
#include <vector>

#include "platform/Device.h"
#include "platform/gl/GlCommands.h"
#include "platform/gl/GlyphAtlas.h"

void LayOutText(const GlyphAtlas& glyphs, const char* szText, const TextRect& rect, uint32_t nColour,
                std::vector<GlTextVertex>* pOut);
// The rectangle as one quad that reads no glyph (kSolidU): its colour over the scene by its alpha.
void AppendPanel(const TextRect& rect, uint32_t nColour, std::vector<GlTextVertex>* pOut);
