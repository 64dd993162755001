#pragma once
// Developer cheats. Typing the configured cheat text (globals "CheatText", "None" for none) and
// Return on the main menu enables them; then single keys act on release: the interface, medals,
// missions and cash in the menu; god mode, victory, defeat, rate of fire, the hero's visibility
// and pick-ups in play. Stepped by the level script once a frame. Neither the typed characters
// nor the configured text are ever logged.
#include <string>

class CheatManager {
public:
    void Update();
    // Forgets what was typed (part of the run state's reset).
    void Reset() { pCheatText.clear(); }
    // What was typed since the last Return (for tests).
    std::size_t typedLength() const { return pCheatText.size(); }

private:
    void Unlock();
    void MenuKeys();
    void GameKeys();

    std::string pCheatText;
};
