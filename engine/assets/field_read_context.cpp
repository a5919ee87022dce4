/*
 * Words the place of a content error for messages, and queues the node references a file makes,
 * handing back for each a shared slot that holds -1 until the reader resolves the queue.
 */
#include "engine/assets/field_read_context.h"

namespace engine {

std::string ContentLocation::Describe(const std::string& problem) const {
  std::string where;
  auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
  if (!nodePath.empty()) add("node \"" + nodePath + "\"");
  if (!component.empty()) add("component " + component);
  if (!field.empty()) add("field \"" + field + "\"");
  std::string message = "content error in " + file;
  if (!where.empty()) message += " (" + where + ")";
  return message + ": " + problem;
}

NodeSlot FieldReadContext::RequireNode(std::string path) { return RequireComponent(std::move(path), nullptr, ""); }

NodeSlot FieldReadContext::RequireComponent(std::string path, std::function<bool(const Component&)> accepts,
                                            std::string wanted) {
  auto slot = std::make_shared<int>(-1);
  // where_ is copied here because the reader overwrites it for the next field, while the check
  // that may fail runs much later.
  requirements_.push_back({std::move(path), where_, std::move(accepts), std::move(wanted), slot});
  return slot;
}

}  // namespace engine
