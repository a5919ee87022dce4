// Where a content file is being read, for error messages, and the node
// references of the file that can only be checked once its whole node tree
// has been read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class ContentLibrary;

// The place of a value in a content file. Empty parts are left out of
// messages.
struct ContentLocation {
  std::string file;       // "Levels/Level1.json"
  std::string nodePath;   // from the file's root; "." is the root itself
  std::string component;  // registered component type name
  std::string field;

  // "content error in <file> (node "<path>", component <type>, field "<field>"): <problem>"
  std::string Describe(const std::string& problem) const;
};

// The index of a referenced node in the node table of the file that
// referenced it; -1 until the file's node tree is complete.
using NodeSlot = std::shared_ptr<int>;

// A node path that must lead to a node of the file (and, when `accepts` is
// set, to a node carrying a component that `accepts` returns true for; it
// is asked about the registered prototypes).
struct NodeRequirement {
  std::string path;
  ContentLocation where;
  std::function<bool(const Component&)> accepts;
  std::string wanted;  // what `accepts` looks for, for messages: "Door component"
  NodeSlot slot;
};

class FieldReadContext {
 public:
  FieldReadContext(ContentLibrary& library, ContentLocation where)
      : library_(&library), where_(std::move(where)) {}

  ContentLibrary& Library() const { return *library_; }
  const ContentLocation& Where() const { return where_; }
  ContentLocation& Where() { return where_; }

  // The node at `path` from the file's root ("" or "." the root): checked
  // and resolved after the whole file is read.
  NodeSlot RequireNode(std::string path);
  // As RequireNode, and the node must carry a component that `accepts`.
  NodeSlot RequireComponent(std::string path, std::function<bool(const Component&)> accepts,
                            std::string wanted);

  std::vector<NodeRequirement>& Requirements() { return requirements_; }

 private:
  ContentLibrary* library_;
  ContentLocation where_;
  std::vector<NodeRequirement> requirements_;
};

}  // namespace engine
