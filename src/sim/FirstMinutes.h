#pragma once
#include <optional>

// How soon a new player is paid: the seconds from the park appearing to its first paid round, and to
// the first moment the gold the park has paid covers an upgrade (the gold a player starts with aside).
class FirstMinutes {
public:
    // Called once a frame with the seconds of play so far.
    void Step(double now);

    std::optional<double> firstRoundSeconds() const { return firstRound_; }
    std::optional<double> firstUpgradeSeconds() const { return firstUpgrade_; }

private:
    std::optional<double> parkShown_;
    std::optional<double> firstRound_;
    std::optional<double> firstUpgrade_;
};
