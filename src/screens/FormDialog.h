#pragma once
#include <functional>

#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// The two-choice dialog: a question, two buttons and a close button. Its arguments are the
// question, the two button texts and what each choice does, then what closing without a choice
// does. Whatever ends the dialog runs once.
class FormDialog : public Form {
public:
    engine::Label* txtContent = nullptr;
    engine::Label* txtChoice1 = nullptr;
    engine::Label* txtChoice2 = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickChoice1();
    void OnClickChoice2();
    void OnClickClose() override;

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    // Runs the ending (once), then closes.
    void End(std::function<void()> ending);

    std::function<void()> onChoice1_, onChoice2_, onClose_;
    bool bEnded_ = true;
};
