// Walks a world's active nodes once and fills the frame's draw lists.
//
// Node matrices are built on the way down (parent x translation x rotation
// x scale), so each node costs one multiplication however deep it sits.
#pragma once

#include "engine/gl/draw_lists.h"

namespace engine {

class World;
class OutlineHighlight;
class Renderer;
class SkinnedMeshRenderer;
struct Material;

class SceneCollector {
 public:
  void Collect(const World& world, DrawLists& lists);

 private:
  void Visit(const Node& node, const Mat4& parentMatrix, const OutlineHighlight* outline);
  void AddShape(PrimitiveShape shape, const Mat4& model, const Material& material, float flash,
                const OutlineHighlight* outline);
  void AddPieces(const SkinnedMeshRenderer& skinned, const OutlineHighlight* outline);

  DrawLists* lists_ = nullptr;
};

// The material a renderer draws with: its first slot, else a light grey.
const Material& MaterialOf(const Renderer& renderer);

}  // namespace engine
