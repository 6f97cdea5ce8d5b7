// What the monkey run expects of the main window, kept from the events it
// sends and never read back from the window: the flywheel panel's slide by its
// state table, and the result panel's visibility and colours. Also the run's
// random numbers, from a generator of its own, so that a seed replays the
// same run on every machine.
#pragma once

#include <QString>
#include <cstdint>

namespace monkey {

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 ... n - 1; n > 0.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }

private:
    std::uint64_t state_;
};

// The flywheel panel's slide as its state table gives it. With the frames of
// the window, an opening slide places the panel's left edge at -444, -442,
// ..., 8 and a closing one at 8, 6, ..., -442; the next opening starts at -444.
// SlideOpen (out from the start of an opening slide until the start of the
// next closing one) is the window's own; it shows in the direction that the
// next click on the tab gives the slide, which the caption must agree with.
class SlideTable {
public:
    enum class State { ClosedAtStart, Opening, Open, Closing, Closed };

    static constexpr int kOutOfSight = -444; // -(left of the connecting-rod frame + panel width)
    static constexpr int kOpenLeft = 8;      // flush with the connecting-rod frame
    static constexpr int kStep = 2;

    // A click on the tab. Starts a slide in a closed or open state and
    // returns true; a slide that runs ignores it.
    bool tab_clicked() {
        switch (state_) {
        case State::ClosedAtStart:
        case State::Closed:
            state_ = State::Opening;
            pos_ = kOutOfSight;
            left_ = kOutOfSight;
            return true;
        case State::Open:
            // The panel stays where it is until the first tick repeats its place.
            state_ = State::Closing;
            pos_ = kOpenLeft;
            return true;
        case State::Opening:
        case State::Closing:
            return false;
        }
        return false;
    }

    // One tick of the slide's timer, which runs only while a slide does.
    void tick() {
        if (state_ == State::Opening) {
            left_ = pos_;
            pos_ += kStep;
            if (pos_ > kOpenLeft) {
                state_ = State::Open;
            }
        } else if (state_ == State::Closing) {
            left_ = pos_;
            pos_ -= kStep;
            if (pos_ < kOutOfSight + kStep) {
                state_ = State::Closed;
            }
        }
    }

    State state() const { return state_; }
    bool sliding() const { return state_ == State::Opening || state_ == State::Closing; }
    // ">" while a click opens the panel, "<" while a click closes it; it
    // changes only when a slide ends.
    QString caption() const {
        return state_ == State::Open || state_ == State::Closing ? QStringLiteral("<")
                                                                 : QStringLiteral(">");
    }
    bool panel_visible() const { return state_ != State::ClosedAtStart; }
    int left() const { return left_; }

    static QString name(State state) {
        switch (state) {
        case State::ClosedAtStart:
            return QStringLiteral("closed at start");
        case State::Opening:
            return QStringLiteral("opening");
        case State::Open:
            return QStringLiteral("open");
        case State::Closing:
            return QStringLiteral("closing");
        case State::Closed:
            return QStringLiteral("closed");
        }
        return {};
    }

private:
    State state_ = State::ClosedAtStart;
    int pos_ = 0;
    int left_ = kOutOfSight;
};

// The result panel: hidden until the first completed check, then shown money
// green with a blue X after every completed check; the X turns red under any
// mouse button and stays red until the next completed check.
struct ResultPanelModel {
    enum class Cross { White, Blue, Red };

    bool ever_shown = false;
    bool visible = false;
    Cross cross = Cross::White;
    QString verdict;
    QString torque;

    void completed(const QString& verdict_line, const QString& torque_text) {
        ever_shown = true;
        visible = true;
        cross = Cross::Blue;
        verdict = verdict_line;
        torque = torque_text;
    }
};

} // namespace monkey
