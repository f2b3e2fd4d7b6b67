#pragma once
// The scene floor's overlay: the game's panels and texts over the picture, laid out by the game's
// own text code with the glyphs the game makes for its font, and drawn with the game's text
// shaders in one call, as the game's device draws its overlay's batch.
#include <sstream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/gl/FontMatch.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlyphAtlas.h"

class FloorOverlay {
public:
    // Takes a layout line of the overlay ("font", "panel" or "text", its kind read already);
    // false when the line is not one or cannot be read.
    bool ReadLine(const std::string& sKind, std::istringstream& line);
    bool HasFont() const { return m_bFont; }
    // The glyphs of the font, on any thread, before Build; false (and *psWhy) when no face serves.
    bool MakeGlyphs(std::string* psWhy);
    // With the GL context current: the glyphs' texture, the quads and the program.
    bool Build(int nWidth, int nHeight);
    // After the scene; leaves the depth test on for the next frame's scene.
    void Draw() const;

private:
    struct Item {
        bool bText = false;  // else a panel
        TextRect rect;
        uint32_t nColour = 0;
        std::string sText;
    };
    FontDescription m_Font;
    bool m_bFont = false;
    std::vector<Item> m_aItems;
    FontFile m_File;
    GlyphAtlas m_Glyphs;
    GLuint m_nProgram = 0;
    GLuint m_nVertexArray = 0;
    GLuint m_nBuffer = 0;
    GLuint m_nAtlas = 0;
    GLsizei m_nVertices = 0;
};
