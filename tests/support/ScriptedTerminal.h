// A terminal for tests: a queue of key presses, and the frames presented.
#pragma once

#include <deque>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "ui/Terminal.h"

namespace tax1989 {

// Raised when the program reads past the last scripted key, so a test says
// exactly which keys it types.
struct ScriptEnded {};

class ScriptedTerminal : public Terminal {
public:
    void present(const Frame& frame) override {
        lastFrame = frame;
        shownPage = *frame.page;
        ++presentCount;
    }
    KeyText readKey() override {
        if (keys.empty()) throw ScriptEnded{};
        KeyText key = keys.front();
        keys.pop_front();
        return key;
    }
    bool keyWaiting() override { return !keys.empty() && presentCount >= keysArriveAtFrame; }

    void press(const KeyText& key) { keys.push_back(key); }
    void press(std::initializer_list<KeyText> presses) {
        for (const KeyText& key : presses) keys.push_back(key);
    }
    // Each character of the UTF-8 text as an ordinary key.
    void type(std::string_view characters) {
        for (KeyText& key : KeysOfText(characters)) keys.push_back(std::move(key));
    }
    // The characters, then Enter: one answer line.
    void answer(std::string_view line) {
        type(line);
        keys.push_back(OrdinaryKey('\r'));
    }

    std::deque<KeyText> keys;
    // keyWaiting sees the keys only once this many frames have been
    // presented: a user who types while the screens run, not ahead of them.
    // readKey, which would wait for them, takes them at any time.
    int keysArriveAtFrame = 0;
    Frame lastFrame{};
    Page shownPage{};
    int presentCount = 0;
};

}  // namespace tax1989
