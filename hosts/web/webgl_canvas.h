// The canvas contract on WebGL 1: quads become indexed triangles of premultiplied-alpha textures,
// batched per image and blend until flush.
#pragma once

#include <memory>

#include "hosts/common/canvas.h"

namespace web {

// Makes a WebGL context on the page's canvas element (a CSS selector) and a canvas drawing into
// it; null when the browser gives no WebGL.
std::unique_ptr<host::Canvas> makeWebGLCanvas(const char* selector);

}  // namespace web
