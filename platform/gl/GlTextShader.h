#pragma once
// The text's shaders: glyph quads and panels (GlTextVertex) in window pixels with y down. Vertex
// attributes: 0 position, 1 atlas coordinates (u < 0: a panel), 2 the colour (ARGB bytes, read
// normalised as BGRA); uniforms uScreen (the window's size) and uAtlas (the glyphs, texture unit 0).
extern const char kTextVertexShader[];
extern const char kTextFragmentShader[];
