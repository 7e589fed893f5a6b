#pragma once
// What the three ad helpers share: whether ads are requested as a test device, and how a request
// naming the running device as a test device is built.

#include <optional>

#include "platform/ads/ads_sdk.h"

namespace org::vandrel::framework::services::ads {

class BaseAdHelper {
 public:
  virtual ~BaseAdHelper() = default;
  BaseAdHelper(const BaseAdHelper&) = delete;
  BaseAdHelper& operator=(const BaseAdHelper&) = delete;

 protected:
  explicit BaseAdHelper(bool isTest) : _isTest(isTest) {}

  // When `_isTest`, the running device is named as the request's test device (never a stored
  // identifier); otherwise a plain request. Empty when the builder makes none.
  std::optional<platform::ads::AdRequest> CreateAdRequest() const;

  bool _isTest;
};

}  // namespace org::vandrel::framework::services::ads
