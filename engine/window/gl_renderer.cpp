/*
 * Turns lists of textured quads into OpenGL draw calls with one shader program, and keeps GL
 * copies of the engine's textures and off-screen targets. Init must succeed first, since the
 * drawing methods call through the function table it fills and use the program, white texture and
 * blend state it sets up. A frame then binds a target or the window, clears it, and calls Draw,
 * which groups quads by texture and has TextureFor upload what is new or changed. DrawTarget puts
 * a finished target on whatever is bound next, and Collect deletes GL textures whose owners are
 * gone.
 */
#include "engine/window/gl_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Entry points past OpenGL 1.1, loaded at Init.
struct GlFns {
  PFNGLCREATESHADERPROC CreateShader;
  PFNGLSHADERSOURCEPROC ShaderSource;
  PFNGLCOMPILESHADERPROC CompileShader;
  PFNGLGETSHADERIVPROC GetShaderiv;
  PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
  PFNGLDELETESHADERPROC DeleteShader;
  PFNGLCREATEPROGRAMPROC CreateProgram;
  PFNGLATTACHSHADERPROC AttachShader;
  PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
  PFNGLLINKPROGRAMPROC LinkProgram;
  PFNGLGETPROGRAMIVPROC GetProgramiv;
  PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog;
  PFNGLDELETEPROGRAMPROC DeleteProgram;
  PFNGLUSEPROGRAMPROC UseProgram;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
  PFNGLUNIFORM1IPROC Uniform1i;
  PFNGLUNIFORMMATRIX3FVPROC UniformMatrix3fv;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
  PFNGLACTIVETEXTUREPROC ActiveTexture;
  PFNGLBINDBUFFERPROC BindBuffer;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
};
// One table for the whole process, shared by every renderer; it starts out all null, so nothing
// may be called through it before Init has filled it.
GlFns gl{};
// Turns true only once every entry point was found. The destructor reads it to know whether the
// table can be called.
bool gl_loaded = false;

constexpr const char* kVertexShader = R"(#version 120
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat3 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  vec3 p = u_transform * vec3(a_pos, 1.0);
  gl_Position = vec4(p.xy, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

constexpr const char* kFragmentShader = R"(#version 120
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Attribute slots that Init binds to the shader's names and DrawVertices feeds; both sides rely on
// the same numbers.
enum Attrib : unsigned { kPos = 0, kUv = 1, kColor = 2 };

// On success the caller owns the shader in *out. On failure the shader is deleted here, *out stays
// as it was and *error holds the driver's log, cut to what fits in the buffer.
bool Compile(unsigned type, const char* src, unsigned* out, std::string* error) {
  unsigned s = gl.CreateShader(type);
  gl.ShaderSource(s, 1, &src, nullptr);
  gl.CompileShader(s);
  int ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    *error = std::string("shader compile failed: ") + log;
    gl.DeleteShader(s);
    return false;
  }
  *out = s;
  return true;
}

// Transposes, so the x translation in m[2] lands in out[6]. The two arrays must not overlap,
// because entries are written before all of m has been read.
void Mat3Rows(const float m[9], float out[9]) {
  // GL wants columns; ours are rows.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[c * 3 + r] = m[r * 3 + c];
}

}  // namespace

GlRenderer::GlRenderer() = default;

// The GL context must still be current here. If the entry points never loaded, Init stopped before
// making any GL object, so there is nothing to delete.
GlRenderer::~GlRenderer() {
  if (!gl_loaded) return;
  for (auto& [_, u] : uploads_) glDeleteTextures(1, &u.id);
  for (auto& [_, t] : targets_) FreeTarget(t);
  if (white_) glDeleteTextures(1, &white_);
  if (program_) gl.DeleteProgram(program_);
}

bool GlRenderer::Init(GetProc get_proc, std::string* error) {
  struct Entry {
    const char* name;
    void** slot;
  };
// Builds the exported name and the table slot from one word: CreateShader gives "glCreateShader"
// and &gl.CreateShader.
#define QM_GL(fn) \
  { "gl" #fn, reinterpret_cast<void**>(&gl.fn) }
  const Entry entries[] = {
      QM_GL(CreateShader),
      QM_GL(ShaderSource),
      QM_GL(CompileShader),
      QM_GL(GetShaderiv),
      QM_GL(GetShaderInfoLog),
      QM_GL(DeleteShader),
      QM_GL(CreateProgram),
      QM_GL(AttachShader),
      QM_GL(BindAttribLocation),
      QM_GL(LinkProgram),
      QM_GL(GetProgramiv),
      QM_GL(GetProgramInfoLog),
      QM_GL(DeleteProgram),
      QM_GL(UseProgram),
      QM_GL(GetUniformLocation),
      QM_GL(Uniform1i),
      QM_GL(UniformMatrix3fv),
      QM_GL(EnableVertexAttribArray),
      QM_GL(VertexAttribPointer),
      QM_GL(ActiveTexture),
      QM_GL(BindBuffer),
      QM_GL(GenFramebuffers),
      QM_GL(BindFramebuffer),
      QM_GL(FramebufferTexture2D),
      QM_GL(CheckFramebufferStatus),
      QM_GL(DeleteFramebuffers),
  };
#undef QM_GL
  for (const Entry& e : entries) {
    *e.slot = get_proc(e.name);
    // The second try applies to every entry, for example glGenFramebuffers and then
    // glGenFramebuffersEXT.
    if (!*e.slot) {
      // Frame buffers may only come as the older extension.
      std::string ext = std::string(e.name) + "EXT";
      *e.slot = get_proc(ext.c_str());
    }
    if (!*e.slot) {
      *error = std::string("OpenGL entry point missing: ") + e.name;
      return false;
    }
  }
  gl_loaded = true;

  unsigned vs = 0, fs = 0;
  if (!Compile(GL_VERTEX_SHADER, kVertexShader, &vs, error)) return false;
  if (!Compile(GL_FRAGMENT_SHADER, kFragmentShader, &fs, error)) {
    gl.DeleteShader(vs);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  // Bound locations take effect at the next link, so these three calls must come before
  // LinkProgram.
  gl.BindAttribLocation(program_, kPos, "a_pos");
  gl.BindAttribLocation(program_, kUv, "a_uv");
  gl.BindAttribLocation(program_, kColor, "a_color");
  gl.LinkProgram(program_);
  // The program keeps attached shaders alive; deleting them now only marks them, and they go when
  // the program does.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  int ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    *error = std::string("shader link failed: ") + log;
    return false;
  }
  loc_transform_ = gl.GetUniformLocation(program_, "u_transform");
  loc_tex_ = gl.GetUniformLocation(program_, "u_tex");

  // The shader multiplies texture by vertex colour, so sampling this single white pixel leaves the
  // vertex colour unchanged. TextureFor hands it out for quads without a texture.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  // GL's default minifying filter expects mipmaps; without this setting a texture with only level
  // 0 would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With no depth test the order of drawing alone decides what covers what. Culling is off so that
  // a mirrored quad, whose winding is reversed, still shows.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

// Resetting the struct to zeros is what tells BindTarget to build the target again.
void GlRenderer::FreeTarget(Target& t) {
  if (t.fbo) gl.DeleteFramebuffers(1, &t.fbo);
  if (t.tex) glDeleteTextures(1, &t.tex);
  t = Target{};
}

void GlRenderer::BindTarget(int id, int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  Target& t = targets_[id];
  // A change of size, say from 320 x 180 to 640 x 360, throws the old texture away together with
  // its picture.
  if (t.fbo && (t.width != width || t.height != height)) FreeTarget(t);
  if (!t.fbo) {
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null pointer reserves storage without filling it, so a new target's pixels are undefined
    // until it is cleared or drawn over.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &t.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
    t.width = width, t.height = height;
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, width, height);
}

void GlRenderer::BindWindow(int width, int height) {
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(1, width), std::max(1, height));
}

void GlRenderer::SetViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

// Clears the whole bound frame buffer: glClear is not limited by the viewport.
void GlRenderer::Clear(Color c) {
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Returns the GL texture for t, uploading first when there is none yet, or when the owner, version
// or filter differs from the last upload. An upload leaves the texture bound.
unsigned GlRenderer::TextureFor(const Texture2D* t) {
  if (!t) return white_;
  Upload& u = uploads_[t];
  // Uploads are keyed by address, and a new texture can get the address of a destroyed one. The
  // expired owner reveals this even if both versions happen to be equal.
  const bool stale_owner = u.id && u.owner.expired();
  if (!u.id || stale_owner || u.version != t->version() || u.filter != t->filterMode()) {
    if (!u.id || stale_owner) {
      // A stale entry keeps its GL name; only the image and the owner behind it are replaced.
      if (!u.id) glGenTextures(1, &u.id);
      u.owner.reset();
      // Finds the shared owner of the raw pointer. A texture missing from the live list keeps an
      // empty owner, which counts as expired: it is uploaded again at its next use, and Collect
      // drops it.
      if (live_)
        for (const auto& sp : *live_)
          if (sp.get() == t) u.owner = sp;
    }
    glBindTexture(GL_TEXTURE_2D, u.id);
    const GLint f = t->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    const GLint wrap = t->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const auto& px = t->drawPixels();
    // GL reads width x height pixels from the pointer, so a buffer of another size must not reach
    // it.
    if (px.size() == static_cast<size_t>(t->width()) * static_cast<size_t>(t->height())) {
      // Rows from the bottom, as GL reads them.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   px.data());
    } else if (u.version == ~0ull) {
      // The version still has its starting value, so nothing was uploaded before: one grey pixel
      // stands in. On later uploads a mismatched buffer leaves the earlier image in place.
      const uint8_t grey[4] = {128, 128, 128, 255};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    }
    u.version = t->version();
    u.filter = t->filterMode();
  }
  return u.id;
}

void GlRenderer::Collect() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      // erase returns the next entry, so the iterator moves on by itself only in the other branch.
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

// The attribute pointers refer to the caller's memory, not to a GL buffer. Buffer 0 must therefore
// be bound to GL_ARRAY_BUFFER, and v must stay valid until glDrawArrays returns.
void GlRenderer::DrawVertices(const Vertex* v, int count) {
  const GLsizei stride = sizeof(Vertex);
  gl.EnableVertexAttribArray(kPos);
  gl.EnableVertexAttribArray(kUv);
  gl.EnableVertexAttribArray(kColor);
  gl.VertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride, &v->x);
  gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, &v->u);
  // GL_TRUE scales the colour bytes from 0 .. 255 to 0 .. 1 for the shader.
  gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &v->c);
  glDrawArrays(GL_TRIANGLES, 0, count);
}

// Only neighbours with the same texture share a draw call, because sorting would change which quad
// covers which. Textures A, A, B, A give three calls of 12, 6 and 6 vertices.
void GlRenderer::Draw(const std::vector<DrawQuad>& quads, const float transform[9]) {
  if (quads.empty()) return;
  gl.UseProgram(program_);
  float m[9];
  Mat3Rows(transform, m);
  gl.UniformMatrix3fv(loc_transform_, 1, GL_FALSE, m);
  gl.Uniform1i(loc_tex_, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  // Splits the corners into triangles 0-1-2 and 0-2-3, so the four must run around the quad's edge
  // in order.
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  size_t i = 0;
  while (i < quads.size()) {
    const Texture2D* tex = quads[i].texture;
    size_t j = i;
    verts_.clear();
    while (j < quads.size() && quads[j].texture == tex) {
      const DrawQuad& q = quads[j];
      for (int k : kOrder) verts_.push_back(Vertex{q.pos[k].x, q.pos[k].y, q.uv[k].x, q.uv[k].y, q.color[k]});
      ++j;
    }
    // The bind is needed even after TextureFor, which binds nothing when the upload is current.
    glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
    DrawVertices(verts_.data(), static_cast<int>(verts_.size()));
    i = j;
  }
}

// An unknown id draws nothing. The target must not be the one currently bound, as GL leaves
// reading and writing the same texture undefined.
void GlRenderer::DrawTarget(int id) {
  auto it = targets_.find(id);
  if (it == targets_.end()) return;
  gl.UseProgram(program_);
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float m[9];
  Mat3Rows(identity, m);
  gl.UniformMatrix3fv(loc_transform_, 1, GL_FALSE, m);
  gl.Uniform1i(loc_tex_, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, it->second.tex);
  const Color32 w{255, 255, 255, 255};
  const Vertex v[6] = {{-1, -1, 0, 0, w}, {1, -1, 1, 0, w}, {1, 1, 1, 1, w},
                       {-1, -1, 0, 0, w}, {1, 1, 1, 1, w},  {-1, 1, 0, 1, w}};
  // Copies the pixels as they are, alpha included; blending would mix them with what lies beneath.
  // It is switched on again because Draw expects it.
  glDisable(GL_BLEND);
  DrawVertices(v, 6);
  glEnable(GL_BLEND);
}

void GlRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>* out) {
  // A negative side counts as zero, which gives an empty result and no GL read. Otherwise there
  // are four bytes per pixel: 320 x 180 gives 230400.
  out->assign(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4, 0);
  if (out->empty()) return;
  glFinish();
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out->data());
}

// Moves the centre to the origin, turns the world against the view's rotation, then scales half
// the view's size to 1. An unrotated 16 x 9 view centred on (10, 5) sends its corner (18, 9.5) to
// (1, 1).
void GlRenderer::ViewTransform(const ViewSpec& v, float out[9]) {
  const float r = -v.rotation_deg * mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  // The lower limit keeps a view of zero size from dividing by zero.
  const float sx = 2.f / std::max(1e-6f, v.size.x), sy = 2.f / std::max(1e-6f, v.size.y);
  // clip = S * R * (p - centre)
  const float a = sx * c, b = -sx * s, d = sy * s, e = sy * c;
  out[0] = a, out[1] = b, out[2] = -(a * v.center.x + b * v.center.y);
  out[3] = d, out[4] = e, out[5] = -(d * v.center.x + e * v.center.y);
  out[6] = 0, out[7] = 0, out[8] = 1;
}

// For a width of 320, x = 0 goes to -1, 160 to 0 and 320 to 1.
void GlRenderer::PixelTransform(int width, int height, float out[9]) {
  const float sx = 2.f / static_cast<float>(std::max(1, width)),
              sy = 2.f / static_cast<float>(std::max(1, height));
  out[0] = sx, out[1] = 0, out[2] = -1;
  out[3] = 0, out[4] = sy, out[5] = -1;
  out[6] = 0, out[7] = 0, out[8] = 1;
}

}  // namespace eng
