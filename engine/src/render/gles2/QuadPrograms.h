// The renderer's three programs over QuadVertex: textured (premultiplied texture × vertex colour),
// solid colour, and alpha test (textured, discarding what is not above u_alphaThreshold; used to
// mark stencils).
#pragma once

#include <memory>

#include "render/gles2/ShaderProgram.h"

namespace engine::gles2 {

std::unique_ptr<ShaderProgram> makeTexturedProgram();
std::unique_ptr<ShaderProgram> makeSolidProgram();
std::unique_ptr<ShaderProgram> makeAlphaTestProgram();

}  // namespace engine::gles2
