#pragma once
// The registry of the port layer's full-screen panels: each panel is an object template named in the
// scene data, instantiated on its first opening and afterwards only shown and hidden.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

// The panel names.
struct EnumViewName {
  static constexpr const char* MaskPanel = "MaskPanel";        // the network mask while requests are pending
  static constexpr const char* GmInputPanel = "GmInputPanel";  // the developer command panel
  static constexpr const char* GuidePanel = "GuidePanel";      // play-guide instructions
  static constexpr const char* HandlePanel = "HandlePanel";    // play-guide pad instructions
  static constexpr const char* SaveError = "SaveError";
  static constexpr const char* MapTipPanel = "MapTipPanel";  // world-map markers
  static constexpr const char* TipPanel = "TipPanel";        // the hover warp's confirmation
};

// One panel of the scene data: its name and the object template it is made from.
struct ViewData {
  std::string Name;
  std::string Pfb;  // template name (eng::Templates)
};

class ViewMgr {
 public:
  // panel name -> template name; panel name -> the instance made from it (added once, never removed)
  std::map<std::string, std::string, std::less<>> ViewTemplates;
  std::map<std::string, eng::Handle, std::less<>> AllView;

  // Forgets the templates and registers every entry; a name given twice throws.
  void InitViews(const std::vector<ViewData>& views);
  // Makes the panel's instance (on first use) and shows it; a shown panel stays as it is. Without a
  // template: logs "无法打开界面" + name and does nothing else.
  void OpenView(std::string_view viewName);
  // Hides the panel's instance when one was ever made.
  void CloseView(std::string_view viewName);
  // Hides every recorded instance that still exists and is shown.
  void CloseAllView();
  // Some recorded instance exists and is shown (the sprite buttons then take no touches).
  bool SomeViewOpen() const;
  // The recorded instance, or null.
  eng::Object* GetView(std::string_view viewName) const;
  // An instance was recorded, still exists and is shown.
  bool IsViewOpen(std::string_view viewName) const;
};
