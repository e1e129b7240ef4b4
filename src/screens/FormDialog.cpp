/*
 * Fills a two-choice dialog from its parameters and lets just one ending run per showing. OnShow
 * takes the callbacks from positions 3 to 5 and rearms the dialog, and OnReset takes the texts
 * from 0 to 2. The click handlers each move their callback into End.
 */
#include "screens/FormDialog.h"

#include <any>
#include <string>
#include <utility>

#include "engine/ui/Label.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

namespace {

// The stored type must match exactly: a string literal held as const char*, or a bare lambda,
// yields an empty value here, as does a missing argument.
template <class T>
T Arg(const FormParam& param, size_t index) {
    if (index < param.size())
        if (const T* value = std::any_cast<T>(&param[index]))
            return *value;
    return T{};
}

}  // namespace

void FormDialog::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormDialog>(registry, "FormDialog")
        .Reference("txtContent", &FormDialog::txtContent)
        .Reference("txtChoice1", &FormDialog::txtChoice1)
        .Reference("txtChoice2", &FormDialog::txtChoice2);
}

void FormDialog::Awake() {
    Form::Awake();
    RegisterHandler("OnClickChoice1", [this] { OnClickChoice1(); });
    RegisterHandler("OnClickChoice2", [this] { OnClickChoice2(); });
}

void FormDialog::OnShow() {
    onChoice1_ = Arg<std::function<void()>>(param, 3);
    onChoice2_ = Arg<std::function<void()>>(param, 4);
    onClose_ = Arg<std::function<void()>>(param, 5);
    bEnded_ = false;
}

void FormDialog::OnReset() {
    UIExtend::SetText(txtContent, Arg<std::string>(param, 0));
    UIExtend::SetText(txtChoice1, Arg<std::string>(param, 1));
    UIExtend::SetText(txtChoice2, Arg<std::string>(param, 2));
}

void FormDialog::OnClickChoice1() {
    End(std::move(onChoice1_));
}

void FormDialog::OnClickChoice2() {
    End(std::move(onChoice2_));
}

void FormDialog::OnClickClose() {
    End(std::move(onClose_));
}

void FormDialog::End(std::function<void()> ending) {
    if (bEnded_)
        return;
    bEnded_ = true;
    // The ending lives on in the parameter, so the fields can be cleared and the dialog closed
    // before it runs.
    onChoice1_ = onChoice2_ = onClose_ = nullptr;
    CloseSelf();
    if (ending)
        ending();
}
