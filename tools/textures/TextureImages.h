#pragma once
// The game's pictures: piece faces, the materials the meshes name, and the desktop icon.
#include <string>

#include "tools/lib/GlyphRasterizer.h"
#include "tools/lib/Image.h"

// Colour letters of the pieces: R red, Y amber, L blue, B black.
Rgb PieceColour(char cColour);
// A piece picture (PieceAtlas layout) with the number nValue (1..13) in colour cColour and, under
// it, the colour's own symbol: R circle, Y triangle, L square, B diamond.
Image MakeFaceImage(const GlyphRasterizer& font, char cColour, int nValue);
// Joker nJoker (1 or 2): a smiling face in two colours.
Image MakeJokerImage(int nJoker);
// nSize x nSize: a standing piece with a red 7 on felt green.
Image MakeIcon(const GlyphRasterizer& font, int nSize);

Image MakeFelt();
Image MakeWood(unsigned nSeed, const Rgb& light, const Rgb& dark);
Image MakeSkin();
Image MakeMarker();
Image MakeCuff();
