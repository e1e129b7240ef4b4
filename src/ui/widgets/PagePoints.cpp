/*
 * Keeps a row of dots in step with the page count and places a marker on the current one.
 * SetPageCount reuses, creates or hides dots and then goes back to page 0. SetCurPage stores the
 * page one frame later through the scheduler, and OnReset moves the marker.
 */
#include "ui/widgets/PagePoints.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Scheduler.h"
#include "engine/resources/ComponentRegistry.h"

void PagePoints::Register(engine::ComponentRegistry& registry) {
    registry.Register<PagePoints>("PagePoints")
        .Reference("transBgRoot", &PagePoints::transBgRoot)
        .Reference("goBgTemplate", &PagePoints::goBgTemplate)
        .Reference("goCurPoint", &PagePoints::goCurPoint);
}

void PagePoints::SetPageCount(int nPages) {
    nPageCount = std::max(0, nPages);
    if (transBgRoot == nullptr)
        return;
    for (int i = 0; i < nPageCount; ++i) {
        // Existing children are reused first; the template is copied just for positions that have
        // no child yet.
        engine::GameObject* dot = transBgRoot->GetChild(static_cast<size_t>(i));
        if (dot == nullptr && goBgTemplate != nullptr)
            dot = &engine::Instantiate(*goBgTemplate, transBgRoot);
        if (dot != nullptr)
            dot->SetActive(true);
    }
    // Surplus dots are hidden, not destroyed: going from 5 pages to 3 hides dots 3 and 4, which a
    // later call can show again.
    for (size_t i = static_cast<size_t>(nPageCount); i < transBgRoot->childCount(); ++i)
        transBgRoot->GetChild(i)->SetActive(false);
    SetCurPage(0);
}

void PagePoints::SetCurPage(int nIndex) {
    // nCurIndex still holds the old page right after this call; the reference guards against the
    // component being destroyed before the timer fires.
    engine::ComponentRef<PagePoints> self = engine::RefTo(*this);
    pendingPage_ = engine::Engine::Current().scheduler().TimerFrames(1, [self, nIndex] {
        if (auto points = self.lock(); points && !points->destroyed()) {
            points->nCurIndex = nIndex;
            points->Dirty(true);
        }
    });
}

void PagePoints::OnReset() {
    if (goCurPoint == nullptr)
        return;
    if (nPageCount <= 0 || transBgRoot == nullptr) {
        goCurPoint->SetActive(false);
        return;
    }
    // Page 7 of 3 becomes 2. The return above ensures at least one page, which clamp needs for a
    // valid range.
    nCurIndex = std::clamp(nCurIndex, 0, nPageCount - 1);
    goCurPoint->SetActive(true);
    if (engine::GameObject* dot = transBgRoot->GetChild(static_cast<size_t>(nCurIndex)))
        goCurPoint->transform().SetPosition(dot->transform().position());
}
