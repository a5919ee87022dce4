/*
 * Tests the data folder, device model, platform names and core count that PlatformInfo reports.
 * These depend on state of the whole process: environment variables, the overrides set through
 * PlatformInfo, and the CPU affinity mask. Each test therefore changes that state, checks the
 * answer and puts the state back for the tests that follow.
 */
#include "engine/platform/platform_info.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

// Sets (or unsets) an environment variable for one test and restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv gave.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty means the variable was unset before, which is restored with unsetenv and not as an empty
  // value.
  std::optional<std::string> old_;
};

TEST(PlatformInfo, DataFolderFollowsXdgDataHomeAndIsCreated) {
  testing::TempFolder folder;
  const std::string xdg = folder.File("share");
  ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
  EXPECT_EQ(PlatformInfo::DataFolder(), xdg + "/ricochet-rescue");
  EXPECT_TRUE(std::filesystem::is_directory(xdg + "/ricochet-rescue"));
}

TEST(PlatformInfo, DataFolderFallsBackToTheHomeFolder) {
  testing::TempFolder folder;
  ScopedEnv home("HOME", folder.Path().c_str());
  // The null entry makes ScopedEnv unset the variable; its cast gives the list a single element
  // type. A relative path falls back to HOME as well.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/share"}) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    EXPECT_EQ(PlatformInfo::DataFolder(), folder.Path() + "/.local/share/ricochet-rescue")
        << "XDG_DATA_HOME=" << (xdg ? xdg : "(unset)");
  }
}

TEST(PlatformInfo, OverridesReplaceTheDefaultsUntilCleared) {
  testing::TempFolder folder;
  ScopedEnv env("XDG_DATA_HOME", folder.File("xdg").c_str());
  const std::string machine = PlatformInfo::DeviceModel();
  EXPECT_FALSE(machine.empty());

  PlatformInfo::SetDataFolder(folder.File("prefs-dir"));
  PlatformInfo::SetDeviceModel("iPad Pro");
  EXPECT_EQ(PlatformInfo::DataFolder(), folder.File("prefs-dir"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("prefs-dir")));
  EXPECT_EQ(PlatformInfo::DeviceModel(), "iPad Pro");

  PlatformInfo::SetDataFolder("");
  PlatformInfo::SetDeviceModel("");
  EXPECT_EQ(PlatformInfo::DataFolder(), folder.File("xdg") + "/ricochet-rescue");
  EXPECT_EQ(PlatformInfo::DeviceModel(), machine);
}

TEST(PlatformInfo, NamesTheDesktopPlatform) {
  EXPECT_EQ(PlatformInfo::ProductName(), "Ricochet Rescue");
  EXPECT_EQ(PlatformInfo::PlatformName(), "Linux");
  EXPECT_FALSE(PlatformInfo::IsIOS());
}

TEST(PlatformInfo, CountsOnlyTheCoresTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(PlatformInfo::ProcessorCores(), CPU_COUNT(&all));

  // CPU 0 may be outside the allowed set, so the lowest allowed one is searched for; pinning to a
  // forbidden CPU would fail.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  // The count must come from the mask as it is now, not from the first call above.
  EXPECT_EQ(PlatformInfo::ProcessorCores(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
}

}  // namespace
}  // namespace engine
