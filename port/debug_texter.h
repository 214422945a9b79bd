#pragma once
// The developer text overlay: a full-screen text built from a queue of timed messages. Every queued
// message stays until its time runs out (_RenderDebugTexts) or it is pruned or cleared. Inform, the
// old notice channel, shows nothing: with filter code 1 it raises the error that asks for its stray
// calls to be cleaned up.
#include <deque>
#include <string>

#include "engine/core/object.h"

class DebugTexter : public eng::Component {
 public:
  static inline std::deque<float> _text_expiration_times;  // game time at which each message expires
  static inline std::deque<std::string> _text_messages;    // parallel to the times
  static inline DebugTexter* _this = nullptr;              // the live overlay
  static inline float default_msg_duration = 7.f;
  // The overlay's text (what its text display shows).
  static inline std::string overlay_text;

  // Filter code 1 throws std::runtime_error("Clean up these stray Inform calls!"); any other code
  // does nothing.
  static void Inform(const std::string& msg, const std::string& hex_color, bool ignore_duplicates = false,
                     bool ignore_director_mandate = false, float msg_duration = -1.f, int filter_code = 1);
  // Empties both queues and blanks the overlay text.
  static void Clear();
  // Writes the text to the engine log.
  static void Log(const std::string& exp);
  // Drops the first message once the game time reaches its expiry and rebuilds the text.
  static void _RenderDebugTexts();
  // Overlay text = every queued message followed by a line break, in queue order.
  static void _ReconstructText();
  // Removes every queued message equal to msg_to_prune with its time; the others keep their order.
  static void _PruneOutAllCopies(const std::string& msg_to_prune);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "DebugTexter"; }

 private:
  int drawer_ = 0;
};
