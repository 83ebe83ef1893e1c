// Forwards native answers to AdsManagerInfo::Instance.
#include "game/services/ExActivityListener.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeMessage.h"
#include "game/services/AdsManagerInfo.h"

namespace lf {

// Logs each native answer in loggable form, then hands the unaltered text to the current bridge,
// or drops it when none exists.
void ExActivityListener::sendToUnity(const std::string& message) {
    Log("==============" + platform::LoggableText(message));
    if (AdsManagerInfo::Instance) AdsManagerInfo::Instance->ReceiveJavaMessage(message);
}

}  // namespace lf
