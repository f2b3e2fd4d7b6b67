#pragma once
// The GL context the window asks for: OpenGL 3.3 core on the desktop, WebGL 2 (OpenGL ES 3.0) in
// the browser. Called after SDL_GL_ResetAttributes, before the window is made.
void RequestGlContextVersion();
