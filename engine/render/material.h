#pragma once
// Shaders (found by name), materials (shared assets, with per-renderer copies made on request) and
// per-renderer property blocks.
//
// The shader and material tables are data: data/engine/materials.json (see RenderSystem).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

// A shader is a name plus what a back end needs to know to draw with it.
struct Shader {
  std::string name;
  bool lit = false;      // takes the scene's lights and ambient colour
  bool palette = false;  // palette-swap shader (reads "_PaletteTex" and the packed vertex colour)
  // The registered shader of that name, or nullptr (like a failed lookup of the platform).
  static std::shared_ptr<Shader> Find(std::string_view name);
};

// Named values handed to one renderer's draw on top of its material.
class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name] = std::move(t); }
  // Missing names answer 0, the zero vector, clear and nullptr.
  float GetFloat(const std::string& name) const;
  Vec4 GetVector(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }
  void Clear();
  bool isEmpty() const { return floats_.empty() && vectors_.empty() && colors_.empty() && textures_.empty(); }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, Color> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

class Material {
 public:
  Material(std::string name, std::shared_ptr<Shader> shader);
  // A copy with the same shader and properties (a per-renderer copy is named "<name> (copy)").
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  std::string shaderName() const { return shader_ ? shader_->name : std::string(); }
  void SetShader(std::shared_ptr<Shader> s);
  // The registered shader of that name (Shader::Find); an unknown name throws std::runtime_error.
  void SetShaderByName(std::string_view name);

  // The main colour ("_Color"), white unless set.
  Color color() const;
  void SetColor(Color c) { SetColor("_Color", c); }
  // The main texture ("_MainTex") with its offset and scale (tiling).
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vec2 o) { SetTextureOffset("_MainTex", o); }
  Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vec2 s) { SetTextureScale("_MainTex", s); }

  void SetFloat(const std::string& name, float v);
  void SetVector(const std::string& name, Vec4 v);
  void SetColor(const std::string& name, Color c);
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t);
  void SetTextureOffset(const std::string& name, Vec2 o);
  void SetTextureScale(const std::string& name, Vec2 s);
  float GetFloat(const std::string& name) const { return props_.GetFloat(name); }
  Vec4 GetVector(const std::string& name) const { return props_.GetVector(name); }
  Color GetColor(const std::string& name) const { return props_.GetColor(name); }
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const { return props_.GetTexture(name); }
  Vec2 GetTextureOffset(const std::string& name) const;
  Vec2 GetTextureScale(const std::string& name) const;  // (1, 1) unless set
  bool HasProperty(const std::string& name) const;
  const MaterialPropertyBlock& properties() const { return props_; }

  // Bumped by every change (a back end re-reads the material when it moves).
  uint64_t version() const { return version_; }

 private:
  std::string name_;
  std::shared_ptr<Shader> shader_;
  MaterialPropertyBlock props_;
  std::map<std::string, Vec2> offsets_;
  std::map<std::string, Vec2> scales_;
  uint64_t version_ = 0;
};

}  // namespace eng
