// Draws user interfaces: the images and text labels under a canvas, in
// hierarchy order (a node's own graphics, then its children's), batched
// into as few calls as the textures allow.
//
// The canvas has already placed its nodes: an overlay's world is the screen
// in pixels, a camera canvas stands in front of its camera, a world canvas
// stands in the scene. The caller gives the matching view-projection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gl/draw_lists.h"
#include "engine/gl/font_atlas.h"
#include "engine/gl/shader_program.h"
#include "engine/gl/sprite_textures.h"
#include "engine/gl/ui_fonts.h"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Text;

class UiPass {
 public:
  // Null with `error` set when the shader fails to build. A font that
  // could not be loaded is reported once and its labels are not drawn.
  static std::unique_ptr<UiPass> Create(UiFonts fonts, std::string& error);
  ~UiPass();

  // Draws everything under `canvas` over what is drawn already, without a
  // depth test: screen canvases lie on top of the scene, and so do world
  // canvases (the emotes over the enemies' heads), which a shelf or a crate
  // standing nearer the camera must not hide.
  void DrawCanvas(const Canvas& canvas, const Mat4& viewProjection, const DrawLists& lists);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Batch {
    GLuint texture;
    GLsizei first;
    GLsizei count;
  };

  UiPass() = default;
  void Visit(const Node& node, const Mat4& parentMatrix);
  void AddImage(const Image& image, const RectTransform& rect, const Mat4& model);
  void AddText(const Text& text, const RectTransform& rect, const Mat4& model);
  void AddTriangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);
  Vec4 TintOf(const Image& image) const;

  std::unique_ptr<ShaderProgram> shader_;
  std::unique_ptr<FontAtlas> regular_;
  std::unique_ptr<FontAtlas> bold_;
  SpriteTextures textures_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  const DrawLists* lists_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
