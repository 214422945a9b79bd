#pragma once
// The hero's live statistics (the live copy is the interaction probe's `stats`).

struct VizuStats {
  float lift_power = 0.f;  // set to 4 when the hero starts
  int hp = 0;
  int max_hp = 0;           // a heart upgrade adds 4, up to 250
  float stamina = 0.f;      // may go below 0 (in water)
  float max_stamina = 0.f;  // a stamina upgrade adds 15, up to 620
  // While above 0 stamina regenerates twice as fast and its stun wears off four times as fast.
  float stamina_buff = 0.f;
  // While above 0 red particles rise from the hero.
  float attack_buff = 0.f;
};
