/*
 * Follows a slash-separated path down the flat node table, matching one name per step among the
 * current node's children.
 */
#include "engine/assets/template.h"

#include "engine/assets/content.h"

namespace engine {

int FindTemplateNode(const std::vector<TemplateNode>& nodes, std::string_view path, int from) {
  int current = from;
  std::string_view rest = path == "." ? std::string_view{} : path;
  while (!rest.empty() && current >= 0) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Empty and "." steps stay on the current node, so "Body//Head" leads where "Body/Head" does.
    if (name.empty() || name == ".") continue;
    int next = -1;
    for (int child : nodes[current].children) {
      if (nodes[child].name != name) continue;
      // The search goes on after a match so that a second sibling of that name is noticed.
      if (next >= 0) {
        throw ContentError("ambiguous node path \"" + std::string(path) + "\": two nodes named \"" +
                           std::string(name) + "\" side by side");
      }
      next = child;
    }
    current = next;
  }
  return current;
}

}  // namespace engine
