// A terminal for tests: a queue of key presses, and the frames presented.
#pragma once

#include <deque>
#include <memory>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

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

// A terminal that keeps every frame presented (a copy of its page), with the
// count of keys read before it: for counting each frame's bytes afterwards.
class RecordingTerminal : public Terminal {
public:
    struct Presented {
        Page page;
        Frame frame;
        int keysRead;
    };
    void present(const Frame& frame) override {
        frames.push_back(std::make_unique<Presented>(Presented{*frame.page, frame, keysRead}));
        frames.back()->frame.page = &frames.back()->page;
    }
    KeyText readKey() override {
        if (keys.empty()) throw ScriptEnded{};
        ++keysRead;
        KeyText key = keys.front();
        keys.pop_front();
        return key;
    }

    std::deque<KeyText> keys;
    std::vector<std::unique_ptr<Presented>> frames;
    int keysRead = 0;
};

namespace testing {

// Keys for a script: characters typed as ordinary keys, or named keys, in
// any nesting of lists.
struct Keys {
    Keys(const char* typed) {
        for (const char* c = typed; *c != '\0'; ++c) keys.push_back(OrdinaryKey(*c));
    }
    Keys(const KeyText& key) : keys{key} {}
    Keys(std::initializer_list<Keys> parts) {
        for (const Keys& part : parts) keys.insert(keys.end(), part.keys.begin(), part.keys.end());
    }
    std::vector<KeyText> keys;
};

}  // namespace testing

}  // namespace tax1989
