// Word table start-up and the label translation hook.
#include "game/ui/LanguageInit.h"

#include "engine/gui/Label.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/DontDestroyOnLoadThis.h"
#include "game/ui/OptionsUI.h"

namespace lf {

void LanguageInit::Awake() {
    // The label rule and the table are in place before any screen or the director's start asks
    // for a word.
    Label::SetTranslator(&TranslateLabelText);
    DontDestroyOnLoadThis::MarkKeepAlive(gameObject());
    LangMgr::Instance().init();
    const PersistenData saved = PersistenData::Of(*this);
    OptionsUI::ApplyLanguage(saved.Language());
    languageWatch_.Watch(saved.store(), PersistenData::kLanguageKey, [saved] { OptionsUI::ApplyLanguage(saved.Language()); });
}

void LanguageInit::OnDestroy() { languageWatch_.Stop(); }

}  // namespace lf
