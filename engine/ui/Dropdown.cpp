/*
 * Keeps a chosen index into a list of texts and opens a list of template copies to choose from.
 * Changes to the options or the choice end in SetValue, which clamps the index and refreshes the
 * caption. An item's button listener leads back to SetValue and then closes the list.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {

void Dropdown::Awake() {
    if (itemTemplate)
        itemTemplate->SetActive(false);
    if (listObject)
        listObject->SetActive(false);
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Fits the old choice to the new options without telling listeners: index 4 becomes 2 when
    // three options are left, and -1 becomes 0 when the first ones arrive.
    SetValue(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    SetValue(value_, false);
}

void Dropdown::ClearOptions() {
    options_.clear();
    SetValue(0, false);
}

void Dropdown::SetValue(int value, bool notify) {
    // No options is a case apart, because std::clamp is undefined when its upper bound, here -1,
    // is below the lower one.
    const int clamped = options_.empty() ? -1 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (!changed || !notify)
        return;
    // The copy lets a listener add or remove listeners while the loop runs.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(value_);
}

void Dropdown::RefreshShownValue() {
    if (captionText)
        captionText->SetText(value_ >= 0 ? options_[static_cast<size_t>(value_)] : std::string());
}

std::vector<GameObject*> Dropdown::items() const {
    std::vector<GameObject*> out;
    for (const auto& ref : items_)
        if (auto item = ref.lock(); item && !item->destroyed())
            out.push_back(item.get());
    return out;
}

void Dropdown::Show() {
    if (!listObject || !itemTemplate || !itemTemplate->parent())
        return;
    // Clears the items of an earlier Show, so that calling it twice does not double the list.
    for (GameObject* item : items())
        Destroy(*item);
    items_.clear();
    listObject->SetActive(true);
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = Instantiate(*itemTemplate, itemTemplate->parent());
        item.SetName(itemTemplate->name() + " " + std::to_string(i));
        // Awake switched the template off, so the copy has to be switched on.
        item.SetActive(true);
        if (auto* label = item.GetComponentInChildren<Label>())
            label->SetText(options_[i]);
        Button* button = item.GetComponent<Button>();
        if (!button)
            button = &item.AddComponent<Button>();
        // The index is captured by value, as i changes with the loop. Listeners hear of the choice
        // before the list closes.
        button->AddListener([this, index = static_cast<int>(i)] {
            SetValue(index);
            Hide();
        });
        items_.push_back(item.shared_from_this());
    }
}

void Dropdown::Hide() {
    for (GameObject* item : items())
        Destroy(*item);
    items_.clear();
    if (listObject)
        listObject->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    expanded() ? Hide() : Show();
}

}  // namespace engine
