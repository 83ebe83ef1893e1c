#pragma once
// The listener handed to the native layer: every answer it sends is logged and passed to the bridge.

#include <string>

#include "engine/platform/NativeTransport.h"

namespace lf {

class ExActivityListener final : public lf::platform::NativeListener {
public:
    void sendToUnity(const std::string& message) override;
};

}  // namespace lf
