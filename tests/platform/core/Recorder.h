#pragma once
// Test components that write every hook they receive into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"

namespace test {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string aLine) { lines.push_back(std::move(aLine)); }
    std::string Joined() const {
        std::string text;
        for (const auto& line : lines) text += (text.empty() ? "" : " ") + line;
        return text;
    }
    void Clear() { lines.clear(); }
};

// Journals "<label>.<Hook>" for every hook; optional actions run inside chosen hooks.
class Recorder : public platform::Component {
public:
    Recorder(Journal& aJournal, std::string aLabel) : journal(aJournal), label(std::move(aLabel)) {}

    Journal& journal;
    std::string label;
    std::function<void(Recorder&)> onCreate, onEnable, onStart, onUpdate, onLate, onFixed, onDestroy;
    bool recordFixed = false;  // physics steps only go into the journal when asked for

private:
    void Note(const char* aHook) { journal.Add(label + "." + aHook); }
    void OnCreate() override {
        Note("OnCreate");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override {
        if (recordFixed) Note("FixedUpdate");
        if (onFixed) onFixed(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLate) onLate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

// A world with a loop around it and nothing else.
struct Game {
    platform::World world;
    platform::FrameLoop loop{world, {}};
    void Frames(int aCount, double aSeconds = 0.1) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(aSeconds);
    }
};

}  // namespace test
