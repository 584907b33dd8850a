/*
 * Fakes for dialogs, speech, sound and the status line for tests. Each call is appended to a
 * public vector, and answers are taken from public deques that a test fills before acting and
 * reads afterwards. An empty queue gives a fixed default: false for yes/no, Cancel for the
 * three-way question and no value for input.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "foundation/UserInterface.h"

namespace testsupport {

// Records every message, question and input box; answers from queues.
class FakeDialogs final : public foundation::Dialogs {
public:
    void Message(const std::string& text, const std::string& = {}) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text, const std::string& = {}) override
    {
        questions.push_back(text);
        if (answers.empty()) return false;
        // Answers are used once each, in the order queued.
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer AskYesNoCancel(const std::string& text, const std::string& = {}) override
    {
        questions.push_back(text);
        // With no queued answer the three-way question counts as cancelled.
        if (threeWayAnswers.empty()) return Answer::Cancel;
        Answer a = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return a;
    }
    std::optional<std::string> Input(const std::string& prompt, const std::string& = {},
                                     const std::string& = {}) override
    {
        prompts.push_back(prompt);
        // No queued input means the box was cancelled.
        if (inputs.empty()) return std::nullopt;
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    // Recorded in prompts as well; numberPrompts says which asked for a number.
    std::optional<std::string> InputNumber(const std::string& prompt, const std::string& caption = {},
                                           const std::string& initial = {}) override
    {
        numberPrompts.push_back(prompt);
        // Goes through Input, so the prompt lands in both lists and uses the same input queue.
        return Input(prompt, caption, initial);
    }

    std::vector<std::string> messages, questions, prompts, numberPrompts;
    std::deque<bool> answers;
    std::deque<Answer> threeWayAnswers;
    std::deque<std::optional<std::string>> inputs;
};

class FakeSpeech final : public foundation::Speech {
public:
    void SpeakText(const std::string& phrase) override { spoken.push_back(phrase); }
    std::vector<std::string> spoken;
};

class FakeSound final : public foundation::Sound {
public:
    void PlayWaveList(const std::string& names) override { played.push_back(names); }
    void SoundBeep(int hertz) override { beeps.push_back(hertz); }
    std::vector<std::string> played;
    std::vector<int> beeps;
};

class FakeStatusLine final : public foundation::StatusLine {
public:
    void SetStatus(const std::string& t, int rgb) override
    {
        // Only the latest status is kept.
        text = t;
        colour = rgb;
    }
    std::string text;
    // -1 until SetStatus is first called.
    int colour = -1;
};

}  // namespace testsupport
