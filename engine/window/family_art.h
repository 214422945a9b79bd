#pragma once
// Placeholder sprites drawn by what they are: the hero, foes, bosses, items and pickups, crates,
// puzzle pieces, characters, effects, HUD pieces, hollow frames, flat covers, animated terrain,
// moving ladders, stone blocks, cacti and a campfire's logs each have a shape and colours of their
// family, at the pixel size of the sprite's own rectangle. The hero's picture also shows its pose
// (standing, walking, jumping, climbing, swimming, carrying, attacking) and faces right (a flipped
// sprite faces left).
//
// Which family a sprite belongs to is data: engine/placeholder_art.json
//   {"families": [{"family": NAME, "sheets": [...], "sprites": [...], "objects": [...], "parents": [...],
//                  "layers": [...], "color": "#rrggbb"}, ...],
//    "hero_poses": {"walking": [clip names], "jumping": [...], ...}}
// A rule matches a sprite when any of its lists does: "sheets" the sprite name's part before "/",
// "sprites" a prefix of the sprite name (one ending in a digit stops at the number: "x/4" is not
// "x/40"), "objects" the drawing object's name, "parents" a prefix of an ancestor's name, "layers"
// the object's layer name. The first matching rule wins; no match is the plain family ("thing":
// the name's colour with a rim). "color" sets the family's main colour.
// Bad data throws std::runtime_error naming the file and the culprit.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

class Object;

namespace placeholder {

enum class Family {
  Thing,
  Hero,
  Foe,
  Boss,
  Item,
  Puzzle,
  Character,
  Effect,
  Heart,
  HeartOutline,
  Bar,
  Frame,  // hollow: a border with nothing inside, for a frame drawn over what it holds
  Panel,
  Sign,  // a panel with the glyph of what it stands for (SignGlyph of the sprite's name)
  Water,
  Flame,
  Fill,    // flat, no rim: a cover the game tints and fades
  Haze,    // a see-through Fill: a tint over the room that never hides it
  Ladder,  // two rails and rungs on nothing, as the ladder tiles: a climbable object that moves
  Crate,   // a wooden box of planks with a cross brace: something the hero lifts and carries
  Block,   // a stone block in courses: a tile of masonry standing (or floating) on its own
  Cactus,  // a green stem with two arms: the desert's plant
  Logs     // crossed logs on a third: the wood under a campfire
};
enum class Pose { Standing, Walking, Jumping, Climbing, Swimming, Carrying, Attacking };

std::optional<Family> FamilyFromName(std::string_view name);
const char* FamilyName(Family f);
std::optional<Pose> PoseFromName(std::string_view name);

// The colour a family draws its body in (a rule's "color" replaces it; "thing" uses the name's).
Color32 FamilyColor(Family f);
// A colour written "#rrggbb" (opaque); nothing for any other text.
std::optional<Color32> HexColor(std::string_view s);
// The hero's own colour (its scarf): no palette changes it.
inline constexpr Color32 kHeroScarf{236, 92, 28, 255};

struct FamilyRule {
  Family family = Family::Thing;
  std::vector<std::string> sheets, sprites, objects, parents, layers;
  std::optional<Color32> color;
};

class FamilyTable {
 public:
  // An empty table: every sprite is a plain "thing".
  FamilyTable() = default;
  static FamilyTable FromJson(std::string_view text, std::string_view source);

  struct Match {
    Family family = Family::Thing;
    std::optional<Color32> color;
  };
  // `layer_name` is the object's layer's name ("" when it has none).
  Match Classify(const Object& o, std::string_view sprite_name, std::string_view layer_name) const;
  // The hero's pose for an animation clip: the table's, else by a word of the clip's name (walk,
  // jump, climb, swim, carry, attack, ...), else standing.
  Pose PoseOfClip(std::string_view clip) const;

  const std::vector<FamilyRule>& rules() const { return rules_; }

 private:
  std::vector<FamilyRule> rules_;
  std::vector<std::pair<std::string, Pose>> poses_;
};

// The glyph a sign shows for its sprite, by the sprite's number in its sheet: 0 a door ("^", up to
// go through), 1 talk ("..."), 4 something to use ("!"), 32 locked ("X"), 33 the map ("M"); any
// other "?".
std::string_view SignGlyph(std::string_view sprite_name);

// The picture of a family member of w x h pixels (each side kept within 4 .. 256). `color` is the
// body colour (FamilyColor or the rule's); a thing takes the name's colour; a sign's `name` is its
// sprite's name, whose glyph it shows in dark ink in its middle.
std::shared_ptr<Texture2D> MakeFamilyTexture(Family f, Pose pose, Color32 color, std::string_view name, int w,
                                             int h);
// The same as a palette sprite's picture: body parts name colour slots of a palette of `slots`
// rows (placeholder::PaletteSlotOf) as MakePaletteIndexTexture does; the hero's scarf keeps its own
// colour (a pixel whose green or blue is not 0 is a colour, not a slot).
std::shared_ptr<Texture2D> MakeFamilyIndexTexture(Family f, Pose pose, std::string_view name, int w, int h,
                                                  int slots);

}  // namespace placeholder
}  // namespace eng
