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
    OptionsUI::ApplyLanguage(PersistenData::Language());
    languageSubscription_ = PersistenData::OnLanguageChange.Add([](int index) { OptionsUI::ApplyLanguage(index); });
    subscribed_ = true;
}

void LanguageInit::OnDestroy() {
    if (subscribed_) PersistenData::OnLanguageChange.Remove(languageSubscription_);
    subscribed_ = false;
}

}  // namespace lf
