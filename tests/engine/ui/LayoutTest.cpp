/*
 * Checks where interface elements end up on screen: anchors and pivots, canvas scaling, grid, row
 * and column groups, and the cloning, hiding and finding of elements. The tests build elements
 * under the fixture's canvas, let a frame or a direct layout call place the children of a group,
 * then compare rectangles with numbers worked out by hand. Screen rectangles have their origin at
 * the bottom left with y upwards, while the group tests go through a helper that measures
 * downwards from the group's top-left corner. Layout runs only when something relevant has
 * changed, so the order of edits and frames matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UiFixture.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace uitest {
namespace {

using LayoutTest = UiFixture;

// One row of anchor settings and the rectangle it must give, as x, y, width and height from the
// bottom-left corner of the screen.
struct PlacementCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Rect expected;  // on a 1280 x 720 canvas at scale 1
};

// The size is the span between the anchors plus sizeDelta, and the pivot point lies at the anchor
// plus the position. Pivot top-left: the point is (0 + 16, 720 - 16) = (16, 704), and 80 down from
// there gives y = 624. Stretched with -20: 1280 - 20 = 1260 wide, with 10 left free on each side.
TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {600, 315, 100, 50}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {200, 80}, {16, -16}, {16, 624, 200, 80}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {60, 60}, {0, 0}, {1220, 0, 60, 60}},
      {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 1260, 700}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 620, 1280, 100}},
  };
  for (const auto& c : cases) {
    GameObject* o = Element(canvasObject, c.what, c.position, c.sizeDelta, false, c.anchorMin, c.anchorMax);
    // The pivot changes after the element was made, so the rectangle has to follow the current
    // pivot and not the one it was created with.
    o->GetComponent<RectTransform>()->pivot = c.pivot;
    EXPECT_EQ(ScreenRect(o), c.expected) << c.what;
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsPositionAndScale) {
  GameObject* panel = Element(canvasObject, "Panel", {100, 0}, {400, 200});
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject* child = Element(panel, "Child", {0, 0}, {100, 100}, true, {1, 1}, {1, 1});
  child->GetComponent<RectTransform>()->pivot = {1, 1};
  // Panel: 400 x 200 about (740, 360), halved: 200 x 100 from (640, 310). The child sits in its top-right corner.
  EXPECT_EQ(ScreenRect(panel), (Rect{640, 310, 200, 100}));
  // The panel's top-right corner is (840, 410). The child's 100 x 100 shrinks to 50 x 50 with the
  // panel, and its pivot (1, 1) hangs it inward from that corner, giving (790, 360).
  EXPECT_EQ(ScreenRect(child), (Rect{790, 360, 50, 50}));
  // The child's own scale was never changed, so the 0.5 comes from its parent alone.
  EXPECT_EQ(child->GetComponent<RectTransform>()->pixelScale(), Vec2(0.5f, 0.5f));
}

// matchWidthOrHeight runs from 0, width alone, to 1, height alone. constantFactor decides the
// result only in the ConstantPixelSize rows.
struct ScalerCase {
  ScaleMode mode;
  ScreenMatchMode match;
  float matchWidthOrHeight;
  float constantFactor;
  Vec2 screen;
  float expected;
};

TEST_F(LayoutTest, ScalerAtSeveralScreenSizes) {
  // The reference is 800 x 600, so a 1600 x 900 screen has the ratios 2 across and 1.5 down: match
  // 0 gives 2, match 1 gives 1.5, Expand takes the smaller and Shrink the larger. At match 0.5 the
  // ratios 4 and 1 blend to 2, their geometric mean, where a plain average would give 2.5. A
  // constant factor of zero or NaN falls back to 1.
  const ScalerCase cases[] = {
      {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2, {1920, 1080}, 2},
      {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 0, {1920, 1080}, 1},  // bad factor
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {800, 600}, 1},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {1600, 900}, 2},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1, {1600, 900}, 1.5f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1, {1600, 1200}, 2},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1, {3200, 600}, 2},  // sqrt(4 x 1)
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1, {1600, 900}, 1.5f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1, {1600, 900}, 2},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {400, 300}, 0.5f},
      {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, std::numeric_limits<float>::quiet_NaN(),
       {1920, 1080}, 1},
  };
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {800, 600};
  GameObject* corner = Element(canvasObject, "Corner", {0, 0}, {100, 50}, true, {1, 1}, {1, 1});
  // With anchor and pivot both at the top right and position zero, the element touches the screen
  // corner at whatever scale is in force.
  corner->GetComponent<RectTransform>()->pivot = {1, 1};
  for (const auto& c : cases) {
    scaler->uiScaleMode = c.mode;
    scaler->screenMatchMode = c.match;
    scaler->matchWidthOrHeight = c.matchWidthOrHeight;
    scaler->scaleFactor = c.constantFactor;
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas size is in unscaled units: on a 1600 pixel wide screen at scale 2 it is 800.
    EXPECT_NEAR(canvas->size().x * c.expected, c.screen.x, 1e-2f);
    // An element anchored to the top-right corner stays in the corner at the scaled size.
    const Rect r = ScreenRect(corner);
    EXPECT_NEAR(r.xMax(), c.screen.x, 1e-2f);
    EXPECT_NEAR(r.yMax(), c.screen.y, 1e-2f);
    EXPECT_NEAR(r.width, 100 * c.expected, 1e-3f);
  }
}

// Cell positions as (x, y) of the top-left corner measured from the group's top-left corner, y downwards.
std::vector<Vec2> CellCorners(GameObject* group) {
  const Rect g = group->GetComponent<RectTransform>()->screenRect();
  std::vector<Vec2> out;
  // The result is in child order, inactive children included, so index i in an expected list means
  // GetChild(i).
  for (int i = 0; i < group->childCount(); ++i) {
    const Rect r = group->GetChild(i)->GetComponent<RectTransform>()->screenRect();
    // Screen y grows upwards, so the distance between the two top edges gives y downwards. The
    // values are screen pixels and match layout units only while the canvas scale is 1.
    out.push_back({r.x - g.x, g.yMax() - r.yMax()});
  }
  return out;
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowWithAFixedColumnCount) {
  GameObject* group = Element(canvasObject, "Grid", {0, 0}, {400, 300});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  // The expected corners show the order of the numbers: the first is the left padding, the third
  // the top.
  grid->padding = {7, 0, 3, 0};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  for (int i = 0; i < 5; ++i) Element(group, "Cell" + std::to_string(i), {0, 0}, {30, 30});
  Step();
  // Steps are cell plus spacing, 110 across and 55 down, starting from the padding: 7 + 110 = 117,
  // 3 + 55 = 58, 3 + 2 x 55 = 113.
  const std::vector<Vec2> expected = {{7, 3}, {117, 3}, {7, 58}, {117, 58}, {7, 113}};
  EXPECT_EQ(CellCorners(group), expected);
  // The cells were made 30 x 30, so this shows that the grid imposes its own cell size.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(group->GetChild(i)->GetComponent<RectTransform>()->size(), Vec2(100, 50));
}

TEST_F(LayoutTest, GridFlexibleColumnsFitTheWidthAndTheBlockIsAligned) {
  GameObject* group = Element(canvasObject, "Grid", {0, 0}, {350, 200});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 0};
  grid->constraint = GridConstraint::Flexible;
  grid->childAlignment = TextAnchor::MiddleCenter;
  for (int i = 0; i < 4; ++i) Element(group, "Cell" + std::to_string(i), {0, 0}, {1, 1});
  Step();
  // 3 columns fit in 350 (100 + 20 + 100 + 20 + 100 = 340); 2 rows; the 340 x 200 block is centred.
  EXPECT_EQ(grid->ColumnCount(4, 350), 3);
  // The spare 350 - 340 = 10 is split into 5 on each side, and two rows fill the height of 200
  // exactly. The block is centred as a whole: the lone fourth cell starts at the left column, not
  // in the middle of its row.
  const std::vector<Vec2> expected = {{5, 0}, {125, 0}, {245, 0}, {5, 100}};
  EXPECT_EQ(CellCorners(group), expected);
}

struct ColumnCase {
  const char* what;
  GridConstraint constraint;
  int constraintCount;
  Vec2 cellSize;
  float width;
  int children;
  int expected;
};

TEST_F(LayoutTest, GridColumnCountsStaySaneForAnySettings) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), huge = 1e30f;
  // Fixed rows round up, 7 children in 3 rows needing 3 columns. The largest int as row count
  // would overflow a round-up written as (children + count - 1) / count. The other extremes must
  // still land between 1 and the number of children: a NaN cell width gives 7, a NaN width gives
  // 1.
  const ColumnCase cases[] = {
      {"fixed columns", GridConstraint::FixedColumnCount, 3, {10, 10}, 100, 7, 3},
      {"fixed rows: 7 children in 3 rows", GridConstraint::FixedRowCount, 3, {10, 10}, 100, 7, 3},
      {"fixed rows, a huge count", GridConstraint::FixedRowCount, std::numeric_limits<int>::max(), {10, 10}, 100, 7, 1},
      {"zero count", GridConstraint::FixedColumnCount, 0, {10, 10}, 100, 7, 1},
      {"flexible", GridConstraint::Flexible, 1, {10, 10}, 35, 7, 3},
      {"flexible, no more columns than children", GridConstraint::Flexible, 1, {10, 10}, 1000, 7, 7},
      {"flexible, narrower than one cell", GridConstraint::Flexible, 1, {10, 10}, 5, 7, 1},
      {"flexible, a huge width", GridConstraint::Flexible, 1, {10, 10}, huge, 7, 7},
      {"flexible, a cell size that is no number", GridConstraint::Flexible, 1, {nan, 10}, 100, 7, 7},
      {"flexible, a width that is no number", GridConstraint::Flexible, 1, {10, 10}, nan, 7, 1},
  };
  GameObject* group = Element(canvasObject, "Grid", {0, 0}, {100, 100});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  for (const auto& c : cases) {
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->cellSize = c.cellSize;
    // The child count and width are passed in, so the group needs no children and its own size of
    // 100 plays no part.
    EXPECT_EQ(grid->ColumnCount(c.children, c.width), c.expected) << c.what;
  }
}

// Both flags are applied to width and height alike. The corners and widths are listed per child,
// in child order.
struct BarCase {
  const char* what;
  bool control, expand;
  TextAnchor alignment;
  std::vector<Vec2> corners;
  std::vector<float> widths;
};

TEST_F(LayoutTest, HorizontalBarPacksExpandsOrSharesTheWidth) {
  // A 400 x 100 bar, padding 10 each side, spacing 10, children 50, 100 and 50 wide, 40 high.
  const BarCase cases[] = {
      {"packed left", false, false, TextAnchor::UpperLeft, {{10, 10}, {70, 10}, {180, 10}}, {50, 100, 50}},
      {"packed, centred", false, false, TextAnchor::MiddleCenter, {{90, 30}, {150, 30}, {260, 30}}, {50, 100, 50}},
      // 380 - 220 = 160 spare, 53.3 more per slot; children keep their widths at the slots' left edges
      {"expanded slots", false, true, TextAnchor::UpperLeft, {{10, 10}, {123.333f, 10}, {286.667f, 10}}, {50, 100, 50}},
      // (380 - 20) / 3 = 120 each, and filling the height (80)
      {"controlled and expanded", true, true, TextAnchor::UpperLeft, {{10, 10}, {140, 10}, {270, 10}}, {120, 120, 120}},
  };
  for (const auto& c : cases) {
    GameObject* group = Element(canvasObject, c.what, {0, 0}, {400, 100});
    auto* bar = group->AddComponent<HorizontalLayoutGroup>();
    bar->padding = {10, 10, 10, 10};
    bar->spacing = 10;
    bar->childAlignment = c.alignment;
    bar->childControlWidth = bar->childControlHeight = c.control;
    bar->childForceExpandWidth = bar->childForceExpandHeight = c.expand;
    for (float w : {50.0f, 100.0f, 50.0f}) Element(group, "Item", {0, 0}, {w, 40});
    // Lays the bar out directly without running a frame, which is why it comes after the settings
    // and the children are in place.
    bar->LayOutIfChanged();
    const std::vector<Vec2> corners = CellCorners(group);
    ASSERT_EQ(corners.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-3f) << c.what << " child " << i;
      EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-3f) << c.what << " child " << i;
      const Vec2 size = group->GetChild(static_cast<int>(i))->GetComponent<RectTransform>()->size();
      EXPECT_NEAR(size.x, c.widths[i], 1e-3f) << c.what << " child " << i;
      EXPECT_NEAR(size.y, c.control && c.expand ? 80 : 40, 1e-3f) << c.what << " child " << i;
    }
    // The cases share one canvas, so a finished bar is switched off before the next one is built.
    group->SetActive(false);
  }
}

TEST_F(LayoutTest, VerticalColumnStacksFromTheTop) {
  GameObject* group = Element(canvasObject, "Column", {0, 0}, {200, 300});
  auto* column = group->AddComponent<VerticalLayoutGroup>();
  column->spacing = 8;
  column->childForceExpandHeight = false;
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  for (float h : {40.0f, 60.0f, 20.0f}) Element(group, "Row", {0, 0}, {10, h});
  Step();
  // Each row starts below the heights and gaps before it: 40 + 8 = 48, then 48 + 60 + 8 = 116.
  const std::vector<Vec2> expected = {{0, 0}, {0, 48}, {0, 116}};
  EXPECT_EQ(CellCorners(group), expected);
  // The width was 10 and is stretched to the column's 200, while the height of 60 is kept.
  EXPECT_EQ(group->GetChild(1)->GetComponent<RectTransform>()->size(), Vec2(200, 60));
}

TEST_F(LayoutTest, AChildMovedByCodeStaysPutUntilTheLayoutChanges) {
  GameObject* group = Element(canvasObject, "Bar", {0, 0}, {400, 100});
  group->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
  GameObject* first = Element(group, "Start", {0, 0}, {80, 40});
  Element(group, "Other", {0, 0}, {80, 40});
  Step();
  GameObject* other = group->GetChild(1);
  // Taken after the first frame, so this is the position the layout chose, and the later checks
  // compare against it.
  const Vec2 placed = first->GetComponent<RectTransform>()->anchoredPosition();
  first->GetComponent<RectTransform>()->SetAnchoredPosition(placed + Vec2{0, 30});
  Interface::MoveOutOfView(*other);
  Step();
  Step();
  // Neither the nudge nor the move out of view counts as a layout change, so two more frames leave
  // the nudge in place.
  EXPECT_EQ(first->GetComponent<RectTransform>()->anchoredPosition(), (placed + Vec2{0, 30}));
  // A new child changes the layout: everyone is placed again, except what was moved out of view on purpose (the
  // start button of the HUD is never to come back), which keeps its slot.
  Interface::Clone(*first, "Third");
  Step();
  EXPECT_EQ(first->GetComponent<RectTransform>()->anchoredPosition(), placed);
  EXPECT_EQ(other->transform().localPosition(), Interface::OutOfView);
  // The hidden second child still takes up its 80, so the third lands at 80 + 80 = 160 and not at
  // 80.
  EXPECT_EQ(CellCorners(group).back(), Vec2(160, 0));
  Screen::SetSize(800, 600);  // the group's size does not change, so nothing else does
  Step();
  EXPECT_EQ(other->transform().localPosition(), Interface::OutOfView);
}

TEST_F(LayoutTest, CloneGoesUnderTheSameParentWithNameOffsetAndUnitScale) {
  GameObject* panel = Element(canvasObject, "Panel", {0, 0}, {300, 300});
  GameObject* item = Element(panel, "Rsc1", {10, 20}, {50, 50});
  GameObject* icon = Element(item, "Image", {0, 0}, {20, 20});
  item->transform().SetLocalScale({2, 2, 1});
  GameObject* copy = Interface::Clone(*item, "Rsc2", {0, -60, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), panel);
  EXPECT_EQ(copy->name(), "Rsc2");
  // The offset is added to the source's local position: (10, 20) + (0, -60) = (10, -40). The scale
  // is reset to 1 although the source has 2.
  EXPECT_EQ(copy->transform().localPosition(), Vec3(10, -40, 0));
  EXPECT_EQ(copy->transform().localScale(), Vec3(1, 1, 1));
  // Without a name argument the copy keeps the source's name, so siblings may share one.
  EXPECT_EQ(Interface::Clone(*item)->name(), "Rsc1");
  EXPECT_EQ(Interface::FindChild(*copy, "Image")->parent(), copy);
  // Children are copied along with the element, so the copy has an Image of its own.
  EXPECT_NE(Interface::FindChild(*copy, "Image"), icon);
  // Depth first, inactive included.
  icon->SetActive(false);
  // Both clones hold an active Image too, so getting the inactive original back shows that the
  // search neither skips it nor prefers active objects.
  EXPECT_EQ(Interface::FindChild(*canvasObject, "Image"), icon);
  EXPECT_EQ(Interface::FindChild(*canvasObject, "Nothing"), nullptr);
}

}  // namespace
}  // namespace uitest
