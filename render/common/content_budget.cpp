#include "render/common/content_budget.h"

#include <utility>

bool ContentBudget::Take(std::int64_t bytes, const QString& name) {
  if (bytes > left_) {
    refused_ << name;
    return false;
  }
  left_ -= bytes;
  return true;
}

QStringList ContentBudget::TakeRefused() { return std::exchange(refused_, {}); }
