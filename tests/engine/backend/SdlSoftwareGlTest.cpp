/*
 * Checks the two questions asked about OpenGL on a machine: whether a renderer string names a CPU
 * rasteriser, and whether a device folder holds a GPU this process can open. The first is a table
 * of strings. The second builds an imitation of /dev from ordinary files in a temporary folder and
 * passes its path to HasGpuDevice, so the result does not depend on the hardware running the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlSoftwareGl.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

// Renderer strings as drivers report them: the CPU's rasterisers by any spelling, and
// GPUs whose names mention LLVM (their shader compiler) or a software-sounding word.
TEST(SdlSoftwareGlTest, OnlyTheCpuRasterisersAreTakenForSoftware) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // Letter case must not matter, and LLVM alone proves nothing: "llvmpipe" counts, a Radeon that
  // lists LLVM 15.0.6 does not.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"softpipe", true},
      {"Gallium 0.4 on softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"LLVMPIPE (LLVM 11.0.1, 256 bits)", true},
      {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (ANGLE (Intel, Mesa Intel(R) Xe Graphics (TGL GT2), OpenGL 4.6))", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << '"' << c.glRenderer << '"';
  }
}

// A /dev of the given files (a trailing slash makes a folder).
std::string DevWith(const testing::TempFolder& root, const std::vector<std::string>& entries) {
  const std::string dev = root.File("dev");
  // Created even when there are no entries, so that case tests an empty folder rather than an
  // absent one.
  std::filesystem::create_directories(dev);
  for (const std::string& entry : entries) {
    const std::filesystem::path path = dev + "/" + entry;
    // Entries must not be empty strings, since back() needs a character.
    if (entry.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      // An entry such as "dri/card0" needs its folder first, or the file could not be created.
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path.string()).put('\n');
    }
  }
  return dev;
}

TEST(SdlSoftwareGlTest, AGpuIsADrmCardOrRenderNodeOrAVendorDevice) {
  struct Case {
    std::vector<std::string> entries;
    bool gpu;
  };
  // A "dri" folder is not enough; it must hold a card or render node, whatever its number.
  const Case cases[] = {
      {{}, false},
      {{"dri/"}, false},
      {{"dri/by-path/", "null", "shm/"}, false},  // a container's /dev
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"dri/by-path/", "dri/card1", "dri/renderD129"}, true},
      {{"nvidiactl"}, true},
      {{"dxg"}, true},
      {{"fb0", "dri/controlD64"}, false},  // a framebuffer and a control node draw nothing
  };
  for (const Case& c : cases) {
    // A new folder for each case, so devices from an earlier row cannot turn a later one into a
    // GPU.
    testing::TempFolder root;
    std::string listed;
    for (const std::string& e : c.entries) listed += e + " ";
    EXPECT_EQ(HasGpuDevice(DevWith(root, c.entries)), c.gpu) << "/dev holding: " << listed;
  }
}

TEST(SdlSoftwareGlTest, ADeviceThisProcessMayNotOpenIsNoGpu) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any device, whatever its permissions";
  testing::TempFolder root;
  const std::string dev = DevWith(root, {"dri/renderD128"});
  // The table above accepts this same name, so the removed permissions alone must change the
  // answer.
  std::filesystem::permissions(dev + "/dri/renderD128", std::filesystem::perms::none);
  EXPECT_FALSE(HasGpuDevice(dev));
}

}  // namespace
}  // namespace quenby::engine
