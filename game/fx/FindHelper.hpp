#pragma once
// Finding an object below another by name, at any depth.
#include <string_view>

namespace engine {
class Transform;
}

class FindHelper {
 public:
  FindHelper() = delete;
  /// The direct child named `childName`; else the first match in each child's subtree in child order, depth first;
  /// nullptr when none. The answer is valid during the caller's frame.
  static engine::Transform* FindNestedChild(const engine::Transform& parent, std::string_view childName);
};
