#pragma once
// The scene's vertex shader: a mesh's corner through its instance's world-view-projection matrix,
// the game's [0, 1] depth moved to GL's clip range, the diffuse colour and the texture layer passed
// on. Vertex attributes: 0 position, 2 texture coordinates; per instance 3 to 6 the matrix (rows
// first), 7 the diffuse colour, 8 the layer.
extern const char kSceneVertexShader[];
