#pragma once
// Keep-alive marker: the first one created becomes the process-wide instance and its object
// survives scene loads; any later one destroys its own object at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class DontDestroyOnLoadThis : public Component {
public:
    static inline Ref<DontDestroyOnLoadThis> instance;

    void Awake() override;
    void OnDestroy() override;

    // Marks an object to outlive scene loads. The game has one scene for the whole run, so this
    // only records the wish (tag "DontDestroyOnLoad") for a future scene switch to honour.
    static void MarkKeepAlive(GameObject* object);
    static bool KeptAlive(const GameObject* object);
};

}  // namespace lf
