/*
 * Turns a canvas's node tree into one list of coloured, textured triangles and draws it with
 * blending. DrawCanvas clears the lists and starts Visit, which builds matrices on the way down
 * and passes images and labels to AddImage and AddText; both end in AddTriangle, which groups
 * triangles by texture. Then the vertices are uploaded once and each batch is drawn in order, so
 * later nodes cover earlier ones. The vertex, batch and glyph vectors are members so that their
 * memory is reused from canvas to canvas.
 */
#include "engine/gl/ui_pass.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Locations 0, 1 and 2 must agree with the FloatAttribute calls in Create.
const char* const kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

Mat4 LocalMatrix(const Node& node) {
  return glm::translate(Mat4(1.0f), node.LocalPosition()) * glm::mat4_cast(node.LocalRotation()) *
         glm::scale(Mat4(1.0f), node.LocalScale());
}

template <typename T>
const T* EnabledComponent(const Node& node) {
  const T* component = node.GetComponent<T>();
  return component && component->Enabled() ? component : nullptr;
}

// The font size at which a best-fit label's widest line fits `width`.
float FittedFontSize(const FontAtlas& font, const Text& text, float width) {
  if (!text.bestFit || width <= 0.0f) return text.fontSize;
  float widest = 0.0f;
  std::string_view rest = text.text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    widest = std::max(widest, font.LineWidth(rest.substr(0, end), text.fontSize));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // Text is only ever shrunk, on the basis that line width grows in step with font size: at size
  // 40, a widest line of 250 in a width of 200 gives 40 * 200 / 250 = 32.
  return widest > width ? text.fontSize * width / widest : text.fontSize;
}

}  // namespace

std::unique_ptr<UiPass> UiPass::Create(UiFonts fonts, std::string& error) {
  std::unique_ptr<UiPass> pass(new UiPass());
  pass->shader_ = ShaderProgram::Build("user interface", kUiVertexShader, kUiFragmentShader, error);
  if (!pass->shader_) return nullptr;
  for (const std::string& missing : fonts.errors) {
    Log::Error("user interface text: " + missing + "; labels in it are not drawn");
  }
  pass->regular_ = std::move(fonts.regular);
  pass->bold_ = std::move(fonts.bold);
  glGenVertexArrays(1, &pass->vertexArray_);
  glGenBuffers(1, &pass->vertexBuffer_);
  glBindVertexArray(pass->vertexArray_);
  // The attribute calls record whichever buffer is bound at that moment, so this bind has to come
  // before them.
  glBindBuffer(GL_ARRAY_BUFFER, pass->vertexBuffer_);
  FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
  glBindVertexArray(0);
  return pass;
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiPass::DrawCanvas(const Canvas& canvas, const Mat4& viewProjection, const DrawLists& lists) {
  vertices_.clear();
  batches_.clear();
  // Borrowed for the walk alone, so that TintOf can reach the button tints.
  lists_ = &lists;
  const Node& root = canvas.GetNode();
  const Node* parent = root.Parent();
  // Visit applies the root's own local matrix, so the walk starts from its parent's world matrix.
  Visit(root, parent ? parent->LocalToWorldMatrix() : Mat4(1.0f));
  lists_ = nullptr;
  if (vertices_.empty()) return;

  shader_->Use();
  SetUniform(shader_->Uniform("uViewProjection"), viewProjection);
  SetUniform(shader_->Uniform("uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's opacity is not eaten away: 0.5 drawn over 1.0
  // stays 1.0, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  // Depth writes and the depth test come back on, while blending stays on and culling off for
  // whatever is drawn next.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void UiPass::Visit(const Node& node, const Mat4& parentMatrix) {
  // An inactive node takes its whole subtree with it.
  if (!node.ActiveInHierarchy()) return;
  const Mat4 model = parentMatrix * LocalMatrix(node);
  // A node without a rectangle draws nothing itself, but its matrix still carries down to its
  // children.
  if (const RectTransform* rect = node.GetComponent<RectTransform>()) {
    if (const Image* image = EnabledComponent<Image>(node)) AddImage(*image, *rect, model);
    if (const Text* text = EnabledComponent<Text>(node)) AddText(*text, *rect, model);
  }
  for (int i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), model);
}

Vec4 UiPass::TintOf(const Image& image) const {
  for (const auto& [target, tint] : lists_->buttonTints) {
    if (target == &image) return tint;
  }
  return Vec4(1.0f);
}

void UiPass::AddImage(const Image& image, const RectTransform& rect, const Mat4& model) {
  const Vec4 color = image.color * TintOf(image);
  if (color.a <= 0.0f) return;
  const UiRect area = rect.Rect();
  // This also keeps the uv divisions below from dividing by zero.
  if (area.size.x <= 0.0f || area.size.y <= 0.0f) return;
  const GLuint texture = textures_.TextureOf(image.sprite);
  // Sprite pixels come top row first, so v runs down the rectangle.
  const auto vertex = [&](const Vec2& p) {
    // The rectangle's lower edge gets v = 1 and its upper edge v = 0.
    const Vec2 uv((p.x - area.min.x) / area.size.x, 1.0f - (p.y - area.min.y) / area.size.y);
    return Vertex{Vec3(model * Vec4(p, 0.0f, 1.0f)), uv, color};
  };
  if (image.type == ImageType::Simple) {
    const Vec2 lo = area.min;
    const Vec2 hi = area.Max();
    const Vertex a = vertex(lo), b = vertex({hi.x, lo.y}), c = vertex(hi), d = vertex({lo.x, hi.y});
    AddTriangle(texture, a, b, c);
    AddTriangle(texture, a, c, d);
    return;
  }
  const ImageShape shape = image.VisibleShape();
  if (shape.Empty()) return;
  const Vertex centre = vertex(shape.points[0]);
  // A fan around point 0: 5 points give 3 triangles, and fewer than 3 points give none. Each uv
  // comes from the point's place in the full rectangle, so a partly shown image is cut off rather
  // than squeezed.
  for (std::size_t i = 1; i + 1 < shape.points.size(); ++i) {
    AddTriangle(texture, centre, vertex(shape.points[i]), vertex(shape.points[i + 1]));
  }
}

void UiPass::AddText(const Text& text, const RectTransform& rect, const Mat4& model) {
  // A bold label falls back to the regular font when bold is missing, but a regular label never
  // borrows the bold one.
  FontAtlas* font = text.bold && bold_ ? bold_.get() : regular_.get();
  if (!font || text.text.empty() || text.color.a <= 0.0f) return;
  const UiRect area = rect.Rect();
  font->Layout(text.text, FittedFontSize(*font, text, area.size.x), text.alignment, area, glyphs_);
  const GLuint texture = font->Texture();
  const auto vertex = [&](const Vec2& p, const Vec2& uv) {
    return Vertex{Vec3(model * Vec4(p, 0.0f, 1.0f)), uv, text.color};
  };
  for (const GlyphQuad& g : glyphs_) {
    const Vertex a = vertex(g.min, g.uvMin);
    const Vertex b = vertex({g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y});
    const Vertex c = vertex(g.max, g.uvMax);
    const Vertex d = vertex({g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y});
    AddTriangle(texture, a, b, c);
    AddTriangle(texture, a, c, d);
  }
}

void UiPass::AddTriangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  // Only the last batch may grow, because joining an earlier one would change what covers what:
  // textures A, A, B, A make three batches. The new batch is opened before the vertices go in, so
  // `first` is the index of this triangle's first vertex.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0});
  }
  vertices_.insert(vertices_.end(), {a, b, c});
  batches_.back().count += 3;
}

}  // namespace engine
