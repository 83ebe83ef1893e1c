#pragma once
// Labels that each show one caption in the language the word table uses now, re-set whenever
// that language changes. `TextOf(word)` is the caption in the current language. Used for the
// captions the word table lacks (ScreenText, ShopText) and for table words that no label rule
// translates (TableWord).

#include <string>
#include <vector>

#include "engine/gui/Label.h"
#include "engine/gui/WidgetRef.h"
#include "game/progress/LangMgr.h"

namespace lf {

template <class Word, std::string (*TextOf)(Word)>
class LanguageLabels {
public:
    // Registers `label` (ignored if null) and shows its caption now.
    void Add(Label* label, Word word) {
        if (!label) return;
        label->SetText(TextOf(word));
        entries_.push_back({label, word});
    }
    // Re-sets every caption for the language in use now.
    void Apply() {
        shownCn_ = CurrentCn();
        for (const Entry& e : entries_)
            if (Label* l = e.label.Get()) l->SetText(TextOf(e.word));
    }
    // Applies if the language has changed since the last Apply (or there was none).
    void Follow() {
        if (CurrentCn() != shownCn_) Apply();
    }

private:
    struct Entry {
        WidgetRef<Label> label;
        Word word;
    };
    static int CurrentCn() { return LangMgr::Instance().isCn ? 1 : 0; }

    std::vector<Entry> entries_;
    int shownCn_ = -1;  // 1 Chinese, 0 English, -1 not yet
};

// A word of the word table by its key (getWord), for LanguageLabels of table words.
inline std::string TableWord(std::string key) { return LangMgr::Instance().getWord(key); }

}  // namespace lf
