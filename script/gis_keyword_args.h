#pragma once
// What the keyword handlers of every library read besides the words and named options of
// script/values/gis_values.h: easing names, the scene objects the director's name map knows, their
// components, and the services a keyword needs. Every miss throws: an unknown name
// std::out_of_range naming it, an unknown easing std::invalid_argument, a missing component or
// service std::runtime_error naming it.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/qm2.h"
#include "engine/core/numtext.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"

namespace gis {

// One of the script's easing names, exactly as written.
inline eng::Ease ParseEase(std::string_view name) {
  eng::Ease ease{};
  if (!eng::EaseFromName(name, &ease))
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
  return ease;
}

// The director's name map entry, or none when the name is not there (or there is no director).
inline eng::Transform* FindNamed(std::string_view name) {
  if (!QM2::director) return nullptr;
  auto it = QM2::director->name_transform_map.find(std::string(name));
  return it == QM2::director->name_transform_map.end() ? nullptr : it->second;
}
// The director's name map entry; a missing name is a lookup error.
inline eng::Transform& Named(std::string_view name) {
  eng::Transform* t = FindNamed(name);
  if (!t)
    throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
  return *t;
}
// A component of the named object; an object without one fails naming both.
template <class T>
T& NamedComponent(std::string_view name, std::string_view what) {
  T* c = Named(name).object()->template GetComponent<T>();
  if (!c)
    throw std::runtime_error("GIS: the object '" + std::string(name) + "' has no " + std::string(what) + ".");
  return *c;
}
// The first component of the kind on the named object or under it.
template <class T>
T& NamedComponentInChildren(std::string_view name, std::string_view what) {
  T* c = Named(name).object()->template GetComponentInChildren<T>(true);
  if (!c)
    throw std::runtime_error("GIS: the object '" + std::string(name) + "' has no " + std::string(what) +
                             " under it.");
  return *c;
}

// A service the keyword needs; a scene without it fails naming the keyword.
template <class T>
T& Service(T* service, std::string_view keyword, std::string_view what) {
  if (!service)
    throw std::runtime_error("GIS '" + std::string(keyword) + "' needs " + std::string(what) + ".");
  return *service;
}

}  // namespace gis
