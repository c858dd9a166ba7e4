#pragma once

#include <QPushButton>

namespace app {

// A push button that wraps its caption onto centred lines where one line does not fit,
// as classic desktop buttons do; the caption itself stays one text.
class PanelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PanelButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace app
