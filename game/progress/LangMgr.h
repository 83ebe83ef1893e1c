#pragma once
// The word table: maps an English text (a key, exactly as written in code or on a label) to the
// text shown. A Chinese table and an English table (each key to itself); isCn chooses.

#include <string>
#include <unordered_map>

namespace lf {

class LangMgr {
public:
    // The single instance, made on first use, alive for the whole process.
    static LangMgr& Instance();

    // Fills both tables with the word list. Called once at start-up; calling again is harmless.
    void init();
    // The text for `key` from the chosen table; "" when the key is not there (or before init).
    std::string getWord(const std::string& key) const;
    // getWord, or the key itself when the table has no word for it: for names that come from
    // the catalogue, which stay readable when the table lacks them.
    std::string getWordOrKey(const std::string& key) const;

    std::unordered_map<std::string, std::string> cn;
    std::unordered_map<std::string, std::string> eng;
    bool isCn = true;  // true: Chinese table; the settings screen may switch it

private:
    LangMgr() = default;
};

// The label rule, applied to a label's text after the toolkit's mark-up processing each time
// it is fetched for display: "Daily Missions" becomes "每日任务" (while isCn); a text equal to one of the
// screen-label keys becomes getWord(text); any other text is returned unchanged.
std::string TranslateLabelText(const std::string& processed);

}  // namespace lf
