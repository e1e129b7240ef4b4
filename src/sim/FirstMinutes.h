#pragma once
#include <optional>

// How soon a new player who taps nothing is paid: the seconds from the park appearing to its first
// paid round, and to the first moment the gold the park has paid covers an upgrade the main screen
// offers him (the gold a player starts with aside: the welcome guide spends it on the second car).
// Only the car button is open at first; the speed and income buttons open with the second car.
// While it measures, the automatic player keeps its hands off the game (see Simulation).
class FirstMinutes {
public:
    // The automatic player starts at the latest this long after the park appears, for a record
    // whose park takes longer to pay for an upgrade than a new player's.
    static constexpr double kLongestWait = 60.0;

    // Called once a frame with the seconds of play so far.
    void Step(double now);
    // Both moments are measured (or waited for long enough): the player may play.
    bool Done(double now) const;

    std::optional<double> firstRoundSeconds() const { return firstRound_; }
    std::optional<double> firstUpgradeSeconds() const { return firstUpgrade_; }

private:
    std::optional<double> parkShown_;
    std::optional<double> firstRound_;
    std::optional<double> firstUpgrade_;
};
