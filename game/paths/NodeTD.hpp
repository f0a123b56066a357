#pragma once
// One cell of a walkable platform's path-finding grid. Only the cell itself so far; the links and the search
// scores come with the node generator and the path finder.
#include "engine/core/Math.hpp"

namespace Vantor {

struct NodeTD {
  /// Index of the node in its grid.
  int ID = 0;
  /// World position of the cell's centre, at ground height.
  engine::Vec3 pos{0, 0, 0};
  /// False when an obstacle or a tower blocks the cell.
  bool walkable = true;
};

}  // namespace Vantor
