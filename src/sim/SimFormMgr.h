#pragma once
#include <string>
#include <vector>

#include "ui/FormMgr.h"

// The interface as the automatic player sees it: the main screen is always on top, and every pop-up
// is answered and closed at once, as an attentive player who watches no advertisements would: the
// level-up gift and a plain fly bonus are collected once, the robber tips are read (which starts
// the guided robber), a guide step is followed.
class SimFormMgr final : public FormMgr {
public:
    Form* pushForm(std::string_view strFormName, FormParam param) override;
    Form* pushPopForm(std::string_view strFormName, FormParam param) override;
    bool IsTopFormInStack(std::string_view strFormName) const override;
    void ShowTipsMsg(std::string_view msg, std::string_view colorHtml) override;
    void ShowFormGuide(FormParam param) override;
    bool IsInGuide() const override { return false; }

    // Every pop-up opened so far, by class name, in order.
    const std::vector<std::string>& PopUps() const { return popUps_; }

private:
    static void CollectItem(const FormParam& param);
    static void CollectFlyBonus(const FormParam& param);

    std::vector<std::string> popUps_;
};
