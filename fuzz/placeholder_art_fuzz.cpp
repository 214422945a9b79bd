// The window's family table (engine/placeholder_art.json: which family each sprite is drawn as, and
// the hero's poses by clip) as the window reads it at its first frame: a table taken classifies
// sprites of the objects its rules name, and draws each family it picks, in its colour, at sizes from
// the smallest to long and thin.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/window/family_art.h"
#include "fuzz/support/fuzz_support.h"

namespace {
namespace ph = eng::placeholder;

std::string FirstOr(const std::vector<std::string>& names, const char* fallback) {
  return names.empty() ? fallback : names.front();
}

void Draw(ph::Family f, ph::Pose pose, eng::Color32 colour, const std::string& name) {
  for (const auto& [w, h] : {std::pair{16, 16}, std::pair{1, 300}, std::pair{48, 5}}) {
    const auto tex = ph::MakeFamilyTexture(f, pose, colour, name, w, h);
    if (!tex || tex->width() < 4 || tex->height() < 4 || tex->width() > 256 || tex->height() > 256) {
      std::fprintf(stderr, "Family %s drew no picture of 4 to 256 pixels a side for %dx%d\n",
                   ph::FamilyName(f), w, h);
      std::abort();
    }
    (void)ph::MakeFamilyIndexTexture(f, pose, name, w, h, 4);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine& e = qmfuzz::FreshEngine();
  std::optional<ph::FamilyTable> table;
  qmfuzz::Guarded(
      [&] { table = ph::FamilyTable::FromJson(qmfuzz::Text(data, size), "engine/placeholder_art.json"); });
  if (!table) return 0;
  // A few rules are drawn (each drawing costs far more than the reading).
  size_t drawn = 0;
  for (const ph::FamilyRule& r : table->rules()) {
    eng::Object* parent = e.CreateObject(FirstOr(r.parents, "parent"));
    eng::Object* o = e.CreateObject(FirstOr(r.objects, "object"), &parent->transform());
    const std::string sprite = r.sprites.empty() ? FirstOr(r.sheets, "sheet") + "/4" : r.sprites.front();
    const ph::FamilyTable::Match m = table->Classify(*o, sprite, FirstOr(r.layers, ""));
    e.Destroy(parent);
    if (drawn++ < 4) {
      const ph::Pose pose = table->PoseOfClip(sprite);
      Draw(m.family, pose, m.color.value_or(ph::FamilyColor(m.family)), sprite);
    }
  }
  (void)table->PoseOfClip("");
  e.Step(0);
  return 0;
}
