#include "platform/runtime/resume_next.h"

namespace platform::rt {

void ResumeNext::Record(const RuntimeError& e) {
  err_ = ErrInfo{e.number(), e.what()};
  ++failures_;
  if (log_) log_->push_back(err_);
}

}  // namespace platform::rt
