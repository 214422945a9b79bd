/*
 * Stores shader properties by name and type, with a material layering a shader, texture offsets
 * and scales over one property block. The material's setters here raise version_ on each call,
 * even when the value is unchanged. Getters fall back to a default for a missing name.
 */
#include "engine/render/material.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace eng {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  return Engine::Get().Service<RenderSystem>().FindShader(name);
}

// ---- MaterialPropertyBlock ----

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  // find() rather than operator[] keeps a read from adding the name, which would make HasProperty
  // answer true.
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

Vec4 MaterialPropertyBlock::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  // Missing colours read as clear here, but Material::color() substitutes white.
  return it == colors_.end() ? Color::Clear() : it->second;
}

std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  vectors_.clear();
  colors_.clear();
  textures_.clear();
}

// ---- Material ----

Material::Material(std::string name, std::shared_ptr<Shader> shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

void Material::SetShader(std::shared_ptr<Shader> s) {
  shader_ = std::move(s);
  ++version_;
}

// An unknown name throws before anything changes, so the old shader and version_ remain. On
// success SetShader raises the version once.
void Material::SetShaderByName(std::string_view name) {
  auto s = Shader::Find(name);
  if (!s)
    throw std::runtime_error("Unknown shader requested of material '" + name_ +
                             "'. Culprit: " + std::string(name));
  SetShader(std::move(s));
}

Color Material::color() const {
  // The presence check tells an unset tint from one deliberately set to clear; without it an
  // untinted material would read as transparent.
  return props_.HasColor("_Color") ? props_.GetColor("_Color") : Color::White();
}

void Material::SetFloat(const std::string& name, float v) {
  props_.SetFloat(name, v);
  ++version_;
}

void Material::SetVector(const std::string& name, Vec4 v) {
  props_.SetVector(name, v);
  ++version_;
}

void Material::SetColor(const std::string& name, Color c) {
  props_.SetColor(name, c);
  ++version_;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
  props_.SetTexture(name, std::move(t));
  ++version_;
}

// Offsets and scales live outside props_, keyed by texture name, and need no texture set under
// that name.
void Material::SetTextureOffset(const std::string& name, Vec2 o) {
  offsets_[name] = o;
  ++version_;
}

void Material::SetTextureScale(const std::string& name, Vec2 s) {
  scales_[name] = s;
  ++version_;
}

Vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = offsets_.find(name);
  return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

Vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = scales_.find(name);
  // The default scale is one, not zero, so an unset texture keeps its size.
  return it == scales_.end() ? Vec2{1, 1} : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  // A name counts under whichever type it was set, and an offset or scale alone is enough.
  return props_.HasFloat(name) || props_.HasVector(name) || props_.HasColor(name) ||
         props_.HasTexture(name) || offsets_.count(name) || scales_.count(name);
}

}  // namespace eng
