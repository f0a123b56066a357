// Every picture size the screenshot command accepts draws correctly off screen, tall phone shapes included: a
// textured ground that covers a tall picture once made SDL's software rasterizer read outside the texture.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestData.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderService.hpp"

using namespace engine;
using namespace rendertest;

namespace {

struct PictureSize {
  int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PictureSize. It makes a failing parameter print as 412x915 instead of as raw bytes.
void PrintTo(const PictureSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class PictureSizeTest : public ::testing::TestWithParam<PictureSize> {};

TEST_P(PictureSizeTest, ATexturedGroundCoveringThePictureMapsItsTexture) {
  const PictureSize size = GetParam();
  TempData data;
  // Left half red, right half green, at the size of the ground art.
  const std::string ground = data.TwoColourImage("ground", 1600, 960, kRed, kGreen);
  World world{PlatformServices()};
  auto& renderer = RenderService::Of(world);
  ASSERT_TRUE(renderer.EnableOffscreen(size.width, size.height));
  GameObject* cam = world.CreateObject("Camera");
  cam->SetTag("MainCamera");
  // Height plus depth is 0.5, so the view shows z from -4.5 to 5.5 on the ground. The ground below
  // reaches from -6 to 6, and its 20 units of width exceed the 17.8 that the widest shape shows,
  // so it covers every picture.
  cam->transform().SetPosition({0, 10, -9.5f});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  GameObject* plane = world.CreateObject("Ground");
  // The quad stands upright in x and y; a quarter turn about x lays it flat on the ground.
  plane->transform().SetRotation(Quaternion::Euler(Vec3{90, 0, 0}));
  plane->transform().SetLocalScale({20, 12, 1});
  plane->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
  plane->AddComponent<MeshRenderer>()->material.texture = ground;

  world.Step(1.0f / 60);
  const auto file = data.root() / "shot.png";
  ASSERT_TRUE(renderer.SavePNG(file));
  Picture picture(file);
  ASSERT_TRUE(picture.ok());
  // The camera is at x 0, so the seam between the colours falls on the middle column, and the
  // points at one and three quarters of the width stay well clear of it.
  const int midY = size.height / 2;
  EXPECT_PRED2(Same, picture.At(size.width / 4, midY), kRed) << Describe(picture.At(size.width / 4, midY));
  EXPECT_PRED2(Same, picture.At(size.width * 3 / 4, midY), kGreen) << Describe(picture.At(size.width * 3 / 4, midY));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(PictureSize{1280, 720}, PictureSize{412, 915}, PictureSize{1440, 3200},
                                           PictureSize{1024, 4096}, PictureSize{4096, 4096}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined with an x.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
