// Trigger reports under load: a crowd of 200 triggers and solids moving through one another for 60
// fixed steps gives the same enters and exits, in the same order, as the sequence kept in
// trigger_crowd_sequence.txt (stays: how many, and a hash of their order, per step). The crowd holds
// the cases a search by bounds could lose: a trigger deep inside a large solid, colliders switched
// on from FixedUpdate and from a trigger callback, a static solid moved by code, a teleport across
// the room, ignored pairs, layers that never meet and colliders switched off and on.
//
// QM_RECORD_TRIGGER_CROWD=1 writes the sequence file afresh instead of comparing.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/engine/physics/physics_test_util.h"

namespace phys_test {
namespace {

const char* kSequenceFile = QM_SOURCE_DIR "/tests/engine/physics/trigger_crowd_sequence.txt";

struct CrowdLog {
  std::vector<std::string> lines;  // enters and exits of the step, in order
  int stays = 0;
  uint64_t stay_hash = 1469598103934665603ull;
  void Stay(const std::string& s) {
    ++stays;
    for (unsigned char ch : s) stay_hash = (stay_hash ^ ch) * 1099511628211ull;
    stay_hash = (stay_hash ^ '\n') * 1099511628211ull;
  }
};

struct CrowdRecorder : Component {
  CrowdLog* log = nullptr;
  Collider2D* wake_on_enter = nullptr;  // switched on from the first enter it hears
  std::string Line(const char* what, Collider2D* other) {
    return object()->name() + " " + what + " " + (other ? other->object()->name() : "?");
  }
  void OnTriggerEnter2D(Collider2D* o) override {
    log->lines.push_back(Line("enter", o));
    if (wake_on_enter) {
      wake_on_enter->SetEnabled(true);
      wake_on_enter = nullptr;
    }
  }
  void OnTriggerStay2D(Collider2D* o) override { log->Stay(Line("stay", o)); }
  void OnTriggerExit2D(Collider2D* o) override { log->lines.push_back(Line("exit", o)); }
};

// Switches a collider on from FixedUpdate at one fixed step (before that step's physics).
struct WakeInFixedUpdate : Component {
  Collider2D* target = nullptr;
  int at = 0, n = 0;
  void FixedUpdate() override {
    if (++n == at && target) target->SetEnabled(true);
  }
};

class TriggerCrowd : public PhysicsTest {
 protected:
  struct Mover {
    Collider2D* c;
    Vec2 base, reach;  // moves between base and base + reach
    int period;
  };

  uint32_t seed_ = 12345;
  int Rand(int n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 8) % static_cast<uint32_t>(n));
  }
  // A position on the room's grid of eighths.
  Vec2 Spot(float w, float h) {
    return {Rand(static_cast<int>(w * 8)) / 8.f, Rand(static_cast<int>(h * 8)) / 8.f};
  }

  Collider2D* Add(Collider2D* c) {
    c->object()->AddComponent<CrowdRecorder>()->log = &log_;
    all_.push_back(c);
    return c;
  }

  void Build() {
    char name[32];
    // 24 static ground boxes; the first is a large block a trigger sits deep inside.
    for (int i = 0; i < 24; ++i) {
      std::snprintf(name, sizeof name, "g%d", i);
      Vec2 p = i == 0 ? Vec2{20, 10} : Spot(40, 20);
      Vec2 size = i == 0 ? Vec2{6, 6} : Vec2{1.f + Rand(5), 0.5f + Rand(3) * 0.5f};
      Add(Box(name, p, size, "Ground"));
    }
    // 70 kinematic hitboxes (boxes and circles), most of them moving.
    for (int i = 0; i < 70; ++i) {
      std::snprintf(name, sizeof name, "h%d", i);
      Collider2D* c =
          i % 3 == 0
              ? static_cast<Collider2D*>(Circle(name, Spot(40, 20), 0.25f + Rand(4) * 0.25f, "Hitbox", true))
              : static_cast<Collider2D*>(
                    Box(name, Spot(40, 20), {0.5f + Rand(4) * 0.5f, 0.5f + Rand(4) * 0.5f}, "Hitbox", true));
      Body(Add(c), RigidbodyType2D::Kinematic);
      if (i % 5 != 4)
        movers_.push_back({c, Pos(c), {Rand(41) / 4.f - 5, Rand(21) / 4.f - 2.5f}, 6 + Rand(20)});
    }
    // 60 kinematic hurtboxes, half of them moving.
    for (int i = 0; i < 60; ++i) {
      std::snprintf(name, sizeof name, "u%d", i);
      auto* c = Add(Box(name, Spot(40, 20), {0.5f + Rand(3) * 0.5f, 1.f + Rand(3) * 0.5f}, "Hurtbox", true));
      Body(c, RigidbodyType2D::Kinematic);
      if (i % 2 == 0) movers_.push_back({c, Pos(c), {Rand(33) / 4.f - 4, Rand(9) / 4.f - 1}, 8 + Rand(16)});
    }
    // 20 static trigger zones (no body): they meet the moving bodies only.
    for (int i = 0; i < 20; ++i) {
      std::snprintf(name, sizeof name, "z%d", i);
      Add(Box(name, Spot(40, 20), {2.f + Rand(4), 2.f + Rand(3)}, "Hitbox", true));
    }
    // 16 ladders: hitboxes never meet them, the interacters do.
    for (int i = 0; i < 16; ++i) {
      std::snprintf(name, sizeof name, "l%d", i);
      Add(Box(name, Spot(40, 20), {1, 4}, "Ladder", true));
    }
    for (int i = 0; i < 6; ++i) {
      std::snprintf(name, sizeof name, "i%d", i);
      auto* c = Add(Box(name, Spot(40, 20), {1, 1}, "Interacter", true));
      Body(c, RigidbodyType2D::Kinematic);
      movers_.push_back({c, Pos(c), {10.f - i, 2.f}, 10 + 3 * i});
    }
    // The special cases (4 more: 200 in all).
    deep_ = Add(Box("deep", {20.5f, 10.25f}, {1, 1}, "Hitbox", true));  // inside g0
    Body(deep_, RigidbodyType2D::Kinematic);
    woken_ = Add(Box("woken", {20, 10}, {1, 1}, "Hurtbox", true));  // on at step 20 from FixedUpdate
    Body(woken_, RigidbodyType2D::Kinematic);
    woken_->SetEnabled(false);
    auto* wake = woken_->object()->AddComponent<WakeInFixedUpdate>();
    wake->target = woken_;
    wake->at = 20;
    called_ = Add(Box("called", {20, 9.5f}, {1.5f, 1.5f}, "Hurtbox", true));  // on from deep's first enter
    Body(called_, RigidbodyType2D::Kinematic);
    called_->SetEnabled(false);
    deep_->object()->GetComponent<CrowdRecorder>()->wake_on_enter = called_;
    jumper_ = Add(Box("jumper", {1, 1}, {1, 1}, "Hitbox", true));  // teleports across the room
    Body(jumper_, RigidbodyType2D::Kinematic);
    // Ignored pairs among the crowd.
    for (int i = 0; i < 30; ++i) {
      Collider2D* a = all_[static_cast<size_t>(24 + Rand(70))];
      Collider2D* b = all_[static_cast<size_t>(94 + Rand(60))];
      Physics2D::IgnoreCollision(a, b);
    }
    ASSERT_EQ(all_.size(), 200u);
  }

  void Move(int step) {
    for (const Mover& m : movers_) {
      int k = step % (2 * m.period);
      float f = static_cast<float>(k < m.period ? k : 2 * m.period - k) / static_cast<float>(m.period);
      MoveTo(m.c, m.base + m.reach * f);
    }
    // The static ground box g1 is pushed by code through the crowd.
    MoveTo(all_[1], {static_cast<float>(step % 40), 5});
    // The jumper crosses the room and comes back.
    if (step % 12 == 6) MoveTo(jumper_, {38.5f, 18.5f});
    if (step % 12 == 0) MoveTo(jumper_, {1, 1});
    // Colliders switched off and on, and one whose layer changes.
    for (int i = 0; i < 8; ++i) {
      Collider2D* c = all_[static_cast<size_t>(24 + 7 * i)];
      if ((step + i) % 9 == 0) c->SetEnabled(!c->enabled());
    }
    if (step == 30) all_[100]->object()->SetLayer(L("Ignore Raycast"));
    if (step == 40) all_[100]->object()->SetLayer(L("Hurtbox"));
    if (step == 45) Physics2D::IgnoreCollision(deep_, all_[0], true);
  }

  std::string Run() {
    Build();
    std::ostringstream out;
    for (int step = 0; step < 60; ++step) {
      Move(step);
      log_ = {};
      Steps(1);
      out << "step " << step << " stays " << log_.stays << " " << std::hex << log_.stay_hash << std::dec
          << "\n";
      for (const std::string& l : log_.lines) out << l << "\n";
    }
    return out.str();
  }

  CrowdLog log_;
  std::vector<Collider2D*> all_;
  std::vector<Mover> movers_;
  Collider2D *deep_ = nullptr, *woken_ = nullptr, *called_ = nullptr, *jumper_ = nullptr;
};

TEST_F(TriggerCrowd, TwoHundredCollidersReportTheKeptSequence) {
  const std::string got = Run();
  const char* record = std::getenv("QM_RECORD_TRIGGER_CROWD");
  if (record && *record) {
    std::ofstream(kSequenceFile, std::ios::binary) << got;
    GTEST_SKIP() << "recorded " << kSequenceFile;
  }
  std::ifstream in(kSequenceFile, std::ios::binary);
  ASSERT_TRUE(in) << kSequenceFile;
  std::stringstream want;
  want << in.rdbuf();
  // Line by line, so that a difference names its step.
  std::istringstream a(got), b(want.str());
  std::string la, lb, step;
  int line = 0;
  while (true) {
    bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!ga && !gb) break;
    if (lb.rfind("step ", 0) == 0) step = lb;
    ASSERT_EQ(la, lb) << "line " << line << " (after " << step << ")";
  }
  // The special cases happened.
  EXPECT_NE(want.str().find("deep enter g0"), std::string::npos);
  EXPECT_NE(want.str().find("woken enter"), std::string::npos);
  EXPECT_NE(want.str().find("called enter"), std::string::npos);
  EXPECT_NE(want.str().find("jumper enter"), std::string::npos);
  EXPECT_NE(want.str().find("enter g1"), std::string::npos);
  EXPECT_NE(want.str().find("deep exit g0"), std::string::npos);
}

}  // namespace
}  // namespace phys_test
