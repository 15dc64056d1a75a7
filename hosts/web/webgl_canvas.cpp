/*
 * Draws textured quads through WebGL by collecting their vertices in memory and sending them in as
 * few draw calls as it can. Calls to draw and fill append to one batch, which flush uploads and
 * draws when the texture or blend changes, when the batch is full, before a clear, or when the
 * caller asks. The program, buffers and vertex layout are set once in the constructor and stay
 * bound, so later calls touch only the texture, blend, viewport and scale. The context must be
 * current before the canvas is built and must outlive its textures.
 */
#include "hosts/web/webgl_canvas.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <vector>

namespace web {
namespace {

// Positions arrive in output pixels (origin top left); colours are straight alpha and become
// premultiplied here, as the textures are, so one blend function serves every picture.
constexpr const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x * uScale.x - 1.0, 1.0 - aPos.y * uScale.y, 0.0, 1.0);
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";
// Texel and vertex colour are both premultiplied, so their plain product is too: a half-clear red
// texel (0.5, 0, 0, 0.5) under white at half alpha (0.5, 0.5, 0.5, 0.5) gives (0.25, 0, 0, 0.25).
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";

// Uploaded byte for byte, so the layout must match the attribute pointers set in the constructor:
// position, texture place, then the colour in four bytes.
struct Vertex {
  float x, y, u, v;
  std::uint8_t r, g, b, a;
};

// Quads per draw call: four vertices each, indices in 16 bits.
constexpr std::size_t kMaxQuads = 16384;

// Owns its texture name and deletes it on destruction, which needs the context still alive.
class GLImage final : public host::Image {
 public:
  GLImage(int w, int h, GLuint texture) : Image(w, h), texture_(texture) {}
  ~GLImage() override { glDeleteTextures(1, &texture_); }
  GLuint texture() const { return texture_; }

 private:
  GLuint texture_;
};

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  // The null length array tells GL that the source ends at its zero byte.
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

class WebGLCanvas final : public host::Canvas {
 public:
  explicit WebGLCanvas(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations take effect only at linking, so they are bound before glLinkProgram; the numbers
    // are those the attribute pointers below use.
    glBindAttribLocation(program_, 0, "aPos");
    glBindAttribLocation(program_, 1, "aUv");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    glUseProgram(program_);
    scale_ = glGetUniformLocation(program_, "uScale");
    // The sampler reads texture unit 0, the unit active by default. Uniforms are set on the
    // program in use, hence after glUseProgram.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
      // The last quad starts at vertex 16383 * 4 = 65532 and its last corner is 65535, the largest
      // 16-bit index; a larger kMaxQuads would wrap round.
      const auto b = static_cast<std::uint16_t>(q * 4);
      // Two triangles share the diagonal from corner 0 to corner 2, so a quad's corners must come
      // in order around its edge.
      for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint16_t(b + i));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // An attribute pointer remembers the buffer bound when it is set, so the vertex buffer has to
    // be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // Fills draw a white texel tinted by their colour.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    host::Pixels p{white, 1, 1, 4};
    white_ = image(p);
  }

  ~WebGLCanvas() override {
    // The white image deletes a texture, so it goes before the context is destroyed; left to the
    // member's own destruction it would go after.
    white_.reset();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
    emscripten_webgl_destroy_context(context_);
  }

  int width() const override { return size().first; }
  int height() const override { return size().second; }

  // Uploads a premultiplied copy, so the caller's pixels are not changed. Returns null for missing
  // pixels, an empty size or when GL gives no texture name.
  std::unique_ptr<host::Image> image(const host::Pixels& pixels) override {
    if (!pixels.rgba || pixels.width <= 0 || pixels.height <= 0) return nullptr;
    // Premultiplied copies: linear filtering then never bleeds the colour of clear texels.
    std::vector<std::uint8_t> rows(std::size_t(pixels.width) * std::size_t(pixels.height) * 4);
    for (int y = 0; y < pixels.height; ++y) {
      // The stride is the source's row length in bytes and may exceed width * 4; the copy is
      // packed tight.
      const std::uint8_t* src = pixels.rgba + std::size_t(y) * pixels.stride;
      std::uint8_t* dst = rows.data() + std::size_t(y) * std::size_t(pixels.width) * 4;
      for (int x = 0; x < pixels.width; ++x, src += 4, dst += 4) {
        const unsigned a = src[3];
        // Adding 127 rounds to the nearest value instead of down: 200 at alpha 128 is (25600 +
        // 127) / 255 = 100, and at alpha 255 it stays 200.
        dst[0] = std::uint8_t((src[0] * a + 127) / 255);
        dst[1] = std::uint8_t((src[1] * a + 127) / 255);
        dst[2] = std::uint8_t((src[2] * a + 127) / 255);
        dst[3] = std::uint8_t(a);
      }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return nullptr;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // WebGL 1 draws pictures of any size only without repeat or mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    // The upload changed the GL binding behind the batch's back; 0 makes the next flush bind its
    // own texture again.
    bound_ = 0;
    return std::make_unique<GLImage>(pixels.width, pixels.height, texture);
  }

  void clear(host::Color c) override {
    // Quads queued before the clear are drawn before it, so they cannot land on top of the cleared
    // picture.
    flush();
    const auto [w, h] = size();
    glViewport(0, 0, w, h);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // Only queues the quads; nothing reaches the screen until a flush. The image must be one this
  // canvas made, because the cast below is unchecked.
  void draw(const host::Image& image, host::Blend blend, const host::Quad* quads,
            std::size_t count) override {
    const GLuint texture = static_cast<const GLImage&>(image).texture();
    // Runs before the batch fields change, as flush draws the queued quads with the old texture
    // and blend.
    if (texture != batchTexture_ || blend != batchBlend_) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    for (std::size_t i = 0; i < count; ++i) {
      // Keeps a batch within the index buffer: 40000 quads on an empty batch go out as 16384,
      // 16384 and a remaining 7232.
      if (vertices_.size() / 4 >= kMaxQuads) flush();
      batchTexture_ = texture;
      const host::Quad& q = quads[i];
      for (const host::Corner& c : q.corners)
        vertices_.push_back({c.x, c.y, c.u, c.v, q.color.r, q.color.g, q.color.b, q.color.a});
    }
  }

  // A null area means the whole drawing buffer. The corners run bottom left, bottom right, top
  // right, top left, in the order the indices expect.
  void fill(const host::Rect* area, host::Color color) override {
    const auto [w, h] = size();
    const float x0 = area ? float(area->x) : 0, y0 = area ? float(area->y) : 0;
    const float x1 = area ? float(area->x + area->w) : float(w);
    const float y1 = area ? float(area->y + area->h) : float(h);
    host::Quad q{{{x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}, {x0, y0, 0, 0}}, color};
    draw(*white_, host::Blend::Alpha, &q, 1);
  }

  void flush() override {
    if (vertices_.empty()) return;
    // The size is asked for at each flush, so a resized canvas takes effect without being told.
    const auto [w, h] = size();
    glViewport(0, 0, w, h);
    // Maps pixels to clip space: on a canvas 800 wide the scale is 0.0025, so x = 400 becomes 400
    // * 0.0025 - 1 = 0, the middle.
    glUniform2f(scale_, 2.0f / float(w), 2.0f / float(h));
    if (bound_ != batchTexture_) {
      glBindTexture(GL_TEXTURE_2D, batchTexture_);
      bound_ = batchTexture_;
    }
    // Premultiplied pictures: "over" keeps the rest by one minus alpha; light only adds.
    if (batchBlend_ == host::Blend::Add)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Four vertices make six indices: 3 quads are 12 vertices and 18 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
  }

 private:
  std::pair<int, int> size() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return {w, h};
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLint scale_ = -1;
  std::unique_ptr<host::Image> white_;
  std::vector<Vertex> vertices_;
  // The texture of the queued quads and the one GL has bound now; they may differ until flush
  // brings them together.
  GLuint batchTexture_ = 0, bound_ = 0;
  host::Blend batchBlend_ = host::Blend::Alpha;
};

}  // namespace

// The canvas takes over the context and destroys it with itself.
std::unique_ptr<host::Canvas> makeWebGLCanvas(const char* selector) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = false;
  attrs.depth = false;
  attrs.stencil = false;
  attrs.antialias = false;
  attrs.premultipliedAlpha = true;
  // The browser may drop the picture once it is shown, so a frame cannot build on the one before
  // and has to be drawn whole.
  attrs.preserveDrawingBuffer = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attrs);
  if (context <= 0) return nullptr;
  // The constructor makes GL calls at once, and they go to the current context.
  emscripten_webgl_make_context_current(context);
  return std::make_unique<WebGLCanvas>(context);
}

}  // namespace web
