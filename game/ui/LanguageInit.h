#pragma once
// Start-up object that fills the word table, chooses the table from the saved language index
// (0 Chinese, 1 English) and installs the label rule through which every label's text passes.

#include "engine/core/Component.h"
#include "engine/prefs/KeyWatch.h"

namespace lf {

class LanguageInit : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    KeyWatch languageWatch_;
};

}  // namespace lf
