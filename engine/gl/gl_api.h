// The OpenGL 3.3 core functions, loaded through GLEW.
#pragma once

#include <GL/glew.h>

#include <string>

namespace engine {

// Loads the GL functions for the current context; false with `error` set
// when the context cannot give what the renderer needs.
bool LoadGlFunctions(std::string& error);

}  // namespace engine
