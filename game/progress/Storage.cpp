// Catalogue registration. Every live catalogue is listed so that instance() can find one before
// any has registered; entries leave the list when their component is deleted.
#include "game/progress/Storage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {
namespace {
std::vector<Storage*>& Live() {
    static std::vector<Storage*> live;
    return live;
}
}  // namespace

Storage::Storage() { Live().push_back(this); }

Storage::~Storage() {
    std::erase(Live(), this);
    if (_mInstance == this) _mInstance = nullptr;
}

Storage* Storage::instance() {
    if (_mInstance) return _mInstance;
    for (Storage* s : Live())
        if (s->gameObject() && !s->gameObject()->destroyed()) return s;
    return nullptr;
}

void Storage::Awake() {
    if (!_mInstance) {
        _mInstance = this;
        return;
    }
    if (_mInstance != this) scene().Destroy(gameObject());
}

void Storage::OnDestroy() {
    if (_mInstance == this) _mInstance = nullptr;
}

}  // namespace lf
