#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// Shows the text of the label on its object one character at a time.
class TypewriterEffect : public engine::Component {
public:
    float charsPerSecond = 0.2f;  // despite the name: the seconds between two characters
    std::string words;
    bool isActive = false;
    float timer = 0.0f;
    engine::Label* myText = nullptr;
    size_t currentPos = 0;

    static void Register(engine::ComponentRegistry& registry);

    // Takes the label's text, empties the label and starts; an empty text does not start.
    void StartEffect();
    // Shows the whole text at once.
    void StopEffect();

protected:
    void Update() override;

private:
    // Shows the first `count` characters (UTF-8 sequences) of the text.
    void ShowUpTo(size_t count);

    std::vector<size_t> charEnds_;  // byte offset after each character
};
