#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

namespace widgets {
class FramePacer;
}

namespace boardwindow {

class Lamp;

// The board window's eight lamps in a row, on a dark strip with a sunken edge. Outputs reach
// the screen (and a screen reader) at the screen's rate however fast they change: a light run
// writes every millisecond; the first change after a quiet frame shows at once.
class LampRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Edge = 2;
    // Round the lamps, inside the edge.
    static constexpr int Inset = 3;
    static constexpr int Top = 6;
    static constexpr int Bottom = 4;

    explicit LampRow(QWidget *parent = nullptr);
    ~LampRow() override;

    // The outputs, output n in bit n-1; the lamps show them with the next frame.
    void setOutputs(std::int32_t outputs);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showOutputs();

    std::array<Lamp *, 8> lamps_{};
    std::int32_t outputs_ = 0;
    std::unique_ptr<widgets::FramePacer> pacer_;
};

} // namespace boardwindow
