#pragma once
namespace eng {
class Component {
 public:
  virtual ~Component() = default;
};
}  // namespace eng
