#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/ui/RecyclingList.h"

namespace engine {
class ComponentRegistry;
}

enum class UIAlignment : int32_t { Upper = 0, Middle = 1, Lower = 2 };

// The data of one cell; screens derive their records from it.
class UIItemDataFancy {
public:
    virtual ~UIItemDataFancy() = default;
};

// What the cells of one list share: the selected item and the click callback.
struct UIContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

class UIGridFancy;

// A cell of a scrolling list; subclasses fill in its content from their record.
class UISlotFancy : public engine::RecyclingCell {
public:
    // The list the cell belongs to, and the record it shows (nullptr while pooled).
    UIGridFancy* Grid() const;
    const UIItemDataFancy* ItemData() const;
};

// A scrolling list of recycled cells over records.
class UIGridFancy : public engine::RecyclingList {
public:
    UIContext Context;

    static void Register(engine::ComponentRegistry& registry);

    void UpdateData(std::vector<std::shared_ptr<UIItemDataFancy>> items);
    void OnCellClicked(std::function<void(int)> callback) { Context.OnCellClicked = std::move(callback); }
    void ScrollTo(int index, float duration, engine::Ease easing, UIAlignment alignment);
    void JumpTo(int index, UIAlignment alignment);
    int DataCount() const { return static_cast<int>(items_.size()); }
    float CellSize() const { return cellSize(); }
    const UIItemDataFancy* ItemAt(int index) const;

protected:
    void Start() override;

private:
    // Selects the index (refreshing the cells) when it differs from the selected one.
    void Select(int index);

    std::vector<std::shared_ptr<UIItemDataFancy>> items_;
};
