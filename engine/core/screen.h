#pragma once
// Screen state: pixel size, resolutions, full screen, frame rate, safe area, quit request.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Resolution {
  int width = 0, height = 0, refreshRate = 60;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the game runs on: the desktop, or a phone (a run that plays the phone says so).
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 160;
  bool fullScreen = true;
  int targetFrameRate = 60;
  int vSyncCount = 0;
  std::vector<Resolution> resolutions{{1920, 1080, 60}, {2400, 1080, 60}, {1024, 768, 60}};
  Rect safeArea{0, 0, 1920, 1080};
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool quitRequested = false;
  // The device reaches the network (the desktop always does; tests may say otherwise).
  bool networkReachable = true;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  bool IsMobile() const { return platform != RuntimePlatform::Desktop; }
  // Web links the game asked the platform to open, oldest first; the window hands each to the
  // desktop's opener and takes it off (headless runs keep them).
  std::vector<std::string> openUrlRequests;
  void OpenURL(const std::string& url) { openUrlRequests.push_back(url); }
  // Sets the pixel size and resets the safe area to the whole screen.
  void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace eng
