// QL: the condition language. An expression is phrases joined by "&", all of which must hold;
// each phrase is a keyword and its comma-separated arguments.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/vizu_query_status.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/physics_world.h"
#include "script/values/gis_values.h"

namespace {

// Evaluates conditions against the save data and, for some keywords, the running scene.
// QL_EvaluateExpression strips the spaces and hands one phrase at a time to
// _Evaluate_QL_BasicPhrase, which splits it with Phrase, looks the keyword up in Keywords() and
// switches on the resulting K. Evaluation stops at the first phrase that fails, so errors and
// random draws in later phrases happen only when the earlier ones hold. Bad input and absent scene
// services throw instead of counting as false. A new keyword needs an enumerator, a table entry
// and a case.
enum class K {
  OC_EXISTS, OC_PRESENT, OC_ABSENT, POC_EXISTS, POC_PRESENT, POC_ABSENT, XOC_EXISTS, XOC_PRESENT, XOC_ABSENT,
  SI_TRUE, SI_FALSE, SI_OR, SI_OR_FALSE, SI_ALL_TRUE, SI_ALL_FALSE, SI_COUNT, GEN_ID_EQS, GEN_ID_GT,
  MOONSTONES_HAVE, MONEY_HAVE, EQUIPPED_BAT, HAIR_IS, IS_SAME_HAIR, ITEM_HAVE, ITEM_DONT_HAVE, ITEM_HAVE_COUNT,
  ITEM_CAN_ADD, ITEM_CANNOT_ADD, ITEM_HAVE_SLOTS, SLOTS_MAX_GT, WHEEL_COUNT_GT, EQUIPPED_ITEM_EQS,
  CAN_COOK_EQUIPPED_ITEM, VIZU_IS_HURT, HP_GREATER_THAN, VIZU_IS_CARRYING, VIZU_IS_NOT_CARRYING, USING_KBOARD,
  END_DOOR_ID_EQS, END_DOOR_ID_NEQS, PUZZLE_ID_EQS, PUZZLE_ID_RANGE_CHK, ENEMY_COUNT_EQS, ENEMY_COUNT_GT,
  ENEMY_COUNT_LT, LIFTABLE_COUNT_EQS, LIFTABLE_COUNT_LT, LIFT_SCAN, NAME_EXISTS, NOT_NAME_EXISTS, VAR_CHECK_EQS,
  VAR_CHECK_GT, VAR_CHECK_LT, GB_SCORE_GT, FORTUNER_FINISHED, CHANCE, ALWAYS_TRUE, ALWAYS_FALSE, DEBUG_MODE,
};

const std::unordered_map<std::string_view, K>& Keywords() {
  // Built on the first call and then shared. The keys are views of string literals, which live as
  // long as the program, so storing no copies is sound. "!NAME_EXISTS" is the one key that differs
  // from its enumerator, since an identifier cannot hold "!".
  static const std::unordered_map<std::string_view, K> map = {
      {"OC_EXISTS", K::OC_EXISTS}, {"OC_PRESENT", K::OC_PRESENT}, {"OC_ABSENT", K::OC_ABSENT},
      {"POC_EXISTS", K::POC_EXISTS}, {"POC_PRESENT", K::POC_PRESENT}, {"POC_ABSENT", K::POC_ABSENT},
      {"XOC_EXISTS", K::XOC_EXISTS}, {"XOC_PRESENT", K::XOC_PRESENT}, {"XOC_ABSENT", K::XOC_ABSENT},
      {"SI_TRUE", K::SI_TRUE}, {"SI_FALSE", K::SI_FALSE}, {"SI_OR", K::SI_OR}, {"SI_OR_FALSE", K::SI_OR_FALSE},
      {"SI_ALL_TRUE", K::SI_ALL_TRUE}, {"SI_ALL_FALSE", K::SI_ALL_FALSE}, {"SI_COUNT", K::SI_COUNT},
      {"GEN_ID_EQS", K::GEN_ID_EQS}, {"GEN_ID_GT", K::GEN_ID_GT}, {"MOONSTONES_HAVE", K::MOONSTONES_HAVE},
      {"MONEY_HAVE", K::MONEY_HAVE}, {"EQUIPPED_BAT", K::EQUIPPED_BAT}, {"HAIR_IS", K::HAIR_IS},
      {"IS_SAME_HAIR", K::IS_SAME_HAIR}, {"ITEM_HAVE", K::ITEM_HAVE}, {"ITEM_DONT_HAVE", K::ITEM_DONT_HAVE},
      {"ITEM_HAVE_COUNT", K::ITEM_HAVE_COUNT}, {"ITEM_CAN_ADD", K::ITEM_CAN_ADD},
      {"ITEM_CANNOT_ADD", K::ITEM_CANNOT_ADD}, {"ITEM_HAVE_SLOTS", K::ITEM_HAVE_SLOTS},
      {"SLOTS_MAX_GT", K::SLOTS_MAX_GT}, {"WHEEL_COUNT_GT", K::WHEEL_COUNT_GT},
      {"EQUIPPED_ITEM_EQS", K::EQUIPPED_ITEM_EQS}, {"CAN_COOK_EQUIPPED_ITEM", K::CAN_COOK_EQUIPPED_ITEM},
      {"VIZU_IS_HURT", K::VIZU_IS_HURT}, {"HP_GREATER_THAN", K::HP_GREATER_THAN},
      {"VIZU_IS_CARRYING", K::VIZU_IS_CARRYING}, {"VIZU_IS_NOT_CARRYING", K::VIZU_IS_NOT_CARRYING},
      {"USING_KBOARD", K::USING_KBOARD}, {"END_DOOR_ID_EQS", K::END_DOOR_ID_EQS},
      {"END_DOOR_ID_NEQS", K::END_DOOR_ID_NEQS}, {"PUZZLE_ID_EQS", K::PUZZLE_ID_EQS},
      {"PUZZLE_ID_RANGE_CHK", K::PUZZLE_ID_RANGE_CHK}, {"ENEMY_COUNT_EQS", K::ENEMY_COUNT_EQS},
      {"ENEMY_COUNT_GT", K::ENEMY_COUNT_GT}, {"ENEMY_COUNT_LT", K::ENEMY_COUNT_LT},
      {"LIFTABLE_COUNT_EQS", K::LIFTABLE_COUNT_EQS}, {"LIFTABLE_COUNT_LT", K::LIFTABLE_COUNT_LT},
      {"LIFT_SCAN", K::LIFT_SCAN}, {"NAME_EXISTS", K::NAME_EXISTS}, {"!NAME_EXISTS", K::NOT_NAME_EXISTS},
      {"VAR_CHECK_EQS", K::VAR_CHECK_EQS}, {"VAR_CHECK_GT", K::VAR_CHECK_GT}, {"VAR_CHECK_LT", K::VAR_CHECK_LT},
      {"GB_SCORE_GT", K::GB_SCORE_GT}, {"FORTUNER_FINISHED", K::FORTUNER_FINISHED}, {"CHANCE", K::CHANCE},
      {"ALWAYS_TRUE", K::ALWAYS_TRUE}, {"ALWAYS_FALSE", K::ALWAYS_FALSE}, {"DEBUG_MODE", K::DEBUG_MODE},
  };
  return map;
}

// The split pieces of one phrase: piece 0 is the keyword, the later ones its arguments.
class Phrase {
 public:
  // Cuts at each comma and keeps empty pieces, so "A,,B" gives "A", "" and "B". Even an empty text
  // yields one piece, which is why keyword() may read piece 0 unchecked. For "SI_TRUE,5" the first
  // comma is at 7: the pieces are [0, 7) and the rest from 8. The pieces are views, so the text
  // passed in must outlive the Phrase.
  explicit Phrase(std::string_view text) : text_(text) {
    size_t start = 0;
    while (true) {
      size_t c = text.find(',', start);
      pieces_.push_back(text.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start));
      if (c == std::string_view::npos) break;
      start = c + 1;
    }
  }
  std::string_view keyword() const { return pieces_[0]; }
  size_t count() const { return pieces_.size(); }
  // Arguments count from 1, as piece 0 is the keyword. A missing one throws with the whole phrase
  // in the message, so a mistake in content can be traced to its text.
  std::string_view arg(size_t k) const {
    if (k >= pieces_.size())
      throw std::out_of_range("QL phrase lacks argument " + std::to_string(k) + ": " + std::string(text_));
    return pieces_[k];
  }
  int Int(size_t k) const { return eng::ParseInt(arg(k)); }

 private:
  std::string_view text_;
  std::vector<std::string_view> pieces_;
};

// Turns a service pointer that may be null into a reference, throwing an error that names the
// keyword and what it lacked. Callers therefore use the result without a null check.
template <class T>
T& Need(T* service, const char* what, std::string_view keyword) {
  if (!service)
    throw std::runtime_error("QL keyword " + std::string(keyword) + " needs " + what + ", which is not in the scene");
  return *service;
}

// Whether a collider on the liftable layer mask overlaps the point.
bool LiftableOverlapsPoint(eng::Vec2 p) {
  return eng::engine().Service<eng::PhysicsWorld>().OverlapPoint(p, GL::mask_LIFTABLE) != nullptr;
}

}  // namespace

// A null expression is false, whereas an empty string goes on to the other overload and throws
// there, because the empty keyword is not in the table.
bool SaveFile::QL_EvaluateExpression(const char* expression) {
  if (!expression) return false;
  return QL_EvaluateExpression(std::string_view(expression));
}

// Spaces go everywhere, also inside arguments, so a name written "Big Door" is looked up as
// "BigDoor". Only the space character is dropped; a tab stays and becomes part of its piece.
bool SaveFile::QL_EvaluateExpression(std::string_view expression) {
  std::string text;
  text.reserve(expression.size());
  for (char c : expression)
    if (c != ' ') text += c;
  // Every phrase is a view into text, so text must not be changed or destroyed while the loop
  // runs.
  std::string_view rest = text;
  while (true) {
    size_t amp = rest.find('&');
    // When no "&" is left, amp is npos and substr takes all that remains. A trailing "&" leaves an
    // empty last phrase, which throws if it is reached.
    if (!_Evaluate_QL_BasicPhrase(rest.substr(0, amp))) return false;
    if (amp == std::string_view::npos) return true;
    rest = rest.substr(amp + 1);
  }
}

// The lambdas below look a service up only when a case calls them, so a phrase about save flags
// works with no player, director or level present. Surplus arguments are ignored except by the SI_
// keywords that loop over p.count().
bool SaveFile::_Evaluate_QL_BasicPhrase(std::string_view ql_phrase) {
  const Phrase p(ql_phrase);
  const std::string_view kw = p.keyword();
  const auto& keywords = Keywords();
  auto found = keywords.find(kw);
  if (found == keywords.end())
    throw std::runtime_error("QL_EvaluateExpression received an invalid/unimplemented expression: " + std::string(kw));

  auto code = [&](size_t k) { return std::string(p.arg(k)); };
  // Flags pass through TranslateSaveIndex, which is what lets content write names such as
  // "MOON_FINAL" where an index is expected.
  auto bool_ref = [&](size_t k) { return GetBool(TranslateSaveIndex(p.arg(k))); };
  auto level = [&]() -> ISaveLevelState& { return Need(QM2::services.level_state, "the level builder", kw); };
  auto director = [&]() -> ISaveDirector& { return Need(QM2::services.director, "the director", kw); };
  auto player_stats = [&]() -> ISavePlayerStats& { return Need(QM2::services.player_stats, "the player", kw); };
  auto player = [&]() -> IVizuScript& { return Need(QM2::vizu_script, "the player", kw); };
  // A variable that was never set reads as 0, so "VAR_CHECK_EQS,x,0" also holds before anything
  // has written x.
  auto var_value = [&]() { return director().GetVarInt(p.arg(1)).value_or(0); };
  auto door_matches = [&]() {
    const std::string_view a = p.arg(1);
    const int door = level().GetDoorEndId();
    // An argument starting with "i" is parsed as an integer list and matches if the door is in it;
    // anything else must be a single number. The empty check guards the read of a[0].
    if (!a.empty() && a[0] == 'i') return gis::IntList::Parse(a).Contains(door);
    return eng::ParseInt(a) == door;
  };
  // The item, tool and status slots, each slot once.
  auto for_each_slot_id = [&](auto&& fn) {
    for (int v : _item_IDs) fn(v);
    for (int v : _tool_IDs) fn(v);
    for (int v : _status_inventory) fn(v);
  };
  // Looks only at ids, not at stack counts.
  auto item_anywhere = [&](int id) {
    bool found = false;
    for_each_slot_id([&](int v) { found = found || v == id; });
    return found;
  };
  // Whether every id of the list sits in a slot. A range is not built: its ids are distinct, so they
  // are all there when the slots hold as many distinct ids of the range as the range has.
  auto all_items_present = [&](const gis::IntList& list) {
    // An explicit list is checked id by id, and an empty one counts as present.
    if (!list.IsRange()) {
      for (int id : list.Entries())
        if (!item_anywhere(id)) return false;
      return true;
    }
    std::vector<int> held;
    for_each_slot_id([&](int v) {
      // Duplicates must be skipped or they would stand in for missing ids: for the range 5 to 7
      // with slots 5, 5 and 7, held is {5, 7}, and 2 against 3 gives false. Counting the second 5
      // would wrongly reach 3.
      if (list.Contains(v) && std::find(held.begin(), held.end(), v) == held.end()) held.push_back(v);
    });
    return held.size() == list.size();
  };
  auto no_item_present = [&](const gis::IntList& list) {
    bool any = false;
    // Asks the list about each slot instead of walking the list, so the cost of a wide range does
    // not grow with its entries here.
    for_each_slot_id([&](int v) { any = any || list.Contains(v); });
    return !any;
  };
  // Bounds check for ids that come from content or from the equipped slot; the negative test comes
  // first because the cast would turn a negative id into a huge index.
  auto item_def = [&](int id) -> const ItemGridLogic_ItemOrToolDef& {
    if (id < 0 || static_cast<size_t>(id) >= DB::ITEM_DEFS.size())
      throw std::out_of_range("QL: item id outside DB.ITEM_DEFS: " + std::to_string(id));
    return DB::ITEM_DEFS[id];
  };
  // Both ends are included and every index between them must be set, so the result depends on
  // which flags lie between the two names in the save numbering. If the first index is above the
  // last, the result is true.
  auto range_all_set = [&](std::string_view first, std::string_view last) {
    const int a = TranslateSaveIndex(first), b = TranslateSaveIndex(last);
    for (int i = a; i <= b; ++i)
      if (!GetBool(i)) return false;
    return true;
  };

  switch (found->second) {
    case K::OC_EXISTS:
    case K::OC_PRESENT:
      return OC_Exists(code(1));
    case K::OC_ABSENT:
      return !OC_Exists(code(1));
    case K::POC_EXISTS:
    case K::POC_PRESENT:
      return POC_Exists(code(1));
    case K::POC_ABSENT:
      return !POC_Exists(code(1));
    case K::XOC_EXISTS:
    case K::XOC_PRESENT:
      return XOC_Exists(code(1));
    case K::XOC_ABSENT:
      return !XOC_Exists(code(1));
    case K::SI_TRUE:
      return bool_ref(1);
    case K::SI_FALSE:
      return !bool_ref(1);
    case K::SI_OR:
      // With no flags listed SI_OR and SI_OR_FALSE are false, while SI_ALL_TRUE and SI_ALL_FALSE
      // are true.
      for (size_t k = 1; k < p.count(); ++k)
        if (bool_ref(k)) return true;
      return false;
    case K::SI_OR_FALSE:
      for (size_t k = 1; k < p.count(); ++k)
        if (!bool_ref(k)) return true;
      return false;
    case K::SI_ALL_TRUE:
      for (size_t k = 1; k < p.count(); ++k)
        if (!bool_ref(k)) return false;
      return true;
    case K::SI_ALL_FALSE:
      for (size_t k = 1; k < p.count(); ++k)
        if (bool_ref(k)) return false;
      return true;
    // The threshold comes before the flags: "SI_COUNT,2,A,B,C" with A and C set counts 2 and
    // holds. A flag listed twice counts twice.
    case K::SI_COUNT: {
      const int n = p.Int(1);
      int set = 0;
      for (size_t k = 2; k < p.count(); ++k)
        if (bool_ref(k)) ++set;
      return set >= n;
    }
    case K::GEN_ID_EQS:
      // Both arguments are plain numbers here; the index is not translated from a name as it is
      // for the SI_ keywords.
      return GetInt(p.Int(1)) == p.Int(2);
    case K::GEN_ID_GT:
      return GetInt(p.Int(1)) > p.Int(2);
    case K::MOONSTONES_HAVE:
      return GeneralInt(SAVE_ENUMS::MOONSTONES_CURR) >= p.Int(1);
    case K::MONEY_HAVE:
      (void)qm::ParseEnumValueName<PickupLogic_PICKUP_CLASS>(p.arg(1), PickupLogic_PICKUP_CLASS_names);
      // The amount is argument 2; the pickup class named in argument 1 does not affect the
      // comparison.
      return GeneralInt(SAVE_ENUMS::MONEY) >= p.Int(2);
    case K::EQUIPPED_BAT:
      return GeneralInt(SAVE_ENUMS::EQUIPPED_BAT) == p.Int(1);
    case K::HAIR_IS: {
      std::string c(p.arg(1));
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // A name that matches none of the colours below keeps 6, so it is compared as 6 and raises
      // no error.
      int n = 6;
      if (c == "pink") n = 0;
      else if (c == "green") n = 1;
      else if (c == "blue") n = 2;
      else if (c == "red") n = 3;
      else if (c == "yellow") n = 4;
      else if (c == "brown") n = 5;
      return GeneralInt(SAVE_ENUMS::HAIR_COLOR) == n;
    }
    case K::IS_SAME_HAIR: {
      // Unlike the VAR_CHECK keywords, an unset variable gives false here instead of being read as
      // 0.
      auto v = director().GetVarInt("hair_color");
      return v && *v == GeneralInt(SAVE_ENUMS::HAIR_COLOR);
    }
    case K::ITEM_HAVE:
      return all_items_present(gis::IntList::Parse(p.arg(1)));
    case K::ITEM_DONT_HAVE:
      return no_item_present(gis::IntList::Parse(p.arg(1)));
    case K::ITEM_HAVE_COUNT: {
      const int id = p.Int(1), n = p.Int(2);
      if (item_def(id).classification == ItemGridLogic_ITEM_CLASS::ITEM) {
        // Stacks of one item may fill several slots, so their counts are added: stacks of 3 and 4
        // satisfy a request for 5. The wide type keeps the sum from overflowing.
        long long sum = 0;
        for (int s = 0; s < kItemSlots; ++s)
          if (_item_IDs[s] == id) sum += _item_ID_count[s];
        return sum >= n;
      }
      // Anything not classed as ITEM has no stack count and is sought among the tools alone: held
      // counts as 1, absent as 0, so "n <= 1" and "n <= 0" are the same "have >= n" test as above.
      for (int t : _tool_IDs)
        if (t == id) return n <= 1;
      return n <= 0;
    }
    case K::ITEM_CAN_ADD: {
      const int n = p.Int(2);
      return HowMuchCanBeAdded(p.Int(1), n) >= n;
    }
    case K::ITEM_CANNOT_ADD: {
      const int n = p.Int(2);
      return !(HowMuchCanBeAdded(p.Int(1), n) >= n);
    }
    case K::ITEM_HAVE_SLOTS:
      return SLOTS_MAX - SLOTS_USED >= p.Int(1);
    case K::SLOTS_MAX_GT:
      return SLOTS_MAX > p.Int(1);
    case K::WHEEL_COUNT_GT: {
      int n = 0;
      // Only ids above 0 count as filled wheel slots.
      for (int id : _wheel_IDs)
        if (id > 0) ++n;
      return n > p.Int(1);
    }
    case K::EQUIPPED_ITEM_EQS:
      return tool_hud_ID == p.Int(1);
    case K::CAN_COOK_EQUIPPED_ITEM:
      // An equipped id outside the item table throws through item_def instead of giving false.
      return item_def(tool_hud_ID).HasCookingRecipe();
    case K::VIZU_IS_HURT:
      return player_stats().GetHp() < player_stats().GetMaxHp();
    case K::HP_GREATER_THAN:
      // HP equal to the argument passes: with 5 HP, "HP_GREATER_THAN,5" holds.
      return player_stats().GetHp() >= p.Int(1);
    case K::VIZU_IS_CARRYING:
      return player().QueryStatus(VIZU_QUERY_STATUS::IS_CARRYING_LIFTABLE);
    case K::VIZU_IS_NOT_CARRYING:
      return !player().QueryStatus(VIZU_QUERY_STATUS::IS_CARRYING_LIFTABLE);
    case K::USING_KBOARD:
      return director().KeyboardIsPrimaryController();
    case K::END_DOOR_ID_EQS:
      return door_matches();
    case K::END_DOOR_ID_NEQS:
      return !door_matches();
    case K::PUZZLE_ID_EQS:
      return level().GetLastPuzzleMessage(p.Int(1)) ==
             qm::ParseEnumValueName<PUZZLE_MSG>(p.arg(2), PUZZLE_MSG_names);
    case K::PUZZLE_ID_RANGE_CHK: {
      const int first = p.Int(1), last = p.Int(2);
      // Both ends are included, and a first id above the last checks nothing and gives true.
      for (int i = first; i <= last; ++i)
        if (level().GetLastPuzzleMessage(i) != PUZZLE_MSG::FLIP_ON) return false;
      return true;
    }
    case K::ENEMY_COUNT_EQS:
      return level().CountLiveTemplateInstances(p.arg(1)) == p.Int(2);
    case K::ENEMY_COUNT_GT:
      return level().CountLiveTemplateInstances(p.arg(1)) > p.Int(2);
    case K::ENEMY_COUNT_LT:
      return level().CountLiveTemplateInstances(p.arg(1)) < p.Int(2);
    case K::LIFTABLE_COUNT_EQS:
      return level().CountLiveLiftables(
                 qm::ParseEnumValueName<BoxLogic_WHAT>(p.arg(1), BoxLogic_WHAT_names)) == p.Int(2);
    case K::LIFTABLE_COUNT_LT:
      return level().CountLiveLiftables(
                 qm::ParseEnumValueName<BoxLogic_WHAT>(p.arg(1), BoxLogic_WHAT_names)) < p.Int(2);
    case K::LIFT_SCAN: {
      const eng::Vec2 a = gis::ParseVec(p.arg(1)).xy();
      const eng::Vec2 b = gis::ParseVec(p.arg(2)).xy();
      const float d = eng::Vec2::Distance(a, b);
      // One sample a unit. The widest tile map is 512 units, so no scan within a room is longer
      // than kMaxLiftScanUnits; a longer one (or no number at all) is a bad position.
      constexpr float kMaxLiftScanUnits = 1024.f;
      // Written as a negated "<=" so that NaN, for which every comparison is false, is rejected
      // along with overlong distances. It must come before the cast to int below, which is
      // undefined for NaN or values out of range.
      if (!(eng::mathf::RoundHalfEven(d) <= kMaxLiftScanUnits))
        throw std::invalid_argument("QL LIFT_SCAN scans a distance too long to sample (" +
                                    eng::FormatFloatRoundTrip(d) +
                                    " units; at most 1024). Culprit: " + std::string(ql_phrase));
      const int k = static_cast<int>(eng::mathf::RoundHalfEven(d));
      for (int i = 0; i <= k; ++i) {
        // Turns the step into a fraction of the way from a to b. For d = 2.6, k is 3 and t runs 0,
        // 0.38, 0.77, then 3 / 2.6 capped to 1 so the last sample does not pass b. When both
        // points coincide, t is 1, which avoids dividing by zero and still samples that point
        // once.
        const float t = d > 0 ? std::min(1.f, static_cast<float>(i) / d) : 1.f;
        if (!LiftableOverlapsPoint(a + (b - a) * t)) return false;
      }
      return true;
    }
    case K::NAME_EXISTS:
      return director().HasSceneName(p.arg(1));
    case K::NOT_NAME_EXISTS:
      return !director().HasSceneName(p.arg(1));
    case K::VAR_CHECK_EQS:
      return var_value() == p.Int(2);
    case K::VAR_CHECK_GT:
      return var_value() > p.Int(2);
    case K::VAR_CHECK_LT:
      return var_value() < p.Int(2);
    case K::GB_SCORE_GT:
      return Need(QM2::services.game_board_score, "the minigame board", kw).ScoreGreaterThan(p.Int(1));
    case K::FORTUNER_FINISHED:
      return range_all_set("HEART_PANSELO_1", "HEART_EX_VAULT") && range_all_set("OXY_FOREST_1", "OXY_EX_VAULT") &&
             range_all_set("MOON_FIELD_1", "MOON_FINAL");
    case K::CHANCE:
      // Draws afresh on each evaluation, so asking the same expression twice may give different
      // answers. Placed after other phrases, it uses up a random number only when those hold.
      return eng::engine().random().Value() < eng::ParseFloat(p.arg(1));
    case K::ALWAYS_TRUE:
      return true;
    case K::ALWAYS_FALSE:
    case K::DEBUG_MODE:
      return false;
  }
  // Reached only if a keyword is in the table but has no case above; such a keyword would quietly
  // evaluate to false.
  return false;
}
