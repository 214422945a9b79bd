#include "engine/core/object.h"

namespace {

// A member set to 0 is no pure virtual function.
class CounterPart : public eng::Component {
 public:
  int Count() const { return n_; }

 private:
  int n_ = 0;
  float rate_ = 0;
};

// These are.
class PlanPart : public eng::Component {
 public:
  virtual void Run() = 0;
};
class CheckPart : public eng::Component {
 public:
  virtual bool Ok() const = 0;
};

}  // namespace
