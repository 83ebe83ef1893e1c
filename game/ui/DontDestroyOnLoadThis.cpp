// The single keep-alive object.
#include "game/ui/DontDestroyOnLoadThis.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {
namespace {
constexpr const char* kKeepAliveTag = "DontDestroyOnLoad";
}

void DontDestroyOnLoadThis::MarkKeepAlive(GameObject* object) {
    // An object that already carries another tag keeps it, so it is left unmarked and KeptAlive
    // stays false for it.
    if (object && object->tag.empty()) object->tag = kKeepAliveTag;
}

bool DontDestroyOnLoadThis::KeptAlive(const GameObject* object) { return object && object->tag == kKeepAliveTag; }

void DontDestroyOnLoadThis::Awake() {
    if (!instance) {
        instance = MakeRef(this);
        MarkKeepAlive(gameObject());
        return;
    }
    scene().Destroy(gameObject());
}

void DontDestroyOnLoadThis::OnDestroy() {
    // A duplicate destroyed by Awake must leave the first one's reference alone, so the slot is
    // emptied by its holder.
    if (instance.Get() == this) instance = Ref<DontDestroyOnLoadThis>();
}

}  // namespace lf
