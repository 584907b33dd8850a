#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// What the logic asks of the user interface. The platform layer implements
// these with real dialogs, speech and sound; tests replace them and inspect
// what was asked. All texts are UTF-8.

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with an OK button; returns when the user has closed it.
    virtual void Message(const std::string& text, const std::string& caption = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption = {}) = 0;
    // A Yes/No/Cancel question.
    enum class Answer { Yes, No, Cancel };
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& caption = {}) = 0;
    // An input box; nullopt when the user cancelled.
    virtual std::optional<std::string> Input(const std::string& prompt, const std::string& caption = {},
                                             const std::string& initial = {}) = 0;
    // An input box for a number, a date or a time: the same box with the
    // desktop's input method off, so digits need no switching.
    virtual std::optional<std::string> InputNumber(const std::string& prompt, const std::string& caption = {},
                                                   const std::string& initial = {})
    {
        return Input(prompt, caption, initial);
    }
};

// What a spoken phrase is to the user, which decides how it is also shown.
enum class PhraseKind {
    Refusal,       // a refusal or an error: red, and in a message box when speech cannot be heard
    Confirmation,  // "OK" and the like: black
    Advice,        // the food advice read out piece by piece: blue
};

// The kind of a phrase given to SpeakText: "OK" and "目標体重をクリアしました"
// confirm; every other phrase the program speaks refuses or reports an error.
inline PhraseKind PhraseKindOf(std::string_view phrase)
{
    return phrase == "OK" || phrase == "目標体重をクリアしました" ? PhraseKind::Confirmation : PhraseKind::Refusal;
}

class Speech {
public:
    virtual ~Speech() = default;
    // Speaks the phrase and returns when it has been spoken (or its sound
    // files played). Never fails.
    virtual void SpeakText(const std::string& phrase) = 0;
    // The same for a phrase whose kind the caller knows (the advice).
    virtual void SpeakAs(const std::string& phrase, PhraseKind kind)
    {
        static_cast<void>(kind);
        SpeakText(phrase);
    }
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays "<program folder>/<name>.wav" for each comma-separated name, in
    // order, each to its end; missing files are skipped.
    virtual void PlayWaveList(const std::string& names) = 0;
    // A tone of the frequency, 50 ms long.
    virtual void SoundBeep(int hertz) = 0;
};

// The main window's status line.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    // Shows the text in the colour (0xRRGGBB; 0 or less is black).
    virtual void SetStatus(const std::string& text, int rgb) = 0;
};

constexpr int kRgbRed = 0xFF0000;
constexpr int kRgbBlue = 0x0000FF;
constexpr int kRgbGreen = 0x008000;

}  // namespace foundation
