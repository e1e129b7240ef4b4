#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;

// A choice among texts: the caption shows the chosen option; a click opens the list (the inactive
// `listObject`), which holds one copy of `itemTemplate` per option with the option's text in its
// label; clicking an item chooses it and closes the list.
class Dropdown final : public Selectable, public PointerClickHandler {
public:
    Label* captionText = nullptr;
    GameObject* listObject = nullptr;
    GameObject* itemTemplate = nullptr;

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return value_; }
    // Chooses an option (clamped to the options; -1 with none) and shows it.
    void SetValue(int value, bool notify = true);
    void AddListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void Show();
    void Hide();
    bool expanded() const { return listObject && listObject->activeSelf(); }
    // The item objects made for the open list, in option order.
    std::vector<GameObject*> items() const;

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;

private:
    void RefreshShownValue();

    std::vector<std::string> options_;
    int value_ = -1;  // the chosen option; -1 while there are none
    std::vector<GameObjectRef> items_;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace engine
