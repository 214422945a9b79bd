#pragma once
// AIZone: a pooled rectangular zone that foes read (an AI zone, its text its message) or a song field
// (the songs it teaches are added with the world objects). Here: the two set-ups the level builder
// hands "AIZ" and "song_field" objects, which size its box and put it on the AI-zone or song-field
// layer.
#include <string>

#include "core/gl.h"
#include "core/placed_object_services.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

class AIZone : public eng::Component, public IAIZone {
 public:
  std::string message;  // the settings text (an AI zone's message, a song field's settings)
  bool is_song_field = false;
  float width = 0, height = 0;
  int set_up_count = 0;

  void SetAttributesForRectZone(const std::string& attributes, float width_, float height_) override {
    _Set(attributes, width_, height_, false);
  }
  void SetAttributesForSongField(const std::string& attributes, float width_, float height_) override {
    _Set(attributes, width_, height_, true);
  }

 private:
  void _Set(const std::string& attributes, float width_, float height_, bool song_field) {
    message = attributes;
    width = width_;
    height = height_;
    is_song_field = song_field;
    ++set_up_count;
    object()->SetLayer(song_field ? GL::num_layer_SongField : GL::num_layer_AIZone);
    if (auto* box = object()->GetComponent<eng::BoxCollider2D>()) box->SetSize({width, height});
  }
};
