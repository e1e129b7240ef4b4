/*
 * Reveals a label's text character by character. StartEffect copies the text and records where
 * each character ends; Update turns elapsed time into a character count, and ShowUpTo cuts the
 * text there.
 */
#include "ui/widgets/TypewriterEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Label.h"

void TypewriterEffect::Register(engine::ComponentRegistry& registry) {
    registry.Register<TypewriterEffect>("TypewriterEffect").Field("charsPerSecond", &TypewriterEffect::charsPerSecond);
}

void TypewriterEffect::StartEffect() {
    myText = gameObject().GetComponent<engine::Label>();
    if (myText == nullptr || myText->text().empty())
        return;
    words = myText->text();
    charEnds_.clear();
    // A character ends where the next byte is not a UTF-8 continuation byte (10xxxxxx): "aé" is 61
    // C3 A9, so the ends are 1 and 3.
    for (size_t i = 0; i < words.size(); ++i)
        if (i + 1 == words.size() || (static_cast<unsigned char>(words[i + 1]) & 0xC0) != 0x80)
            charEnds_.push_back(i + 1);
    currentPos = 0;
    timer = 0.0f;
    isActive = true;
    ShowUpTo(0);
}

void TypewriterEffect::StopEffect() {
    isActive = false;
    currentPos = charEnds_.size();
    ShowUpTo(currentPos);
}

void TypewriterEffect::Update() {
    if (!isActive)
        return;
    timer += engine::Engine::Current().time().deltaTime();
    // A long frame reveals several characters: at 0.2 seconds each, 0.5 seconds shows two and
    // keeps 0.1.
    while (isActive && timer >= charsPerSecond) {
        timer -= charsPerSecond;
        ++currentPos;
        ShowUpTo(currentPos);
        if (currentPos >= charEnds_.size())
            isActive = false;
        // An interval of 0 would never use up the timer, so the whole text is shown.
        if (charsPerSecond <= 0.0f)
            StopEffect();
    }
}

void TypewriterEffect::ShowUpTo(size_t count) {
    if (myText != nullptr)
        myText->SetText(count == 0 ? std::string() : words.substr(0, charEnds_[count - 1]));
}
