#pragma once

#include "board/Board.h"
#include "common/Random.h"
#include "game/Game.h"
#include "lights/LightRun.h"
#include "lights/OutputLights.h"
#include "platform/PreciseTimer.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;

namespace widgets {
class SurfaceWidget;
}

namespace app {

class PanelButton;

// The status line's text when no card answers at this address, as the panel has always
// written it: "Card  0 not found", with the blank a minus sign would take.
QString cardNotFoundText(std::int32_t cardAddress);

// The panel's controls as one content: every control, the two timers and all state, each
// control event wired to its handler behind a guard. The handlers delegate to the lights and
// the game. It is not a window: PanelWindows frames it, alone or beside the board's view,
// and closes it; it only says what happened (endRequested, faulted). Shown by itself, as
// tests do, it is a window of its own.
class ControlPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 729;
    static constexpr int ClientHeight = 489;
    // seed: the random generator's seed; the clock's when none is given.
    ControlPanel(board::Board &board, common::Random &random,
                 std::optional<std::uint64_t> seed = std::nullopt, QWidget *parent = nullptr);
    ~ControlPanel() override;

    // The card address "Verbindung herstellen" opens; DefaultCardAddress unless set. Any
    // other card is named in the title, so that two panels side by side tell their cards
    // apart.
    void setCardAddress(std::int32_t cardAddress);
    std::int32_t cardAddress() const { return cardAddress_; }

    // What the panel shows, for tests and tools; the controls, the surfaces and the timers are
    // found by their names.
    const lights::OutputLights &outputLights() const { return lights_; }
    const lights::LightRun &lightRun() const { return lightRun_; }
    const game::Game &game() const { return game_; }

    // Shows a driver fault without stopping the event loop: the panel goes on running.
    void reportDriverFault(const QString &message);

    // Ends the light run and the game for good, as the panel ends: neither timer ticks again,
    // and "Daten Senden" is raised with its run. Hiding or minimising the panel stops neither.
    void stop();

signals:
    // " E N D E" switched the outputs off and closed the board: the panel is to end.
    void endRequested();
    // A handler failed with this message, and the panel stopped: the program ends.
    void faulted(const QString &message);

private:
    // The handlers, each run only by its control's event or its timer's tick, through
    // guarded().
    void Form_Load();
    void Command1_Click();
    void Command5_Click();
    void Command3_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Check9_Click();
    void DigiAN_Click(int Index);
    void DigiAUS_Click(int Index);
    void Command2_Click(int Index);
    void Command4_Click();
    void Command6_Click();
    void Timer1_Timer();
    void Timer3_Timer();

    // A handler of the panel as an event calls it. A fault that it throws (an arithmetic
    // overflow, which play never produces) must not travel on through Qt, so it ends here:
    // both timers stop, no handler of the panel runs again, and faulted() tells the fault.
    template <typename Handler> auto guarded(Handler handler)
    {
        return [this, handler] {
            if (faulted_)
                return;
            try {
                if constexpr (std::is_member_function_pointer_v<Handler>)
                    (this->*handler)();
                else
                    handler();
            } catch (const std::exception &fault) {
                stopOnFault(QString::fromUtf8(fault.what()));
            } catch (...) {
                // Thrown by none of the panel's own code, but no fault may reach Qt.
                stopOnFault(tr("unbekannter Fehler"));
            }
        };
    }

    void buildControls();
    void wireEvents();
    // Assigns the eight light boxes in light order; each box that changes runs its handler.
    // A fault in one stops it there: the later boxes keep what they show.
    void setLightBoxes(const lights::BoxPattern &pattern);
    void stopOnFault(const QString &message);
    // Tells a screen reader the score (and the winner) when it changed since it last told.
    void describeField();

    board::Board &board_;
    common::Random &random_;
    std::optional<std::uint64_t> seed_;
    std::int32_t cardAddress_ = board::DefaultCardAddress;

    PanelButton *Command1 = nullptr;
    PanelButton *Command2 = nullptr;
    PanelButton *Command3 = nullptr;
    PanelButton *Command4 = nullptr;
    PanelButton *Command5 = nullptr;
    PanelButton *Command6 = nullptr;
    PanelButton *DigiAN = nullptr;
    PanelButton *DigiAus = nullptr;
    PanelButton *Check1 = nullptr;
    std::array<QCheckBox *, 8> lightBoxes_{}; // Check2 .. Check9
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    widgets::SurfaceWidget *Picture1 = nullptr;
    widgets::SurfaceWidget *Picture2 = nullptr;
    platform::PreciseTimer Timer1{1, this};
    platform::PreciseTimer Timer3{10, this};

    lights::OutputLights lights_;
    lights::LightRun lightRun_;
    game::Game game_;
    // The score the field's description tells; none before the first.
    std::optional<std::pair<std::int32_t, std::int32_t>> describedScore_;
    bool faulted_ = false;
};

} // namespace app
