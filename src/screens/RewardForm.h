#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SDKMgr.h"
#include "ui/Form.h"
#include "ui/FormParam.h"

// A pop-up that pays a reward. It pays at most once per opening, however many of its buttons are
// pressed, and an advertisement's reward that arrives after the opening that asked for it has closed
// (or after the form is gone) pays nothing.
class RewardForm : public Form {
public:
    // The reward of this opening has been paid.
    bool IsGranted() const { return bGranted_; }
    // The form is on screen in the opening it was in when `nOpening` was taken.
    bool IsOpening(uint64_t nOpening) const;

    void OnClose() override;

    // Adds gold with the gold effect; adds diamonds with the diamond effect.
    static void PayGold(double dbGold);
    static void PayDiamonds(double dbDiamonds);

protected:
    // Call first in OnShow: true when this showing begins a new opening, false when an open form is
    // only shown again.
    bool BeginOpening();
    // Marks the reward paid; false when it was paid already in this opening.
    bool Grant();
    // A rewarded video whose reward runs only while this opening lasts and is still unpaid.
    void ShowRewardVideo(std::function<void()> OnReward, SubEventId_AD subEvent,
                         const std::string& strEventParam = "");

    // The argument at `index` of the latest opening, or `fallback` when it is missing or of another type.
    template <class T>
    T Arg(size_t index, T fallback) const {
        if (index < param.size())
            if (const T* value = std::any_cast<T>(&param[index]))
                return *value;
        return fallback;
    }

private:
    bool bOpen_ = false;
    bool bGranted_ = false;
    uint64_t nOpening_ = 0;
};
