// Developer hotkeys: P freezes the game and saves a screenshot into a
// folder per screen size; O lets time run again. In a run that draws
// nothing (headless) P still freezes the game but only says that no
// screenshot can be saved.
#pragma once

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class jt : public engine::Component {
 public:
  static void Describe(engine::ComponentType<jt>& type);

  void Update() override;

  // The folder of the screenshots for a screen size: the data folder with
  // every "/Assets" replaced by "/", the product name, "_Screenshot/" and
  // "<width>x<height>".
  static std::string ScreenshotFolder(const std::string& dataFolder, const std::string& productName, int width,
                                      int height);

 private:
  void SaveScreenshot();
};

}  // namespace game
