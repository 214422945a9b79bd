#include "port/photo_viewer.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

void PhotoViewer::Awake() {
  if (!image) {
    image = object()->AddComponent<eng::SpriteRenderer>();
    image->SetSortingLayerName("ui_elements");
    image->SetSortingOrder(3000);
  }
  image->SetEnabled(false);
}

void PhotoViewer::ShowImage(const std::string& file_path) {
  std::ifstream in(file_path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<eng::Texture2D>(2, 2);
  if (bytes.empty() || !texture->LoadImage(bytes)) {
    eng::Log::Warning("The photo " + file_path + " cannot be shown", "PhotoViewer");
    return;
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Full screen: the HUD camera's view is 22.5 units high.
  image->SetSprite(eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, h / 22.5f));
  image->SetEnabled(true);
  shown_path = file_path;
  isActive = true;
}

void PhotoViewer::Hide() {
  isActive = false;
  if (image) image->SetEnabled(false);
}

void PhotoViewer::Update() {
  if (!isActive) return;
  if (eng::Engine::Get().Service<eng::Input>().GetPlayer(0).GetButtonDown("UICancel")) Hide();
}
